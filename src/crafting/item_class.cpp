#include "crafting/item_class.h"

#include <array>
#include <utility>

#include "common/text.h"

namespace halvorn {
namespace {

// The plural class names of the game's copies, folded, with their singular table keys.
constexpr std::array<std::pair<std::string_view, std::string_view>, 31> PLURAL_CLASSES{{
    {"amulets", "amulet"},
    {"rings", "ring"},
    {"belts", "belt"},
    {"helmets", "helmet"},
    {"body armours", "body armour"},
    {"shields", "shield"},
    {"bucklers", "buckler"},
    {"foci", "focus"},
    {"wands", "wand"},
    {"staves", "staff"},
    {"quarterstaves", "warstaff"},
    {"sceptres", "sceptre"},
    {"bows", "bow"},
    {"crossbows", "crossbow"},
    {"quivers", "quiver"},
    {"jewels", "jewel"},
    {"one hand maces", "one hand mace"},
    {"two hand maces", "two hand mace"},
    {"one hand swords", "one hand sword"},
    {"two hand swords", "two hand sword"},
    {"one hand axes", "one hand axe"},
    {"two hand axes", "two hand axe"},
    {"spears", "spear"},
    {"daggers", "dagger"},
    {"claws", "claw"},
    {"flails", "flail"},
    {"talismans", "talisman"},
    {"life flasks", "life flask"},
    {"mana flasks", "mana flask"},
    {"utility flasks", "utility flask"},
    {"waystones", "waystone"},
}};

}  // namespace

std::string canonical_item_class(std::string_view item_class) {
  std::string folded = fold(trim_view(item_class));
  for (const auto& [plural, singular] : PLURAL_CLASSES) {
    if (folded == plural) return std::string(singular);
  }
  return folded;
}

}  // namespace halvorn
