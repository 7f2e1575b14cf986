#pragma once
// Modifier patterns: the wording of the game and the modifier export with "#" (or a range such
// as "(3-5)") where a number varies, turned into case-insensitive regular expressions.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

namespace halvorn {

// The export's link markup resolved ("[Spell|Spells]" -> "Spells", "[Life]" -> "Life"), line
// breaks and whitespace runs made single spaces, trimmed.
std::string clean_modifier_text(std::string_view text);

// The expression text modifier_regex compiles (for tools and tests).
std::string modifier_pattern(std::string_view text, bool capture_values = false);

// The compiled case-insensitive, unanchored expression of a pattern: "#" and numeric ranges
// match a signed number with an optional "." or "," decimal part (captured when
// `capture_values`), every space matches a whitespace run, everything else matches itself.
// Never fails and never returns null; compiled expressions are cached by (text, capture flag),
// safe to call from any thread. A pattern that is not UTF-8 gives an expression that never
// matches.
std::shared_ptr<const re2::RE2> modifier_regex(std::string_view text, bool capture_values = false);

// The same expression compiled afresh, shared with no one: a thread that matches many texts
// with it keeps its own, since the threads sharing one expression take turns on its lock.
std::shared_ptr<const re2::RE2> unshared_modifier_regex(std::string_view text,
                                                        bool capture_values = false);

// An item text made one line for matching: line breaks and whitespace runs become single
// spaces, and the roll range an advanced copy prints after a rolled value is removed
// ("+45(40-49) to maximum Life" -> "+45 to maximum Life", "-6(-8--6)%" -> "-6%"); a range not
// directly after a digit ("Diamond(Amethyst-Topaz)") stays.
std::string compact_for_matching(std::string_view text);

// Only the roll range removal of compact_for_matching.
std::string remove_roll_ranges(std::string_view text);
// remove_roll_ranges of `text`, added to the end of `out`.
void append_without_roll_ranges(std::string& out, std::string_view text);

// Every number in a text as the number pattern reads it, comma decimals read as points
// ("12,5" -> 12.5, "1,000" -> 1).
std::vector<double> numbers_in(std::string_view text);

// One number as the number pattern matched it ("+45" -> 45, "12,5" -> 12.5); 0 when unreadable.
double read_matched_number(std::string_view text);

}  // namespace halvorn
