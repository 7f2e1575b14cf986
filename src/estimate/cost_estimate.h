#pragma once
// The expected cost of a craft: the captured item crafted many times over in simulation with the
// crafting engine, each simulated craft applying one currency again and again until the real goal
// evaluation says the targets are met, the currency can no longer be used, or the cap is
// reached. Plain C++, callable from any thread; nothing here sends input.
//
// The odds are the export's spawn weights, so the result is only as good as the data: every
// result carries a note saying where its odds come from (estimate_odds_note).

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "crafting/craft_target.h"
#include "crafting_engine/craft_item.h"
#include "crafting_engine/crafting_rules.h"

namespace halvorn {

class EstimateGoalReader;

inline constexpr int DEFAULT_ESTIMATE_RUNS = 10000;
inline constexpr int ESTIMATE_APPLICATION_CAP = 5000;
// The most bars the distribution of applications needed is counted in.
inline constexpr int ESTIMATE_MAX_BUCKETS = 30;
// The note of an export whose spawn weights differ from modifier to modifier.
inline constexpr std::string_view ESTIMATE_ODDS_NOTE =
    "Odds are the game data's spawn weights, not measured drop rates.";
// The note of an export whose weights are all 1 or 0 (the shipped one): they only say where a
// modifier can roll.
inline constexpr std::string_view ESTIMATE_EQUAL_ODDS_NOTE =
    "Every modifier that can roll counts as equally likely, because the game does not publish "
    "its weights: real odds for rare high tiers are lower.";

struct EstimateRequest {
  std::string item_text;  // the item as the game copied it (advanced or plain)
  std::string currency;   // "Chaos Orb"
  std::vector<CraftTarget> targets;
  std::string rule = "Any selected";
  long long count = 1;
  std::string affix_filter = "All";
  int runs = DEFAULT_ESTIMATE_RUNS;
  std::uint64_t seed = 1;
  int application_cap = ESTIMATE_APPLICATION_CAP;
  int threads = 0;  // 0: one per processor the program may run on, at most 8
};

// A request that passed every check: the starting item and the goal, ready to simulate.
struct EstimatePlan {
  CraftItem item;
  std::string currency;
  std::vector<CraftTarget> targets;
  std::string affix_filter = "All";
  std::string rule;
  long long count = 1;
  int runs = DEFAULT_ESTIMATE_RUNS;
  std::uint64_t seed = 1;
  int application_cap = ESTIMATE_APPLICATION_CAP;
  int threads = 0;
};

// Why a request is not simulated, in words for the player.
struct EstimateRefusal {
  std::string message;
};

// Checks the request: a readable item the currency can be used on, readable targets that can
// roll on the base, and a goal the item does not meet yet. A refusal means no simulation.
std::variant<EstimatePlan, EstimateRefusal> prepare_estimate(const CraftingRules& rules,
                                                             const EstimateRequest& request);

// Why no tier that `currency` can roll on the item reaches the target's limits, naming the
// highest (or lowest) reachable value; empty when one does, when the item meets the target
// now, or when it cannot be told (no limits, no readable item, a currency that adds nothing).
std::string limits_out_of_reach(const CraftingRules& rules, const std::string& item_text,
                                const std::string& currency, const CraftTarget& target);

// Applications needed over the simulated crafts. The percentiles are over every craft: p90 is the
// count within which 9 crafts in 10 hit, and absent when more than a tenth never hit within the
// cap. The mean is over the crafts that hit (absent when none did).
struct EstimateDistribution {
  int runs = 0;  // crafts simulated (fewer than asked when cancelled)
  int hits = 0;
  std::optional<double> mean;
  std::optional<int> median;
  std::optional<int> p90;
  std::optional<int> p99;
  double never_hit_share = 0;  // crafts that never met the goal within the cap, 0 to 1
  // The crafts that hit by applications needed, in equal buckets from 1 up to p99 (the highest
  // count without one): bucket i counts the crafts that needed from i * bucket_width + 1 to
  // (i + 1) * bucket_width; `beyond_buckets` crafts hit after more.
  int bucket_width = 1;
  std::vector<int> buckets;
  int beyond_buckets = 0;
  int application_cap = ESTIMATE_APPLICATION_CAP;
  bool cancelled = false;
  std::string note{ESTIMATE_ODDS_NOTE};
};

// Where the odds of an estimate over these rules come from, in words for the player.
std::string estimate_odds_note(const CraftingRules& rules);

// Progress and cancellation shared with the thread that waits for the result.
struct EstimateControl {
  std::atomic<bool> cancel{false};
  std::atomic<int> finished_runs{0};
};

// Simulates the plan's crafts on worker threads. Craft i uses its own generator seeded from
// (seed, i), so a seed gives the same distribution on any number of threads. With `cancel`
// set the runs finished so far are summarised and `cancelled` is set.
EstimateDistribution run_estimate(const CraftingRules& rules, const EstimatePlan& plan,
                                  EstimateControl& control);

// The summary of per-craft application counts (0 for a craft that never hit).
EstimateDistribution summarise_applications(std::vector<int> applications, int application_cap);

// One simulated craft from `item`: the applications until the goal (the plan's, read by `goal`)
// is met, or 0 when it never is (the currency refused, or the cap reached).
int simulate_craft(const CraftingRules& rules, const EstimatePlan& plan, EstimateGoalReader& goal,
                   CraftRng& rng);

}  // namespace halvorn
