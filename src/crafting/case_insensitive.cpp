#include "crafting/case_insensitive.h"

#include <algorithm>

#include "common/text.h"

namespace halvorn {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool ascii_iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string fold_mostly_ascii(std::string_view text) {
  // Same result as fold(): ASCII is lowered in place and only the runs of other characters go
  // through full case folding, which keeps long copies with a few dashes cheap.
  if (!is_valid_utf8(text)) return fold(text);
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t j = i;
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      while (j < text.size() && static_cast<unsigned char>(text[j]) < 0x80) out += lower(text[j++]);
    } else {
      while (j < text.size() && static_cast<unsigned char>(text[j]) >= 0x80) ++j;
      out += fold(text.substr(i, j - i));
    }
    i = j;
  }
  return out;
}

bool contains_folded(std::string_view text, std::string_view folded_needle) {
  if (!is_ascii(text)) return contains(fold_mostly_ascii(text), folded_needle);
  if (folded_needle.empty()) return true;
  auto it = std::search(text.begin(), text.end(), folded_needle.begin(), folded_needle.end(),
                        [](char a, char b) { return lower(a) == b; });
  return it != text.end();
}

bool equals_folded(std::string_view text, std::string_view folded_other) {
  if (!is_ascii(text)) return fold_mostly_ascii(text) == folded_other;
  return ascii_iequals(text, folded_other);
}

}  // namespace halvorn
