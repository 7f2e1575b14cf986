#pragma once
// The cost estimate as the program holds it: it reads the captured item, the targets, the
// currency, the completion rule and the affix filter when asked, refuses bad input at once, and
// simulates on a worker thread of its own that can be cancelled. A change of the item, the
// targets or those choices makes a shown estimate stale. It never sends input.
//
// estimate_cost, cancel_estimate and the listeners belong to the UI thread; state() may be read
// from any thread (the card polls it while a simulation runs).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "estimate/cost_estimate.h"
#include "estimate/made_estimate.h"
#include "targets/target_list.h"

namespace halvorn {

class ItemCapture;
class WeightsFile;
struct GameData;
struct LiveMarket;
struct SettingsVars;

enum class EstimateStatus { idle, running, done, refused, cancelled };

struct EstimateState {
  EstimateStatus status = EstimateStatus::idle;
  bool stale = false;  // the item or the targets changed since it was asked for
  int finished_runs = 0;
  int total_runs = 0;
  std::string currency;
  std::optional<EstimateDistribution> result;  // done, or cancelled with some crafts finished
  std::optional<double> divine_price;          // with a market snapshot that prices the currency
  std::string message;                         // why it was refused
  bool odds_changed = false;  // stale because the weights file changed, not the targets
  std::string weights_file;   // the weights file the next estimate uses; empty: the shipped weights
};

class CostEstimator {
 public:
  using MarketSnapshot = std::function<std::shared_ptr<const LiveMarket>()>;

  // The components must outlive the estimator; `market` gives the current snapshot or null. The
  // data is read when an estimate starts, so it may be loaded after construction. With
  // `weights_file`, estimates roll with the weights file in use (a change makes a shown
  // estimate stale); without, with the game data's weights.
  CostEstimator(const GameData& data, ItemCapture& capture, TargetList& targets, SettingsVars& vars,
                MarketSnapshot market, WeightsFile* weights_file = nullptr);
  ~CostEstimator();
  CostEstimator(const CostEstimator&) = delete;
  CostEstimator& operator=(const CostEstimator&) = delete;

  // "Estimate cost": checks the input and starts the simulation; nothing while one runs.
  void estimate_cost();
  // A newer estimate in place of the running one (which is cancelled and not shown), or a
  // first one; as estimate_cost otherwise.
  void restart_estimate();
  // "Cancel": the running simulation stops; what finished so far is shown as cancelled.
  void cancel_estimate();

  // Why the limits typed for a target with this wording are outside every tier the selected
  // currency can roll on the captured item; empty when a tier reaches them or nothing is
  // captured (the value dialog warns with it).
  std::string limits_out_of_reach(const std::string& modifier_text, const TargetLimits& limits);

  EstimateState state() const;
  // The estimates that finished (not cancelled) since start-up, oldest first.
  std::vector<MadeEstimate> made_estimates() const;
  // Called on the UI thread after a start, a refusal, a cancel and a change to stale.
  void add_change_listener(std::function<void()> listener);
  // Waits for the running simulation (tests and tools); true when none runs any more.
  bool wait_until_finished(std::chrono::milliseconds timeout) const;

  // How many crafts and which seed the next estimate uses.
  int runs = DEFAULT_ESTIMATE_RUNS;
  std::uint64_t seed = 1;

 private:
  void refresh_rules();
  void inputs_changed();
  void weights_changed();
  void notify();
  void join_worker();

  const GameData& data_;
  // Built on the first estimate over the data's export and the weights file, again when either
  // changes.
  std::shared_ptr<const GameExport> rules_export_;
  std::shared_ptr<const ModifierWeights> rules_weights_;
  WeightsFile* weights_file_ = nullptr;
  std::unique_ptr<CraftingRules> rules_;
  ItemCapture& capture_;
  TargetList& targets_;
  SettingsVars& vars_;
  MarketSnapshot market_;
  std::vector<int> subscriptions_;
  std::vector<std::function<void()>> listeners_;

  mutable std::mutex lock_;
  mutable std::condition_variable finished_;
  EstimateState state_;
  std::vector<MadeEstimate> made_;
  std::shared_ptr<EstimateControl> control_;
  std::thread worker_;
};

}  // namespace halvorn
