#include "crafting/desecration_bone.h"

#include <string>

#include "common/text.h"
#include "crafting/item_class.h"

namespace halvorn {

std::string_view desecration_bone_for(std::string_view item_class) {
  std::string key = canonical_item_class(item_class);
  for (const auto& [name, bone] : BONE_BY_ITEM_CLASS)
    if (name == key) return bone;
  for (std::string_view word : {"helmet", "armour", "gloves", "boots", "shield", "buckler"})
    if (contains(key, word)) return "Rib";
  for (std::string_view word : {"wand", "staff", "sceptre", "bow", "crossbow", "mace", "sword",
                                "axe", "spear", "dagger", "claw", "flail", "weapon"})
    if (contains(key, word)) return "Jawbone";
  return "Unsupported";
}

}  // namespace halvorn
