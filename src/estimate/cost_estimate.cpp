#include "estimate/cost_estimate.h"

#include <re2/re2.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "common/processors.h"
#include "common/text.h"
#include "common/thread_name.h"
#include "crafting/modifier_matching.h"
#include "crafting/modifier_pattern.h"
#include "crafting_engine/item_from_text.h"
#include "crafting_engine/range_tokens.h"
#include "estimate/estimate_goal.h"

namespace halvorn {
namespace {

constexpr int MAX_THREADS = 8;

// splitmix64: spreads (seed, craft index) over the generator's seed space.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

bool adds_modifiers(const CurrencyKind& kind) {
  switch (kind.action) {
    case CurrencyAction::TRANSMUTE:
    case CurrencyAction::AUGMENT:
    case CurrencyAction::REGAL:
    case CurrencyAction::EXALT:
    case CurrencyAction::CHAOS:
    case CurrencyAction::BONE:
      return true;
    default:
      return false;
  }
}

// A tier's wording with each range written as its low bound, on one line, as a goal reads it.
// The modifier's wording with every range at one of its bounds.
std::string sample_line(const ExportModifier& modifier, bool high = false) {
  std::string text = without_links(modifier.text);
  const auto ranges = scan_ranges(text);
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
    text.replace(it->position, it->length, high ? it->high_text : it->low_text);
  }
  return compact_for_matching(text);
}

// A rollable tier's wording with every range at its low bound, and at its high bound.
using TierLines = std::pair<std::string, std::string>;

// Where a target's limits fall against every tier of its wording that can roll: empty when a
// tier reaches them (or the target has no limits), else why none does.
std::string limits_outside_tiers(const CraftTarget& target, const std::vector<TierLines>& tiers,
                                 const std::string& where) {
  const TargetLimit low = read_target_limit(target.min_value());
  const TargetLimit high = read_target_limit(target.max_value());
  const bool has_low = low.kind == TargetLimit::Kind::number;
  const bool has_high = high.kind == TargetLimit::Kind::number;
  if (!has_low && !has_high) return {};
  std::optional<double> lowest;
  std::optional<double> highest;
  for (const auto& [low_line, high_line] : tiers) {
    const auto a = target_value_in(low_line, target);
    const auto b = target_value_in(high_line, target);
    if (!a || !b) continue;
    const double from = std::min(*a, *b);
    const double to = std::max(*a, *b);
    if ((!has_low || to >= low.value) && (!has_high || from <= high.value)) return {};
    lowest = lowest ? std::min(*lowest, from) : from;
    highest = highest ? std::max(*highest, to) : to;
  }
  if (!highest) return {};  // no tier carries a number to compare
  std::string text = "The limits of \"" + target.text() + "\" (" + target_value_label(target) +
                     ") are outside every tier that can roll" + where + ": ";
  if (has_low && *highest < low.value)
    return text + "the highest reachable value is " + format_g(*highest) + ".";
  if (has_high && *lowest > high.value)
    return text + "the lowest reachable value is " + format_g(*lowest) + ".";
  return text + "the tiers roll from " + format_g(*lowest) + " to " + format_g(*highest) + ".";
}

// Whether the currency can ever give the item a modifier the target reads, in the state it asks
// for (the caller has found that the item does not meet it now).
bool target_can_roll(const CraftTarget& target, const std::string& item_text,
                     const std::vector<TierLines>& tiers, const CurrencyKind& kind) {
  const std::string pattern = target.text();
  if (trim(pattern).empty()) return false;
  auto re = modifier_regex(pattern, false);
  if (!adds_modifiers(kind)) {
    // Values and states change, the wordings on the item do not.
    return RE2::PartialMatch(compact_for_matching(item_text), *re);
  }
  const std::string state = fold(trim(target.state()));
  const bool state_rolls = state.empty() || state == "any" || state == "standard" ||
                           (state == "desecrated" && kind.action == CurrencyAction::BONE);
  if (!state_rolls) return false;
  return std::any_of(tiers.begin(), tiers.end(),
                     [&](const TierLines& tier) { return RE2::PartialMatch(tier.first, *re); });
}

// Every tier that can roll on the item's base with this currency, whatever the item holds now.
std::vector<TierLines> rollable_tiers(const CraftingRules& rules, const CraftItem& item,
                                      const CurrencyKind& kind) {
  CraftItem blank = item;
  blank.explicits.clear();
  blank.rarity = "Rare";
  std::vector<TierLines> tiers;
  for (const auto& candidate : rules.candidates(blank, kind.minimum_modifier_level, {},
                                                kind.action == CurrencyAction::BONE)) {
    tiers.emplace_back(sample_line(*candidate.modifier), sample_line(*candidate.modifier, true));
  }
  return tiers;
}

std::string where_text(const CraftItem& item, const std::string& currency) {
  return " on " + item.base.name + " with " + currency;
}

std::string quoted_list(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) {
    if (!out.empty()) out += ", ";
    out += "\"" + text + "\"";
  }
  return out;
}

}  // namespace

