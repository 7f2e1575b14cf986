#pragma once
// Which desecration bone an item class takes.

#include <array>
#include <string_view>
#include <utility>

namespace halvorn {

// Keys are folded singular item classes.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 6> BONE_BY_ITEM_CLASS{{
    {"amulet", "Collarbone"},
    {"ring", "Collarbone"},
    {"belt", "Collarbone"},
    {"jewel", "Cranium"},
    {"waystone", "Vertebrae"},
    {"quiver", "Jawbone"},
}};

// "Collarbone", "Cranium", "Vertebrae", "Jawbone", "Rib" or "Unsupported". The class is looked up
// through canonical_item_class, so the game's "Rings" gives "Collarbone" like "Ring"; then armour
// words give "Rib" and weapon words "Jawbone".
std::string_view desecration_bone_for(std::string_view item_class);

}  // namespace halvorn
