#include "estimate/estimate_refresh.h"

#include <string>

#include "estimate/cost_estimator.h"
#include "settings/settings_vars.h"
#include "targets/item_capture.h"
#include "targets/target_list.h"

namespace halvorn {
namespace {

// The choices an estimate reads besides the item and the targets.
std::vector<Observable<std::string>*> estimate_choices(SettingsVars& vars) {
  return {&vars.currency_var, &vars.match_rule_var,
          static_cast<Observable<std::string>*>(&vars.required_count_var), &vars.affix_filter_var};
}

}  // namespace

EstimateRefresh::EstimateRefresh(CostEstimator& estimator, ItemCapture& capture,
                                 TargetList& targets, SettingsVars& vars,
                                 std::function<bool()> clicking, CoalescedTask::Schedule schedule,
                                 CoalescedTask::Clock now)
    : estimator_(estimator),
      capture_(capture),
      targets_(targets),
      vars_(vars),
      clicking_(std::move(clicking)),
      task_([this] { refresh(); }, std::move(schedule), std::move(now), ESTIMATE_REFRESH_QUIET,
            ESTIMATE_REFRESH_LONGEST) {
  std::weak_ptr<bool> alive = alive_;
  auto listener = [this, alive] {
    if (alive.lock()) changed();
  };
  capture_.add_change_listener(listener);
  targets_.add_change_listener(listener);
  for (Observable<std::string>* choice : estimate_choices(vars_)) {
    subscriptions_.push_back(choice->subscribe([listener](const std::string&) { listener(); }));
  }
}

EstimateRefresh::~EstimateRefresh() {
  *alive_ = false;
  alive_.reset();
  const auto choices = estimate_choices(vars_);
  for (std::size_t i = 0; i < choices.size() && i < subscriptions_.size(); ++i) {
    choices[i]->unsubscribe(subscriptions_[i]);
  }
}

void EstimateRefresh::changed() { task_.request(); }

void EstimateRefresh::refresh() {
  if (!capture_.captured_snapshot() || targets_.copy().empty()) return;
  // An estimate asked for since the last change (the button) already covers it.
  const EstimateState shown = estimator_.state();
  if (shown.status != EstimateStatus::idle && !shown.stale) return;
  if (clicking_ && clicking_()) {
    task_.request();  // looked at again after another pause, until the run has ended
    return;
  }
  estimator_.restart_estimate();
}

}  // namespace halvorn
