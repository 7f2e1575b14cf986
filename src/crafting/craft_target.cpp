#include "crafting/craft_target.h"

namespace halvorn {

const CraftTarget::Json& CraftTarget::member(const char* key) const {
  static const Json null_value;
  auto it = json_.find(key);
  return it == json_.end() ? null_value : *it;
}

std::string CraftTarget::text_member(const char* key) const {
  const Json& value = member(key);
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  return {};
}

}  // namespace halvorn
