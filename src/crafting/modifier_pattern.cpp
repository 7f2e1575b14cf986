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

// Length of the whitespace character at text[i] (0 when there is none): ASCII whitespace, the
// separators 0x1C-0x1F, and the Unicode white space characters, the same set as trim(). Checked
// byte-wise because every item text is compacted several times per goal check.
size_t space_at(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0; };
  unsigned char c = byte(i);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F)) return 1;
  if (c < 0x80) return 0;
  if (c == 0xC2) return (byte(i + 1) == 0x85 || byte(i + 1) == 0xA0) ? 2 : 0;
  if (c == 0xE1) return (byte(i + 1) == 0x9A && byte(i + 2) == 0x80) ? 3 : 0;
  if (c == 0xE2) {
    unsigned char d = byte(i + 1), e = byte(i + 2);
    if (d == 0x80 && ((e >= 0x80 && e <= 0x8A) || e == 0xA8 || e == 0xA9 || e == 0xAF)) return 3;
    if (d == 0x81 && e == 0x9F) return 3;
    return 0;
  }
  if (c == 0xE3) return (byte(i + 1) == 0x80 && byte(i + 2) == 0x80) ? 3 : 0;
  return 0;
}

// Every whitespace run made one space, leading and trailing ones dropped.
std::string collapse_whitespace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool pending_space = false;
  size_t i = 0;
  while (i < text.size()) {
    // A run of plain ASCII (no space, no control, no lead byte of a wide space) in one append.
    size_t run = i;
    while (run < text.size() && static_cast<unsigned char>(text[run]) > 0x20 &&
           static_cast<unsigned char>(text[run]) < 0x80) {
      ++run;
    }
    if (run > i) {
      if (pending_space) out.push_back(' ');
      pending_space = false;
      out.append(text.substr(i, run - i));
      i = run;
      continue;
    }
    size_t n = space_at(text, i);
    if (n > 0) {
      pending_space = !out.empty();
      i += n;
      continue;
    }
    if (pending_space) out.push_back(' ');
    pending_space = false;
    out.push_back(text[i++]);
  }
  return out;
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
    auto compiled = unshared_modifier_regex(text, capture);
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

std::shared_ptr<const RE2> unshared_modifier_regex(std::string_view text, bool capture_values) {
  return std::make_shared<const RE2>(modifier_pattern(text, capture_values), quiet_options(false));
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of `[+-]?\d+(?:\.\d+)?` at text[i], 0 when there is none.
size_t number_at(std::string_view text, size_t i) {
  size_t j = i;
  if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
  size_t digits = j;
  while (j < text.size() && is_digit(text[j])) ++j;
  if (j == digits) return 0;
  if (j + 1 < text.size() && text[j] == '.' && is_digit(text[j + 1])) {
    j += 1;
    while (j < text.size() && is_digit(text[j])) ++j;
  }
  return j - i;
}

// Length of a roll range `\(number-number\)` at text[i], 0 when there is none.
size_t roll_range_at(std::string_view text, size_t i) {
  if (text[i] != '(') return 0;
  size_t j = i + 1;
  size_t n = number_at(text, j);
  if (n == 0) return 0;
  j += n;
  if (j >= text.size() || text[j] != '-') return 0;
  ++j;
  n = number_at(text, j);
  if (n == 0) return 0;
  j += n;
  if (j >= text.size() || text[j] != ')') return 0;
  return j + 1 - i;
}

}  // namespace

// The same as replacing `(\d)\([+-]?\d+(?:\.\d+)?-[+-]?\d+(?:\.\d+)?\)` by its digit, scanned by
// hand because it runs on every state text of every goal check. (A range never ends in a digit,
// so the digit before a range is never part of an earlier one.)
std::string remove_roll_ranges(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_without_roll_ranges(out, text);
  return out;
}

void append_without_roll_ranges(std::string& out, std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('(', i);
    if (open == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, open - i));
    i = open;
    if (i > 0 && is_digit(text[i - 1])) {
      size_t n = roll_range_at(text, i);
      if (n > 0) {
        i += n;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
}

std::string compact_for_matching(std::string_view text) {
  return remove_roll_ranges(collapse_whitespace(text));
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
