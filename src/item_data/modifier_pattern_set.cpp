#include "item_data/modifier_pattern_set.h"

#include <re2/re2.h>
#include <re2/set.h>

#include <algorithm>

#include "crafting/modifier_pattern.h"

namespace halvorn {

struct ModifierPatternSet::Compiled {
  std::unique_ptr<RE2::Set> set;      // absent when it could not be compiled
  std::vector<size_t> set_positions;  // set index -> position of its text
  std::vector<std::string> texts;     // for searching one by one when the set cannot answer
};

ModifierPatternSet::ModifierPatternSet(const std::vector<std::string>& pattern_texts)
    : compiled_(std::make_unique<Compiled>()) {
  compiled_->texts = pattern_texts;
  // The same options as modifier_regex, so the set finds exactly what the single patterns
  // find. The DFA grows with the texts searched, not the patterns; short modifier lines keep
  // it far below this bound.
  RE2::Options options;
  options.set_case_sensitive(false);
  options.set_log_errors(false);
  options.set_max_mem(int64_t{32} << 20);
  auto set = std::make_unique<RE2::Set>(options, RE2::UNANCHORED);
  for (size_t position = 0; position < pattern_texts.size(); ++position) {
    if (set->Add(modifier_pattern(pattern_texts[position], false), nullptr) < 0) continue;
    compiled_->set_positions.push_back(position);
  }
  if (set->Compile()) compiled_->set = std::move(set);
}

ModifierPatternSet::~ModifierPatternSet() = default;

std::vector<size_t> ModifierPatternSet::matches(std::string_view text) const {
  std::vector<size_t> out;
  if (compiled_->set) {
    std::vector<int> hits;
    RE2::Set::ErrorInfo error{};
    if (compiled_->set->Match(text, &hits, &error)) {
      for (int hit : hits) out.push_back(compiled_->set_positions[static_cast<size_t>(hit)]);
      std::sort(out.begin(), out.end());
      return out;
    }
    if (error.kind == RE2::Set::kNoError) return out;  // nothing found
  }
  // The set ran out of memory or was never built: the patterns one by one (cached).
  for (size_t position = 0; position < compiled_->texts.size(); ++position) {
    auto regex = modifier_regex(compiled_->texts[position], false);
    if (regex->ok() && RE2::PartialMatch(text, *regex)) out.push_back(position);
  }
  return out;
}

}  // namespace halvorn
