#pragma once
// Builds a simulated item from an item text the game produced (advanced or plain), so a test, the
// practice mode or the cost estimator can put a real item into the inventory and keep crafting on
// it. Each stat line is matched to its export tier where one reads the same; a line no tier matches
// is kept verbatim (it still shows, rolls its printed range on a Divine Orb, and can be removed).

#include <optional>
#include <string_view>

#include "crafting_engine/craft_item.h"
#include "crafting_engine/crafting_rules.h"

namespace halvorn {

// Nothing when the text is not an item with a rarity line.
std::optional<CraftItem> craft_item_from_text(const CraftingRules& rules, std::string_view text);

}  // namespace halvorn
