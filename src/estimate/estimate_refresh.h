#pragma once
// The cost estimate kept up to date by itself: a change of the captured item, the targets or
// the choices the estimate reads (the currency, the completion rule and count, the affix
// filter) starts a new estimate once the changes have paused for a moment, in place of one
// still running. A burst of changes (targets added one after another, a count typed digit by
// digit) starts one estimate. Nothing starts without a captured item and a target. While a run
// clicks nothing starts either, since an estimate takes every processor and the clicker's pace
// comes first: a change made then is estimated once the run has ended. The "Estimate cost"
// button works as before; an estimate it started since the last change is not started again.
//
// UI thread only; the timers and the clock come from the owner, so tests run it on fake ones.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "common/coalesced_task.h"

namespace halvorn {

class CostEstimator;
class ItemCapture;
class TargetList;
struct SettingsVars;

// How long the changes must pause before an estimate starts, and the most a change waits.
inline constexpr std::chrono::milliseconds ESTIMATE_REFRESH_QUIET{400};
inline constexpr std::chrono::milliseconds ESTIMATE_REFRESH_LONGEST{1500};

class EstimateRefresh {
 public:
  // `clicking`: whether a run is under way (the auto-craft loop or a smart batch).
  EstimateRefresh(
      CostEstimator& estimator, ItemCapture& capture, TargetList& targets, SettingsVars& vars,
      std::function<bool()> clicking, CoalescedTask::Schedule schedule,
      CoalescedTask::Clock now = [] { return std::chrono::steady_clock::now(); });
  ~EstimateRefresh();
  EstimateRefresh(const EstimateRefresh&) = delete;
  EstimateRefresh& operator=(const EstimateRefresh&) = delete;

  // Whether a change waits for its estimate.
  bool pending() const { return task_.pending(); }

 private:
  void changed();
  void refresh();

  CostEstimator& estimator_;
  ItemCapture& capture_;
  TargetList& targets_;
  SettingsVars& vars_;
  std::function<bool()> clicking_;
  CoalescedTask task_;
  std::vector<int> subscriptions_;
  // Cleared on destruction: the capture and the target list keep their listeners for good.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace halvorn
