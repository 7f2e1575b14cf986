#pragma once
// What a capture, or a choice in the item class selector, makes of an item for the library:
// the modifier groups it already carries, the two item lines under its picture, the class the
// selector moves to, and the synthetic item of a manual class choice.

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "crafting/item_snapshot.h"
#include "item_data/modifier_catalog.h"

namespace halvorn {

class BaseItemCatalog;

// Before any capture, and after "Any item" or "Custom base" in the selector.
inline constexpr const char* NO_ITEM_CAPTURED_LINE = "No item captured";
inline constexpr const char* NO_ITEM_DETAIL_LINE =
    "No item captured. Library shows general equipment modifiers.";

// The groups of every eligible library record whose pattern is found in one of the item's
// modifiers (every generation, implicits included). Each modifier is searched as one line with
// its advanced-copy roll ranges removed ("+93(79-94) to Evasion Rating" reads "+93 to ...").
std::set<std::string> detect_present_groups(const ModifierCatalog& catalog,
                                             const ItemSnapshot& snapshot);

// The line under the item picture: the snapshot's summary.
std::string captured_item_line(const ItemSnapshot& snapshot);

// "Base: ... · Rarity: ... · Explicit slots: ... · Fractured modifier: ..."
std::string item_detail_line(const ItemSnapshot& snapshot);

// The ITEM_BASES entry whose canonical class is the snapshot's ("Rings" selects "Ring"), or
// absent, leaving the selector as it was.
std::optional<std::string> item_class_for_selector(const ItemSnapshot& snapshot);

// The outcome of choosing a class in the item class selector.
struct ManualItemClassChoice {
  std::optional<ItemSnapshot> captured_snapshot;  // absent for "Any item" and "Custom base"
  std::set<std::string> present_modifier_groups;  // always empty
  std::string captured_item_line;
  std::string item_detail_line;
  // The picture slot: absent clears it to its default placeholder; otherwise the caption.
  std::optional<std::string> picture_caption;
};

ManualItemClassChoice choose_manual_item_class(std::string_view item_class,
                                                 const BaseItemCatalog* bases);

}  // namespace halvorn
