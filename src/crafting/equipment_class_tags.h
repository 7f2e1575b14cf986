#pragma once
// The spawn tags that an item class gives: what the parser uses without a base catalog, and
// what the catalog adds to a base's own tags.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// Class tags by folded singular item class; unused tag slots are empty.
struct EquipmentClassTags {
  std::string_view item_class;
  std::array<std::string_view, 4> tag_slots;
};

inline constexpr std::array<EquipmentClassTags, 32> EQUIPMENT_CLASS_TAGS{{
    {"amulet", {"amulet"}},
    {"ring", {"ring"}},
    {"belt", {"belt"}},
    {"helmet", {"helmet", "armour"}},
    {"body armour", {"body_armour", "armour"}},
    {"gloves", {"gloves", "armour"}},
    {"boots", {"boots", "armour"}},
    {"shield", {"shield", "armour"}},
    {"buckler", {"buckler", "shield", "armour"}},
    {"focus", {"focus"}},
    {"wand", {"wand", "weapon", "one_hand_weapon"}},
    {"staff", {"staff", "weapon", "two_hand_weapon"}},
    {"warstaff", {"warstaff", "staff", "weapon", "two_hand_weapon"}},
    {"sceptre", {"sceptre", "weapon", "one_hand_weapon"}},
    {"bow", {"bow", "weapon", "two_hand_weapon"}},
    {"crossbow", {"crossbow", "weapon", "two_hand_weapon"}},
    {"quiver", {"quiver"}},
    {"jewel", {"jewel"}},
    {"one hand mace", {"mace", "weapon", "one_hand_weapon"}},
    {"two hand mace", {"mace", "weapon", "two_hand_weapon"}},
    {"one hand sword", {"sword", "weapon", "one_hand_weapon"}},
    {"two hand sword", {"sword", "weapon", "two_hand_weapon"}},
    {"one hand axe", {"axe", "weapon", "one_hand_weapon"}},
    {"two hand axe", {"axe", "weapon", "two_hand_weapon"}},
    {"spear", {"spear", "weapon", "two_hand_weapon"}},
    {"dagger", {"dagger", "weapon", "one_hand_weapon"}},
    {"claw", {"claw", "weapon", "one_hand_weapon"}},
    {"flail", {"flail", "weapon", "one_hand_weapon"}},
    {"talisman", {"talisman", "amulet"}},
    {"life flask", {"life_flask", "flask"}},
    {"mana flask", {"mana_flask", "flask"}},
    {"utility flask", {"utility_flask", "flask"}},
}};

// The class tags of an item class looked up through canonical_item_class, so "Rings" and "ring"
// both give {"ring"}; a class outside the table gives no tags.
std::vector<std::string> equipment_class_tags(std::string_view item_class);

}  // namespace halvorn
