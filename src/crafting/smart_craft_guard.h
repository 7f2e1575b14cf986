#pragma once
// Checks a queued item before a smart batch spends currency on it.

#include <string>
#include <utility>

#include "crafting/item_snapshot.h"

namespace halvorn {

struct SmartCraftGuard {
  std::string expected_item_class = "Any item";  // "" or "Any item": any class
  std::string expected_base_type;                // "": any base
  int minimum_item_level = 1;
  int maximum_item_level = 100;

  // (accepted, reason); the first failing check gives the reason, "Validated" otherwise. The
  // classes compare through canonical_item_class, so "Ring" accepts the game's "Rings".
  std::pair<bool, std::string> validate(const ItemSnapshot& snapshot) const;
};

}  // namespace halvorn
