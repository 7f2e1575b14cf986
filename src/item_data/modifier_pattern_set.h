#pragma once
// The library records' patterns (no value capture) compiled into one RE2::Set, so a capture
// finds every record present in a modifier's text with one pass instead of one search per
// record.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

namespace halvorn {

class ModifierPatternSet {
 public:
  // One pattern per text, built as the matcher builds target patterns; a text whose pattern
  // cannot be compiled never matches.
  explicit ModifierPatternSet(const std::vector<std::string>& pattern_texts);
  ~ModifierPatternSet();
  ModifierPatternSet(const ModifierPatternSet&) = delete;
  ModifierPatternSet& operator=(const ModifierPatternSet&) = delete;

  // Positions (in the constructor's sequence, ascending) of the patterns found in `text`.
  std::vector<size_t> matches(std::string_view text) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace halvorn
