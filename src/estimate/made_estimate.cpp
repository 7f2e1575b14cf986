#include "estimate/made_estimate.h"

namespace halvorn {

const MadeEstimate* estimate_for_run(const std::vector<MadeEstimate>& made, const RunSummary& run) {
  if (run.goal.empty()) return nullptr;
  for (auto estimate = made.rbegin(); estimate != made.rend(); ++estimate) {
    if (estimate->item_base == run.item_base && estimate->currency == run.currency &&
        estimate->goal == run.goal) {
      return &*estimate;
    }
  }
  return nullptr;
}

}  // namespace halvorn
