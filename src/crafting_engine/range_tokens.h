#pragma once
// The numeric ranges of a modifier wording: "(85-99)", "(4.41-5)", "(-8--6)", "(50-46)".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

struct RangeToken {
  std::size_t position = 0;  // of the opening parenthesis
  std::size_t length = 0;    // up to and including the closing parenthesis
  std::string low_text;      // first bound as written
  std::string high_text;     // second bound as written (may be below the first)
  double low = 0;
  double high = 0;
};

// Every "(a-b)" of the text whose bounds are both numbers, in order.
std::vector<RangeToken> scan_ranges(std::string_view text);

// A number written at `text[position]` ("-6", "7.59"); its length, or 0 when there is none.
std::size_t number_length(std::string_view text, std::size_t position);

// An export wording as the game shows its ranges: "reduced" and "less" wordings get their range
// the other way round ("(46-50)% reduced" -> "(50-46)% reduced"), as the underlying stat is
// negative. Link markup ("[Rarity|Rarity of Items]") keeps its shown text.
std::string game_display_template(std::string_view export_text);

// The wording with link markup replaced by its shown text.
std::string without_links(std::string_view text);

// The wording with every range written low to high, for comparing with the export.
std::string ascending_ranges(std::string_view text);

// The wording with every range and every number replaced by "#" ("+# to maximum Life").
std::string wording_shape(std::string_view text);

// The numbers of a wording in order; ranges count as their two bounds unless `ranges_as_one`,
// in which case a range counts once (its low bound) and `is_range` tells them apart.
struct WordingNumber {
  double value = 0;
  bool is_range = false;
  double low = 0;
  double high = 0;
};
std::vector<WordingNumber> wording_numbers(std::string_view text);

// An advanced stat line ("+90(85-99) to maximum Life") split into its template
// ("+(85-99) to maximum Life") and the rolled values, one per range.
struct DisplayedLine {
  std::string text_template;
  std::vector<double> values;
};
DisplayedLine split_displayed_line(std::string_view line);

}  // namespace halvorn
