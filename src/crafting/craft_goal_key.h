#pragma once
// A short name for one craft goal: the targets with their limits, the completion rule, the
// required count and the affix filter. A run writes it into each roll of the history and the
// cost estimate keeps it with its result, so a finished run can be set against an estimate made
// for the same goal.

#include <string>
#include <vector>

#include "crafting/craft_target.h"

namespace halvorn {

// 16 hex digits; the same for the same goal (a count below 1 counts as 1, as a run reads it).
std::string craft_goal_key(const std::vector<CraftTarget>& targets, const std::string& match_rule,
                           long long required_count, const std::string& affix_filter);

}  // namespace halvorn