std::string limits_out_of_reach(const CraftingRules& rules, const std::string& item_text,
                                const std::string& currency, const CraftTarget& target) {
  if (!rules.loaded() || trim(target.text()).empty()) return {};
  const CurrencyKind kind = currency_kind(trim(currency));
  if (!adds_modifiers(kind)) return {};
  std::optional<CraftItem> item = craft_item_from_text(rules, item_text);
  if (!item) return {};
  if (!find_modifier_matches(advanced_item_text(*item), {target}).empty()) return {};
  return limits_outside_tiers(target, rollable_tiers(rules, *item, kind),
                              where_text(*item, trim(currency)));
}

std::variant<EstimatePlan, EstimateRefusal> prepare_estimate(const CraftingRules& rules,
                                                             const EstimateRequest& request) {
  auto refuse = [](std::string message) { return EstimateRefusal{std::move(message)}; };
  if (!rules.loaded()) return refuse("The game data is not loaded, so nothing can be simulated.");
  if (trim(request.item_text).empty()) {
    return refuse("Capture an item first: the estimate crafts the captured item.");
  }
  const std::vector<CraftTarget> kept = eligible_targets(request.targets, request.affix_filter);
  if (kept.empty()) return refuse("Add at least one target to estimate what reaching it costs.");
  if (auto error = craft_goal_error(request.targets, request.affix_filter)) return refuse(*error);
  if (request.runs < 1) return refuse("The estimate needs at least one simulated craft.");

  std::optional<CraftItem> item = craft_item_from_text(rules, request.item_text);
  if (!item) return refuse("The captured text is not an item the estimate can read.");
  const std::string currency = trim(request.currency);
  const CurrencyKind kind = currency_kind(currency);
  if (kind.action == CurrencyAction::UNKNOWN) {
    return refuse("\"" + currency + "\" is not a currency the estimate can simulate.");
  }
  {
    CraftItem trial = *item;
    CraftRng rng(mix(request.seed));
    const CurrencyOutcome outcome = rules.apply_currency(currency, trial, rng);
    if (!outcome.applied) {
      return refuse(currency + " cannot be used on this item: " + outcome.reason);
    }
  }

  const std::string item_text = advanced_item_text(*item);
  if (evaluate_craft_goal(item_text, request.targets, request.rule, request.count,
                          request.affix_filter)
          .met()) {
    return refuse("The item already meets the targets.");
  }

  const std::vector<TierLines> tiers = rollable_tiers(rules, *item, kind);
  const std::string where = where_text(*item, currency);
  std::vector<std::string> impossible;
  std::vector<std::string> out_of_reach;  // why each target whose limits no tier reaches
  for (const CraftTarget& target : kept) {
    if (!find_modifier_matches(item_text, {target}).empty()) continue;  // met now: it can roll
    if (!target_can_roll(target, item_text, tiers, kind)) {
      impossible.push_back(target.text());
    } else if (adds_modifiers(kind)) {
      if (std::string why = limits_outside_tiers(target, tiers, where); !why.empty())
        out_of_reach.push_back(std::move(why));
    }
  }
  const long long required =
      required_match_count(request.rule, request.count, static_cast<long long>(kept.size()));
  const auto reachable =
      static_cast<long long>(kept.size() - impossible.size() - out_of_reach.size());
  if (reachable < required) {
    std::string message;
    if (impossible.size() == 1) {
      message = "The target \"" + impossible.front() + "\" can never roll" + where + ".";
    } else if (!impossible.empty()) {
      message = "These targets can never roll" + where + ": " + quoted_list(impossible) + ".";
    }
    for (const std::string& why : out_of_reach) message += (message.empty() ? "" : " ") + why;
    return refuse(message);
  }

  EstimatePlan plan;
  plan.item = std::move(*item);
  plan.currency = currency;
  plan.targets = request.targets;
  plan.affix_filter = request.affix_filter;
  plan.rule = request.rule;
  plan.count = request.count;
  plan.runs = request.runs;
  plan.seed = request.seed;
  plan.application_cap = std::max(1, request.application_cap);
  plan.threads = request.threads;
  return plan;
}

