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

// True when some character of the text folds to a sequence holding ASCII letters (the 19 such
// characters: ß, İ, ŉ, ſ, ǰ, U+1E96-U+1E9A, ẞ, the Kelvin sign and the ligatures U+FB00-U+FB06).
// Without them, folding changes no ASCII byte's neighbourhood that an ASCII needle could match.
bool has_ascii_folding_character(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0xC3) continue;
    auto b1 = static_cast<unsigned char>(text[i + 1]);
    auto b2 = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
    if ((b0 == 0xC3 && b1 == 0x9F) || (b0 == 0xC4 && b1 == 0xB0) || (b0 == 0xC5 && b1 == 0x89) ||
        (b0 == 0xC5 && b1 == 0xBF) || (b0 == 0xC7 && b1 == 0xB0) ||
        (b0 == 0xE1 && b1 == 0xBA && ((b2 >= 0x96 && b2 <= 0x9A) || b2 == 0x9E)) ||
        (b0 == 0xE2 && b1 == 0x84 && b2 == 0xAA) ||
        (b0 == 0xEF && b1 == 0xAC && b2 >= 0x80 && b2 <= 0x86))
      return true;
  }
  return false;
}

bool contains_folded(std::string_view text, std::string_view folded_needle) {
  if (!is_ascii(folded_needle) || has_ascii_folding_character(text))
    return contains(fold(text), folded_needle);
  if (folded_needle.empty()) return true;
  auto it = std::search(text.begin(), text.end(), folded_needle.begin(), folded_needle.end(),
                        [](char a, char b) { return lower(a) == b; });
  return it != text.end();
}

bool equals_folded(std::string_view text, std::string_view folded_other) {
  if (!is_ascii(text)) return fold(text) == folded_other;
  return ascii_iequals(text, folded_other);
}

}  // namespace halvorn
