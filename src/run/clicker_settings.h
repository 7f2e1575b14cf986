#pragma once
// The snapshot the auto-craft loop reads on every pass instead of touching UI values. The
// controller's tick keeps the values it is copied from up to date; the copy is taken in one
// hold of `state_lock` (see Controller::auto_click_settings).

#include <string>
#include <vector>

#include "crafting/craft_target.h"

namespace halvorn {

struct ClickerSettings {
  bool enabled = false;  // timed clicking
  double low = 0.85;     // shortest delay between clicks, seconds
  double high = 1.15;    // longest delay, seconds
  bool poe_only = true;  // not consulted: the loop always requires the game in front
  bool hold_shift = true;
  bool verify = true;                // read the item after every click
  std::vector<CraftTarget> targets;  // the loop's own copy of the target list
  std::string match_rule = "Any selected";
  long long required_count = 1;
  std::string affix_filter = "All";
  std::string currency;  // labels the attempts the loop reports
};

}  // namespace halvorn
