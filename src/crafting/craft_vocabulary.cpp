#include "crafting/craft_vocabulary.h"

#include "common/text.h"
#include "crafting/item_class.h"

namespace halvorn {

const CraftMode& mode_metadata(std::string_view name) {
  for (const auto& mode : CRAFT_MODES)
    if (mode.name == name) return mode;
  return CRAFT_MODES.front();
}

std::optional<std::string_view> item_base_for_class(std::string_view item_class) {
  std::string key = canonical_item_class(item_class);
  for (std::string_view base : ITEM_BASES) {
    if (base == "Any item" || base == "Custom base") continue;
    if (fold(base) == key) return base;
  }
  return std::nullopt;
}

}  // namespace halvorn
