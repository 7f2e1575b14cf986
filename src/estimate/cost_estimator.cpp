#include "estimate/cost_estimator.h"

#include <utility>

#include "common/thread_name.h"
#include "crafting/craft_goal_key.h"
#include "estimate/estimate_text.h"
#include "estimate/weights_file.h"
#include "exchange/live_market.h"
#include "item_data/game_data.h"
#include "settings/settings_vars.h"
#include "targets/item_capture.h"
#include "targets/target_list.h"

namespace halvorn {

CostEstimator::CostEstimator(const GameData& data, ItemCapture& capture, TargetList& targets,
                             SettingsVars& vars, MarketSnapshot market, WeightsFile* weights_file)
    : data_(data),
      weights_file_(weights_file),
      capture_(capture),
      targets_(targets),
      vars_(vars),
      market_(std::move(market)) {
  if (weights_file_) {
    weights_file_->add_change_listener([this] { weights_changed(); });
    if (auto weights = weights_file_->weights()) state_.weights_file = weights->file_name;
  }
  capture_.add_change_listener([this] { inputs_changed(); });
  targets_.add_change_listener([this] { inputs_changed(); });
  for (Observable<std::string>* choice :
       {&vars_.currency_var, &vars_.match_rule_var,
        static_cast<Observable<std::string>*>(&vars_.required_count_var),
        &vars_.affix_filter_var}) {
    subscriptions_.push_back(choice->subscribe([this](const std::string&) { inputs_changed(); }));
  }
}

CostEstimator::~CostEstimator() {
  int index = 0;
  for (Observable<std::string>* choice :
       {&vars_.currency_var, &vars_.match_rule_var,
        static_cast<Observable<std::string>*>(&vars_.required_count_var),
        &vars_.affix_filter_var}) {
    choice->unsubscribe(subscriptions_[static_cast<std::size_t>(index++)]);
  }
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (control_) control_->cancel = true;
  }
  join_worker();
}

void CostEstimator::join_worker() {
  if (worker_.joinable()) worker_.join();
}

void CostEstimator::refresh_rules() {
  auto weights = weights_file_ ? weights_file_->weights() : nullptr;
  if (!rules_ || rules_export_ != data_.game_export || rules_weights_ != weights) {
    rules_export_ = data_.game_export;
    rules_weights_ = std::move(weights);
    rules_ = std::make_unique<CraftingRules>(
        rules_export_ ? rules_export_ : std::make_shared<const GameExport>(), rules_weights_);
  }
}

std::string CostEstimator::limits_out_of_reach(const std::string& modifier_text,
                                               const TargetLimits& limits) {
  const auto& snapshot = capture_.captured_snapshot();
  if (!snapshot) return {};
  // A running simulation reads the rules: they are rebuilt only between simulations.
  bool running = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    running = state_.status == EstimateStatus::running;
  }
  if (!running) {
    join_worker();  // a finished one
    refresh_rules();
  } else if (!rules_ || rules_export_ != data_.game_export ||
             rules_weights_ != (weights_file_ ? weights_file_->weights() : nullptr)) {
    return {};
  }
  CraftTarget target;
  target.set_text(modifier_text);
  target.set_min_value(limits.min_value);
  target.set_max_value(limits.max_value);
  return halvorn::limits_out_of_reach(*rules_, snapshot->raw_text, vars_.currency_var.get(),
                                      target);
}

