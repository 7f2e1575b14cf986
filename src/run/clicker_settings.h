#pragma once
// The settings the auto-craft loop reads on every pass instead of touching UI values. Run
// control holds one value of it under `state_lock`, refreshed by the controller's tick; the
// loop gets a copy taken in one hold of that lock, with the target list added (see
// take_clicker_settings).

#include <string>
#include <vector>

#include "crafting/craft_target.h"

namespace halvorn {

struct ClickerSettings {
  bool enabled = false;  // timed clicking
  double low = 0.85;     // shortest delay between clicks, seconds
  double high = 1.15;    // longest delay, seconds
  bool hold_shift = true;
  bool verify = true;  // read the item after every click
  // The loop's own copy of the target list. Empty in run control's value: the target list
  // owns the targets and the copy adds them.
  std::vector<CraftTarget> targets;
  std::string match_rule = "Any selected";
  long long required_count = 1;
  std::string affix_filter = "All";
  std::string currency;  // labels the attempts the loop reports
};

}  // namespace halvorn