int simulate_craft(const CraftingRules& rules, const EstimatePlan& plan, EstimateGoalReader& goal,
                   CraftRng& rng) {
  CraftItem item = plan.item;
  for (int applied = 1; applied <= plan.application_cap; ++applied) {
    if (!rules.apply_currency(plan.currency, item, rng).applied) return 0;
    if (goal.met(item)) return applied;
  }
  return 0;
}

EstimateDistribution summarise_applications(std::vector<int> applications, int application_cap) {
  EstimateDistribution out;
  out.application_cap = application_cap;
  out.runs = static_cast<int>(applications.size());
  if (applications.empty()) return out;
  std::vector<int> hits;
  double sum = 0;
  for (int count : applications) {
    if (count <= 0) continue;
    hits.push_back(count);
    sum += count;
  }
  std::sort(hits.begin(), hits.end());
  out.hits = static_cast<int>(hits.size());
  out.never_hit_share = static_cast<double>(out.runs - out.hits) / out.runs;
  if (!hits.empty()) out.mean = sum / static_cast<double>(hits.size());
  // Nearest rank over every craft, the ones that never hit ranked last.
  auto percentile = [&](double share) -> std::optional<int> {
    const auto rank = static_cast<std::size_t>(std::ceil(share * out.runs));
    const std::size_t index = rank == 0 ? 0 : rank - 1;
    if (index >= hits.size()) return std::nullopt;
    return hits[index];
  };
  out.median = percentile(0.5);
  out.p90 = percentile(0.9);
  out.p99 = percentile(0.99);
  if (!hits.empty()) {
    const int upper = out.p99 ? *out.p99 : hits.back();
    out.bucket_width = std::max(1, (upper + ESTIMATE_MAX_BUCKETS - 1) / ESTIMATE_MAX_BUCKETS);
    out.buckets.assign(static_cast<std::size_t>((upper + out.bucket_width - 1) / out.bucket_width),
                       0);
    for (int count : hits) {
      if (count > upper) {
        ++out.beyond_buckets;
      } else {
        ++out.buckets[static_cast<std::size_t>((count - 1) / out.bucket_width)];
      }
    }
  }
  return out;
}

std::string estimate_odds_note(const CraftingRules& rules) {
  if (const ModifierWeights* file = rules.weights()) {
    const std::size_t named = file->weights.size();
    return "Odds from weights file " + file->file_name + " (" + std::to_string(named) +
           (named == 1 ? " modifier" : " modifiers") + "); " +
           (rules.flat_spawn_weights()
                ? "every other modifier that can roll counts as equally likely."
                : "the others keep the game data's spawn weights.");
  }
  return std::string(rules.flat_spawn_weights() ? ESTIMATE_EQUAL_ODDS_NOTE : ESTIMATE_ODDS_NOTE);
}

EstimateDistribution run_estimate(const CraftingRules& rules, const EstimatePlan& plan,
                                  EstimateControl& control) {
  const int runs = std::max(0, plan.runs);
  std::vector<int> applications(static_cast<std::size_t>(runs), 0);
  std::vector<char> done(static_cast<std::size_t>(runs), 0);
  std::atomic<int> next{0};
  const EstimateGoal goal(plan.targets, plan.rule, plan.count, plan.affix_filter);
  auto work = [&] {
    EstimateGoalReader reader(goal);
    reader.keep_blocks_of(plan.item);
    for (;;) {
      if (control.cancel.load()) return;
      const int index = next.fetch_add(1);
      if (index >= runs) return;
      CraftRng rng(mix(plan.seed ^ mix(static_cast<std::uint64_t>(index))));
      applications[static_cast<std::size_t>(index)] = simulate_craft(rules, plan, reader, rng);
      done[static_cast<std::size_t>(index)] = 1;
      control.finished_runs.fetch_add(1);
    }
  };
  int threads =
      plan.threads > 0 ? plan.threads : usable_processor_count();
  threads = std::clamp(threads, 1, MAX_THREADS);
  threads = std::min(threads, std::max(1, runs));
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) {
    pool.emplace_back([&work] {
      set_current_thread_name("cost-estimate");
      work();
    });
  }
  work();
  for (auto& thread : pool) thread.join();

  const bool cancelled = control.cancel.load() && control.finished_runs.load() < runs;
  std::vector<int> finished;
  finished.reserve(applications.size());
  for (std::size_t i = 0; i < applications.size(); ++i) {
    if (done[i]) finished.push_back(applications[i]);
  }
  EstimateDistribution out = summarise_applications(std::move(finished), plan.application_cap);
  out.cancelled = cancelled;
  out.note = estimate_odds_note(rules);
  return out;
}

}  // namespace halvorn