void CostEstimator::estimate_cost() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (state_.status == EstimateStatus::running) return;
  }
  join_worker();
  refresh_rules();

  EstimateRequest request;
  if (const auto& snapshot = capture_.captured_snapshot()) request.item_text = snapshot->raw_text;
  request.currency = vars_.currency_var.get();
  request.targets = targets_.copy();
  request.rule = vars_.match_rule_var.get();
  request.count =
      vars_.required_count_var.number().value_or(vars_.required_count_var.last_number());
  request.affix_filter = vars_.affix_filter_var.get();
  request.runs = runs;
  request.seed = seed;

  auto prepared = prepare_estimate(*rules_, request);
  if (auto* refusal = std::get_if<EstimateRefusal>(&prepared)) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      EstimateState fresh;
      fresh.weights_file = state_.weights_file;  // the odds in use stay said
      state_ = std::move(fresh);
      state_.status = EstimateStatus::refused;
      state_.currency = request.currency;
      state_.message = refusal->message;
    }
    notify();
    return;
  }
  auto plan = std::make_shared<const EstimatePlan>(std::move(std::get<EstimatePlan>(prepared)));
  // What the result is for, so a finished run can be set against it.
  MadeEstimate made;
  if (const auto& snapshot = capture_.captured_snapshot()) {
    made.item_name = snapshot->name;
    made.item_base = snapshot->base_type;
  }
  made.currency = plan->currency;
  made.goal = craft_goal_key(request.targets, request.rule, request.count, request.affix_filter);
  std::optional<double> price;
  if (market_) {
    if (auto snapshot = market_()) price = divine_price(*snapshot, plan->currency);
  }
  auto control = std::make_shared<EstimateControl>();
  {
    std::lock_guard<std::mutex> hold(lock_);
    EstimateState fresh;
    fresh.weights_file = state_.weights_file;
    state_ = std::move(fresh);
    state_.status = EstimateStatus::running;
    state_.total_runs = plan->runs;
    state_.currency = plan->currency;
    state_.divine_price = price;
    control_ = control;
  }
  const CraftingRules* rules = rules_.get();
  worker_ = std::thread([this, rules, plan, control, made = std::move(made)]() mutable {
    set_current_thread_name("cost-estimate");
    EstimateDistribution result;
    try {
      result = run_estimate(*rules, *plan, *control);
    } catch (const std::exception& error) {
      std::lock_guard<std::mutex> hold(lock_);
      state_.status = EstimateStatus::refused;
      state_.message = std::string("The simulation failed: ") + error.what();
      finished_.notify_all();
      return;
    }
    std::lock_guard<std::mutex> hold(lock_);
    state_.finished_runs = result.runs;
    state_.status = result.cancelled ? EstimateStatus::cancelled : EstimateStatus::done;
    if (!result.cancelled && result.runs > 0) {
      made.result = result;
      made_.push_back(std::move(made));
    }
    if (result.runs > 0) state_.result = std::move(result);
    finished_.notify_all();
  });
  notify();
}

void CostEstimator::restart_estimate() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (state_.status == EstimateStatus::running && control_) control_->cancel = true;
  }
  join_worker();  // a cancelled simulation stops before its next craft
  estimate_cost();
}

void CostEstimator::cancel_estimate() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (state_.status != EstimateStatus::running || !control_) return;
    control_->cancel = true;
  }
  join_worker();
  notify();
}

EstimateState CostEstimator::state() const {
  std::lock_guard<std::mutex> hold(lock_);
  EstimateState copy = state_;
  if (copy.status == EstimateStatus::running && control_) {
    copy.finished_runs = control_->finished_runs.load();
  }
  return copy;
}

std::vector<MadeEstimate> CostEstimator::made_estimates() const {
  std::lock_guard<std::mutex> hold(lock_);
  return made_;
}

void CostEstimator::add_change_listener(std::function<void()> listener) {
  listeners_.push_back(std::move(listener));
}

bool CostEstimator::wait_until_finished(std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> hold(lock_);
  return finished_.wait_for(hold, timeout,
                            [this] { return state_.status != EstimateStatus::running; });
}

void CostEstimator::inputs_changed() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (state_.status == EstimateStatus::idle || state_.stale) return;
    state_.stale = true;
  }
  notify();
}

void CostEstimator::weights_changed() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    auto weights = weights_file_->weights();
    state_.weights_file = weights ? weights->file_name : std::string();
    if (state_.status != EstimateStatus::idle && !state_.stale) {
      state_.stale = true;
      state_.odds_changed = true;
    }
  }
  notify();
}

void CostEstimator::notify() {
  for (const auto& listener : listeners_) listener();
}

}  // namespace halvorn
