#include "crafting/modifier_matching.h"

#include <re2/re2.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "common/text.h"
#include "crafting/item_parser.h"

namespace halvorn {
namespace {

// The one-line state texts of one item text, each computed once per evaluation.
class StateTexts {
 public:
  explicit StateTexts(std::string_view item_text) : item_text_(item_text) {}

  const std::string& get(const std::string& state) {
    auto it = texts_.find(state);
    if (it != texts_.end()) return it->second;
    std::string folded = fold(trim_view(state));
    std::string text;
    if (folded.empty() || folded == "any") {
      text = compact_for_matching(item_text_);
    } else {
      if (!blocks_) blocks_ = modifier_blocks(item_text_);
      text = compact_for_matching(text_for_state(item_text_, *blocks_, folded));
    }
    return texts_.emplace(state, std::move(text)).first->second;
  }

 private:
  std::string_view item_text_;
  std::optional<std::vector<ItemModifier>> blocks_;
  std::map<std::string, std::string> texts_;
};

// The target's wording found in `haystack`, and the first number it carries there (absent when
// the wording has none or `want_value` is false).
struct WordingMatch {
  std::optional<double> primary;
};

std::optional<WordingMatch> match_wording(const std::string& haystack, const std::string& pattern,
                                          bool want_value) {
  auto re = modifier_regex(pattern, true);
  const int groups = re->NumberOfCapturingGroups();
  if (groups < 0) return std::nullopt;  // a pattern that did not compile never matches
  std::vector<re2::StringPiece> found(static_cast<size_t>(groups) + 1);
  if (!re->Match(haystack, 0, haystack.size(), RE2::UNANCHORED, found.data(),
                 static_cast<int>(found.size())))
    return std::nullopt;

  if (!want_value) return WordingMatch{};

  std::vector<double> values;
  if (groups == 0) {
    values = numbers_in(std::string_view(found[0].data(), found[0].size()));
  } else {
    for (int i = 1; i <= groups; ++i)
      values.push_back(read_matched_number(std::string_view(found[i].data(), found[i].size())));
  }
  if (values.empty()) return WordingMatch{};
  return WordingMatch{values.front()};
}

std::optional<std::string> match_target(StateTexts& texts, const CraftTarget& target) {
  const TargetMatcher matcher(target);
  std::optional<double> value;
  if (!matcher.matches(texts.get(target.state()), &value)) return std::nullopt;
  if (!value) return target.text();
  return target.text() + " (" + format_g(*value) + ")";
}

template <typename Targets>
std::vector<std::string> all_matches(StateTexts& texts, const Targets& targets) {
  std::vector<std::string> results;
  for (const CraftTarget& target : targets) {
    if (auto result = match_target(texts, target)) results.push_back(std::move(*result));
  }
  return results;
}

bool keeps(std::string_view affix_filter, const CraftTarget& target) {
  if (affix_filter == "All") return true;
  std::string side = target_generation(target);
  return side == affix_filter || side == "Any";
}

// The targets the filter keeps, without copying them.
std::vector<std::reference_wrapper<const CraftTarget>> kept_targets(
    const std::vector<CraftTarget>& targets, std::string_view affix_filter) {
  std::vector<std::reference_wrapper<const CraftTarget>> kept;
  for (const auto& target : targets)
    if (keeps(affix_filter, target)) kept.emplace_back(target);
  return kept;
}

}  // namespace

TargetLimit read_target_limit(const nlohmann::ordered_json& value) {
  TargetLimit limit;
  if (value.is_null()) return limit;
  if (value.is_number()) {
    double number = value.get<double>();
    if (std::isfinite(number)) {
      limit.kind = TargetLimit::Kind::number;
      limit.value = number;
    } else {
      limit.kind = TargetLimit::Kind::invalid;
    }
    return limit;
  }
  if (value.is_string()) {
    std::string_view text = trim_view(value.get_ref<const std::string&>());
    if (text.empty()) return limit;
    std::string_view digits = text;
    if (digits[0] == '+') digits.remove_prefix(1);
    double number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    bool double_sign = text[0] == '+' && !digits.empty() && digits[0] == '-';
    if (!digits.empty() && !double_sign && digits[0] != '+' && error == std::errc() &&
        end == digits.data() + digits.size() && std::isfinite(number)) {
      limit.kind = TargetLimit::Kind::number;
      limit.value = number;
      return limit;
    }
  }
  limit.kind = TargetLimit::Kind::invalid;
  return limit;
}

std::optional<std::string> target_limit_error(const CraftTarget& target) {
  for (const auto* value : {&target.min_value(), &target.max_value()}) {
    if (read_target_limit(*value).kind == TargetLimit::Kind::invalid) {
      return "Target \"" + target.text() + "\" has an unreadable value limit: " + value->dump();
    }
  }
  return std::nullopt;
}

TargetMatcher::TargetMatcher(const CraftTarget& target, bool unshared)
    : low_(read_target_limit(target.min_value())), high_(read_target_limit(target.max_value())) {
  const std::string state = fold(trim_view(target.state()));
  whole_text_ = state.empty() || state == "any";
  if (low_.kind == TargetLimit::Kind::invalid || high_.kind == TargetLimit::Kind::invalid) return;
  const std::string pattern = target.text();
  if (pattern.empty()) return;
  limited_ = low_.kind == TargetLimit::Kind::number || high_.kind == TargetLimit::Kind::number;
  auto re = unshared ? unshared_modifier_regex(pattern, true) : modifier_regex(pattern, true);
  if (re->NumberOfCapturingGroups() < 0) return;  // a pattern that did not compile never matches
  regex_ = std::move(re);
}

bool TargetMatcher::matches(std::string_view state_text, std::optional<double>* value) const {
  if (!regex_) return false;
  const re2::StringPiece text(state_text.data(), state_text.size());
  // Without limits only whether the wording is there counts, which RE2 answers fastest.
  if (!limited_) return regex_->Match(text, 0, text.size(), RE2::UNANCHORED, nullptr, 0);
  const int groups = regex_->NumberOfCapturingGroups();
  re2::StringPiece inline_found[8];
  std::vector<re2::StringPiece> more;
  re2::StringPiece* found = inline_found;
  if (groups + 1 > 8) {
    more.resize(static_cast<size_t>(groups) + 1);
    found = more.data();
  }
  if (!regex_->Match(text, 0, text.size(), RE2::UNANCHORED, found, groups + 1)) return false;
  double primary = 0;
  if (groups == 0) {
    const std::vector<double> values =
        numbers_in(std::string_view(found[0].data(), found[0].size()));
    if (values.empty()) return false;
    primary = values.front();
  } else {
    primary = read_matched_number(std::string_view(found[1].data(), found[1].size()));
  }
  if (low_.kind == TargetLimit::Kind::number && primary < low_.value) return false;
  if (high_.kind == TargetLimit::Kind::number && primary > high_.value) return false;
  if (value) *value = primary;
  return true;
}

std::optional<std::string> find_modifier_match(std::string_view item_text,
                                               const std::vector<CraftTarget>& targets) {
  StateTexts texts(item_text);
  for (const auto& target : targets) {
    if (auto result = match_target(texts, target)) return result;
  }
  return std::nullopt;
}

std::vector<std::string> find_modifier_matches(std::string_view item_text,
                                               const std::vector<CraftTarget>& targets) {
  StateTexts texts(item_text);
  return all_matches(texts, targets);
}

CraftGoalEvaluation evaluate_craft_goal(std::string_view item_text,
                                        const std::vector<CraftTarget>& targets,
                                        std::string_view rule, long long configured,
                                        std::string_view affix_filter) {
  CraftGoalEvaluation evaluation;
  try {
    auto candidates = kept_targets(targets, affix_filter);
    for (const CraftTarget& target : candidates) {
      if (auto error = target_limit_error(target)) {
        evaluation.invalid_target_error = std::move(error);
        return evaluation;
      }
    }
    long long required =
        required_match_count(rule, configured, static_cast<long long>(candidates.size()));
    if (required == 0) return evaluation;
    StateTexts texts(item_text);
    std::vector<std::string> results = all_matches(texts, candidates);
    if (static_cast<long long>(results.size()) < required) return evaluation;
    std::vector<std::string> shown(results.begin(),
                                   results.begin() + std::min<size_t>(3, results.size()));
    std::string preview = join(shown, ", ");
    if (results.size() > 3) preview += " +" + std::to_string(results.size() - 3) + " more";
    evaluation.stop_text =
        std::to_string(results.size()) + "/" + std::to_string(required) + " targets: " + preview;
  } catch (const std::exception& error) {
    // Nothing above is expected to throw; if it does (memory), the run must still stop.
    evaluation.stop_text.reset();
    evaluation.invalid_target_error = std::string("Target evaluation failed: ") + error.what();
  }
  return evaluation;
}

std::optional<std::string> find_craft_goal_match(std::string_view item_text,
                                                 const std::vector<CraftTarget>& targets,
                                                 std::string_view rule, long long configured,
                                                 std::string_view affix_filter) {
  return evaluate_craft_goal(item_text, targets, rule, configured, affix_filter).stop_text;
}

std::optional<double> target_value_in(std::string_view line, const CraftTarget& target) {
  const std::string pattern = target.text();
  if (pattern.empty()) return std::nullopt;
  const auto found = match_wording(compact_for_matching(line), pattern, true);
  return found ? found->primary : std::nullopt;
}

std::optional<std::string> craft_goal_error(const std::vector<CraftTarget>& targets,
                                            std::string_view affix_filter) {
  for (const CraftTarget& target : kept_targets(targets, affix_filter)) {
    if (auto error = target_limit_error(target)) return error;
  }
  return std::nullopt;
}

std::string target_value_label(const CraftTarget& target) {
  TargetLimit low = read_target_limit(target.min_value());
  TargetLimit high = read_target_limit(target.max_value());
  using Kind = TargetLimit::Kind;
  if (low.kind == Kind::invalid || high.kind == Kind::invalid) return "Invalid limit";
  bool has_low = low.kind == Kind::number;
  bool has_high = high.kind == Kind::number;
  if (has_low && has_high) {
    if (low.value == high.value) return "Exactly " + format_g(low.value);
    return format_g(low.value) + " to " + format_g(high.value);
  }
  if (has_low) return "At least " + format_g(low.value);
  if (has_high) return "At most " + format_g(high.value);
  return "Any value";
}

std::string target_generation(const CraftTarget& target) {
  std::string side = target.generation();
  if (side.empty()) side = target.affix();
  if (side.empty()) side = "Any";
  side = fold(trim_view(side));
  if (contains(side, "prefix")) return "Prefix";
  if (contains(side, "suffix")) return "Suffix";
  return "Any";
}

std::vector<CraftTarget> eligible_targets(const std::vector<CraftTarget>& targets,
                                          std::string_view affix_filter) {
  std::vector<CraftTarget> kept;
  for (const auto& target : targets)
    if (keeps(affix_filter, target)) kept.push_back(target);
  return kept;
}

long long required_match_count(std::string_view rule, long long configured, long long count) {
  if (count <= 0) return 0;
  if (rule == "All selected") return count;
  if (rule == "Any selected") return 1;
  return std::clamp<long long>(configured, 1, count);
}

}  // namespace halvorn
