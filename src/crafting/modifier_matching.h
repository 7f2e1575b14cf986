#pragma once
// Whether an item text satisfies the player's targets, and the text that announces the stop.
// Pure functions of their arguments, callable from any thread; the targets are only read.
//
// Value limits ("min_value", "max_value") are a number, a numeric text ("30", " 2.5 "), or
// absent / null / empty (or blank) text for no limit. Anything else (a word, "12,5", a boolean,
// an array, an object, an infinite or NaN text) is an unreadable limit. It can only come from an
// edited settings file or an imported profile, and guessing what the player meant could spend
// currency on a goal they never asked for, so:
//   - find_modifier_match / find_modifier_matches never match such a target (and never throw);
//   - evaluate_craft_goal reports it in `invalid_target_error` (and no stop text) whenever a
//     target the affix filter keeps has one: the auto-craft loop and the smart batch must stop
//     before another click and show that error; craft_goal_error tells it before a run starts;
//   - find_craft_goal_match gives no stop text for it (a caller that may click again must use
//     evaluate_craft_goal);
//   - target_value_label shows "Invalid limit".

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crafting/craft_target.h"
#include "crafting/modifier_pattern.h"

namespace halvorn {

struct TargetLimit {
  enum class Kind { none, number, invalid };
  Kind kind = Kind::none;
  double value = 0;  // for Kind::number
};

// Reads one limit member as described above.
TargetLimit read_target_limit(const nlohmann::ordered_json& value);

// The error text of a target with an unreadable limit, or absent:
// Target "+#% to Fire Resistance" has an unreadable value limit: "high".
std::optional<std::string> target_limit_error(const CraftTarget& target);

// For each target in order: search its required state's text (text_for_state, made one line by
// compact_for_matching) with its capturing pattern; without limits the result is the stored
// pattern, with limits the first value must lie within them (inclusive) and the result is
// "{pattern} ({value in %g})". Returns the first result, or absent.
std::optional<std::string> find_modifier_match(std::string_view item_text,
                                               const std::vector<CraftTarget>& targets);

// Each target evaluated by itself; the results that are not absent, in target order.
std::vector<std::string> find_modifier_matches(std::string_view item_text,
                                               const std::vector<CraftTarget>& targets);

// A target compiled once, for a caller that judges many item texts against the same targets
// (the cost estimate, thousands of times per second): matches() answers as
// find_modifier_matches does for this target, given the text of the target's state made one
// line (compact_for_matching of text_for_state). With `value`, the first number the wording
// carries there is written to it when the target has limits.
class TargetMatcher {
 public:
  // `unshared`: with an expression of its own (unshared_modifier_regex), for one thread.
  explicit TargetMatcher(const CraftTarget& target, bool unshared = false);
  bool matches(std::string_view state_text, std::optional<double>* value = nullptr) const;
  // Whether the target reads the whole item text ("Any" state) rather than one state's blocks.
  bool reads_whole_text() const { return whole_text_; }

 private:
  std::shared_ptr<const re2::RE2> regex_;  // null: the target never matches
  TargetLimit low_;
  TargetLimit high_;
  bool limited_ = false;
  bool whole_text_ = true;
};

struct CraftGoalEvaluation {
  std::optional<std::string> stop_text;             // "{found}/{required} targets: {preview}"
  std::optional<std::string> invalid_target_error;  // set: stop before another click
  bool met() const { return stop_text.has_value(); }
};

// The goal over the targets the affix filter keeps: met when at least
// required_match_count(rule, configured, candidates) of them match. No candidates never meets
// the goal. Never throws for any target content.
CraftGoalEvaluation evaluate_craft_goal(std::string_view item_text,
                                        const std::vector<CraftTarget>& targets,
                                        std::string_view rule = "Any selected",
                                        long long configured = 1,
                                        std::string_view affix_filter = "All");

// evaluate_craft_goal's stop text (absent when not met or when a limit is unreadable).
std::optional<std::string> find_craft_goal_match(std::string_view item_text,
                                                 const std::vector<CraftTarget>& targets,
                                                 std::string_view rule = "Any selected",
                                                 long long configured = 1,
                                                 std::string_view affix_filter = "All");

// The first unreadable-limit error among the targets the affix filter keeps, or absent.
// The first number `target`'s wording carries in `line` (limits and state aside); absent when
// the wording is not there or carries no number.
std::optional<double> target_value_in(std::string_view line, const CraftTarget& target);

std::optional<std::string> craft_goal_error(const std::vector<CraftTarget>& targets,
                                            std::string_view affix_filter = "All");

// "Any value", "Exactly 30", "10 to 20", "At least 10", "At most 20" (numbers in %g), or
// "Invalid limit".
std::string target_value_label(const CraftTarget& target);

// "Prefix", "Suffix" or "Any" from "generation" (or "affix" when that is absent or empty).
std::string target_generation(const CraftTarget& target);

// "All" keeps every target; another filter keeps the targets whose side equals it or is "Any".
std::vector<CraftTarget> eligible_targets(const std::vector<CraftTarget>& targets,
                                          std::string_view affix_filter);

// 0 without targets; "All selected": all; "Any selected": 1; otherwise the configured count
// clamped to 1..count.
long long required_match_count(std::string_view rule, long long configured, long long count);

}  // namespace halvorn
