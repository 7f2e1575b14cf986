#pragma once
// What the item text parser asks of a base item list: a base type and item class resolved to
// the base's record, spawn tags, implicit ids and prefix and suffix capacity. The base item
// catalog implements it; the parser knows nothing else of it.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace halvorn {

// One entry of the base item list with all its members, plus "metadata_id" (its member name).
using BaseItemRecord = nlohmann::ordered_json;

struct ItemRules {
  std::set<std::string> tags;              // always holds "default"
  const BaseItemRecord* record = nullptr;  // into the lookup; absent when no base was found
  std::vector<std::string> implicit_ids;
  int max_prefix_modifiers = 3;
  int max_suffix_modifiers = 3;
};

class BaseLookup {
 public:
  // Tags, record, implicit ids and the two capacities of a base type (never below 0).
  virtual ItemRules item_rules(std::string_view base_type, std::string_view item_class) const = 0;

 protected:
  // Not owned through this interface.
  BaseLookup() = default;
  BaseLookup(const BaseLookup&) = default;
  BaseLookup(BaseLookup&&) = default;
  BaseLookup& operator=(const BaseLookup&) = default;
  BaseLookup& operator=(BaseLookup&&) = default;
  ~BaseLookup() = default;
};

}  // namespace halvorn
