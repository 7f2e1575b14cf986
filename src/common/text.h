#pragma once
// Text helpers shared by every module: caseless comparison by Unicode full case folding,
// trimming and line splitting with the same rules everywhere, and the number formats shown to
// the player.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// Unicode full case folding of UTF-8 text ("Straße" -> "strasse"). Malformed bytes are kept as
// they are, so folding never fails.
std::string fold(std::string_view text);

// True when the text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// Leading and trailing whitespace removed (ASCII whitespace and the Unicode white space
// characters, as a player's copied text may carry non-breaking spaces).
std::string_view trim_view(std::string_view text);
std::string trim(std::string_view text);

// Splits at every line break: LF, CR, CR LF (one break), VT, FF, FS, GS, RS, NEL, LS and PS.
// A final line break does not produce an empty last line; an empty text gives no lines.
std::vector<std::string_view> split_lines(std::string_view text);

// Splits at runs of whitespace, dropping empty pieces.
std::vector<std::string_view> split_words(std::string_view text);

std::string join(const std::vector<std::string>& parts, std::string_view separator);

inline bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
inline bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// printf "%g": 38.0 -> "38", 0.5 -> "0.5", 1e-05 -> "1e-05".
std::string format_g(double value);

// Whole number with comma thousands separators: 2081 -> "2,081", -1234567 -> "-1,234,567".
std::string with_thousands(long long value);

// The market number formats. Each rounds the exact stored value to nearest, ties to even (what
// printf does with an exact binary value), and groups the whole part with commas.
// G4: 4 significant digits, trailing zeros dropped, exponent below 0.0001 or from 10,000 up
//     (0.12345 -> "0.1235", 1234 -> "1,234", 12345 -> "1.235e+04").
std::string format_g4(double value);
// S4: G4 with the sign always shown ("+0.1235", "-2.5").
std::string format_s4(double value);
// P1: fixed, one decimal, sign always shown ("+12.3").
std::string format_p1(double value);
// F0: fixed, no decimals, grouped ("1,235").
std::string format_f0(double value);
// F2: fixed, two decimals, grouped ("1,234.50").
std::string format_f2(double value);
// I: a whole number, grouped ("1,000").
inline std::string format_i(long long value) { return with_thousands(value); }

}  // namespace halvorn
