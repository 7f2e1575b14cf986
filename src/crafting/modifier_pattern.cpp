#include "crafting/modifier_pattern.h"

#include <re2/re2.h>

#include <charconv>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "common/text.h"

namespace halvorn {
namespace {

// Letters only, so escaping leaves it intact; no modifier wording contains it.
constexpr std::string_view PLACEHOLDER = "HALVORNNUMBERSLOTQZX";
constexpr std::string_view NUMBER = R"([+-]?\d+(?:[.,]\d+)?)";
constexpr std::string_view CAPTURED_NUMBER = R"(([+-]?\d+(?:[.,]\d+)?))";

RE2::Options quiet_options(bool case_sensitive = true) {
  RE2::Options options;
  options.set_log_errors(false);
  options.set_case_sensitive(case_sensitive);
  return options;
}

std::string collapse_whitespace(std::string_view text) {
  return join(
      [&] {
        std::vector<std::string> words;
        for (auto word : split_words(text)) words.emplace_back(word);
        return words;
      }(),
      " ");
}

}  // namespace

double read_matched_number(std::string_view text) {
  std::string copy(text);
  for (char& c : copy)
    if (c == ',') c = '.';
  std::string_view view = copy;
  if (!view.empty() && view[0] == '+') view.remove_prefix(1);
  double value = 0;
  std::from_chars(view.data(), view.data() + view.size(), value);
  return value;
}

namespace {

class PatternCache {
 public:
  std::shared_ptr<const RE2> get(std::string_view text, bool capture) {
    std::string key;
    key.reserve(text.size() + 1);
    key.push_back(capture ? '1' : '0');
    key.append(text);
    {
      std::shared_lock lock(mutex_);
      if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    }
    auto compiled =
        std::make_shared<const RE2>(modifier_pattern(text, capture), quiet_options(false));
    std::unique_lock lock(mutex_);
    // The library's patterns number a few thousand; a runaway caller must not grow it forever.
    if (cache_.size() >= 50000) cache_.clear();
    return cache_.emplace(std::move(key), std::move(compiled)).first->second;
  }

 private:
  std::shared_mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<const RE2>> cache_;
};

}  // namespace

std::string clean_modifier_text(std::string_view text) {
  static const RE2 linked(R"(\[([^|\]]+)\|([^\]]+)\])", quiet_options());
  static const RE2 bracketed(R"(\[([^\]]+)\])", quiet_options());
  std::string out(text);
  if (out.find('[') != std::string::npos) {
    RE2::GlobalReplace(&out, linked, R"(\2)");
    RE2::GlobalReplace(&out, bracketed, R"(\1)");
  }
  return collapse_whitespace(out);
}

std::string modifier_pattern(std::string_view text, bool capture_values) {
  static const RE2 range(R"(\([+-]?\d+(?:\.\d+)?\s*-\s*[+-]?\d+(?:\.\d+)?\))", quiet_options());
  std::string cleaned = clean_modifier_text(text);
  std::string marked;
  marked.reserve(cleaned.size() + 32);
  for (char c : cleaned) {
    if (c == '#')
      marked.append(PLACEHOLDER);
    else
      marked.push_back(c);
  }
  if (marked.find('(') != std::string::npos)
    RE2::GlobalReplace(&marked, range, std::string(PLACEHOLDER));

  std::string out;
  std::string_view rest = marked;
  auto emit_literal = [&](std::string_view literal) {
    size_t start = 0;
    while (start <= literal.size()) {
      size_t space = literal.find(' ', start);
      std::string_view piece = literal.substr(
          start, space == std::string_view::npos ? std::string_view::npos : space - start);
      out += RE2::QuoteMeta(piece);
      if (space == std::string_view::npos) break;
      out += R"(\s+)";
      start = space + 1;
    }
  };
  while (!rest.empty()) {
    size_t at = rest.find(PLACEHOLDER);
    emit_literal(rest.substr(0, at));
    if (at == std::string_view::npos) break;
    out += capture_values ? CAPTURED_NUMBER : NUMBER;
    rest.remove_prefix(at + PLACEHOLDER.size());
  }
  return out;
}

std::shared_ptr<const RE2> modifier_regex(std::string_view text, bool capture_values) {
  static PatternCache cache;
  return cache.get(text, capture_values);
}

std::string remove_roll_ranges(std::string_view text) {
  static const RE2 roll_range(R"((\d)\([+-]?\d+(?:\.\d+)?-[+-]?\d+(?:\.\d+)?\))", quiet_options());
  std::string out(text);
  if (out.find('(') != std::string::npos) RE2::GlobalReplace(&out, roll_range, R"(\1)");
  return out;
}

std::string compact_for_matching(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  bool in_space = false;
  for (auto word : split_words(text)) {
    if (in_space) compact.push_back(' ');
    compact.append(word);
    in_space = true;
  }
  return remove_roll_ranges(compact);
}

std::vector<double> numbers_in(std::string_view text) {
  static const RE2 number(std::string(CAPTURED_NUMBER), quiet_options());
  std::vector<double> values;
  re2::StringPiece input(text.data(), text.size());
  re2::StringPiece found;
  while (RE2::FindAndConsume(&input, number, &found))
    values.push_back(read_matched_number(std::string_view(found.data(), found.size())));
  return values;
}

}  // namespace halvorn
