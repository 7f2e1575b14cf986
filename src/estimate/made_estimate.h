#pragma once
// The estimates that finished in this session, each with what it was made for, so a finished
// run can be set against the estimate of the same item, goal and currency.

#include <string>
#include <vector>

#include "estimate/cost_estimate.h"
#include "history/run_summary.h"

namespace halvorn {

struct MadeEstimate {
  std::string item_name;
  std::string item_base;
  std::string currency;
  std::string goal;  // craft_goal_key of the targets, the rule, the count and the affix filter
  EstimateDistribution result;
};

// The newest estimate in `made` (oldest first) for the run's item base, goal and currency, or
// none. The base names the item: a roll of some currencies gives a rare item a new name. A run
// that used more than one currency, or whose rolls name no goal, matches none.
const MadeEstimate* estimate_for_run(const std::vector<MadeEstimate>& made, const RunSummary& run);

}  // namespace halvorn
