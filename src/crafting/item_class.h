#pragma once
// One canonical form of an item class, so that the class names the game writes ("Rings",
// "Body Armours", "Quarterstaves") and the singular names of our tables ("Ring", "Body Armour",
// "Warstaff") look each other up the same way everywhere: the class tags, the bone rule, the
// smart-batch guard and the capture's item class selector.

#include <string>
#include <string_view>

namespace halvorn {

// The trimmed, folded class with the game's plural names mapped to the singular keys of
// EQUIPMENT_CLASS_TAGS and BONE_BY_ITEM_CLASS: "  Rings " -> "ring", "Foci" -> "focus",
// "Staves" -> "staff", "Quarterstaves" -> "warstaff", "One Hand Maces" -> "one hand mace",
// "Waystones" -> "waystone". Any other class (singular keys included) stays trimmed and folded:
// "RING" -> "ring", "Stackable Currency" -> "stackable currency".
std::string canonical_item_class(std::string_view item_class);

}  // namespace halvorn
