#pragma once
// The desecration bones: their kinds and tiers, their currency names ("Gnawed Jawbone") and
// which item class takes which kind. The one place the bone vocabulary is written; the crafting
// rules, the smart batch, its page and the currency icons all read it from here.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvorn {

inline constexpr std::array<std::string_view, 5> BONE_KINDS{"Jawbone", "Rib", "Collarbone",
                                                            "Cranium", "Vertebrae"};
inline constexpr std::array<std::string_view, 3> BONE_TIERS{"Gnawed", "Preserved", "Ancient"};

// What desecration_bone_for answers for a class no bone fits.
inline constexpr std::string_view UNSUPPORTED_BONE = "Unsupported";

// Gnawed bones work on items up to this level; Ancient ones add modifiers of at least this level.
inline constexpr int GNAWED_MAXIMUM_ITEM_LEVEL = 64;
inline constexpr int ANCIENT_MINIMUM_MODIFIER_LEVEL = 40;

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

// The currency name of a bone: "Gnawed Jawbone".
std::string bone_currency_name(std::string_view tier, std::string_view kind);

// The fifteen bone currency names, kind by kind, each in the tiers Gnawed, Preserved, Ancient.
const std::vector<std::string>& bone_names_by_kind();
// The same names tier by tier, each tier in the kinds' order.
const std::vector<std::string>& bone_names_by_tier();

// A bone currency name read back: its tier and kind (views into the tables above) and what the
// tier changes.
struct BoneCurrency {
  std::string_view tier;
  std::string_view kind;
  int maximum_item_level = 0;      // Gnawed: the highest item level it works on; 0 none
  int minimum_modifier_level = 0;  // Ancient: the lowest level of the modifier it adds
};
// Nothing for a name that is no bone; the name must match exactly ("Preserved Rib").
std::optional<BoneCurrency> bone_currency(std::string_view name);

}  // namespace halvorn
