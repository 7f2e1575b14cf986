#pragma once
// The targets file the goal and estimate commands read: a JSON array of target objects, as the
// settings file stores `selected_targets`.

#include <string>
#include <vector>

#include "crafting/craft_target.h"

namespace halvorn::inspect {

// Throws UsageError when the file is unreadable, not JSON, or not an array of objects.
std::vector<CraftTarget> read_targets_file(const std::string& path);

}  // namespace halvorn::inspect
