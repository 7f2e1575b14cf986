#include "crafting/smart_craft_guard.h"

#include "common/text.h"
#include "crafting/item_class.h"

namespace halvorn {

std::pair<bool, std::string> SmartCraftGuard::validate(const ItemSnapshot& snapshot) const {
  if (!expected_item_class.empty() && expected_item_class != "Any item" &&
      canonical_item_class(snapshot.item_class) != canonical_item_class(expected_item_class)) {
    return {false, "Expected " + expected_item_class + ", found " + snapshot.item_class + "."};
  }
  if (!expected_base_type.empty() && fold(snapshot.base_type) != fold(expected_base_type)) {
    return {false, "Expected " + expected_base_type + ", found " + snapshot.base_type + "."};
  }
  if (snapshot.item_level < minimum_item_level || snapshot.item_level > maximum_item_level) {
    std::string level = snapshot.item_level == 0 ? "?" : std::to_string(snapshot.item_level);
    return {false, "Item level " + level + " is outside " + std::to_string(minimum_item_level) +
                       "-" + std::to_string(maximum_item_level) + "."};
  }
  if (snapshot.corrupted) return {false, "Corrupted items are excluded from smart batches."};
  return {true, "Validated"};
}

}  // namespace halvorn
