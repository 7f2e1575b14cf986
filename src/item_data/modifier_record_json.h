#pragma once
// A library record as JSON, every field of the record and its details, for tools and bug
// reports.

#include <nlohmann/json.hpp>

#include "item_data/modifier_catalog.h"

namespace halvorn {

// {"id", "text", "category", "source", "details": {...}}; whole numbers print without ".0".
nlohmann::ordered_json modifier_record_json(const ModifierRecord& record);

}  // namespace halvorn
