#include "crafting_engine/range_tokens.h"

#include <cctype>
#include <cstdlib>

namespace halvorn {
namespace {

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

double to_number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

bool reads_as_reduction(std::string_view text, std::size_t after) {
  std::string_view rest = text.substr(after);
  if (!rest.empty() && rest.front() == '%') rest.remove_prefix(1);
  return rest.substr(0, 8) == " reduced" || rest.substr(0, 5) == " less";
}

}  // namespace

// "[Tag|Shown]" -> "Shown", "[Shown]" -> "Shown".
std::string without_links(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '[') {
      out += text[i];
      continue;
    }
    const std::size_t close = text.find(']', i);
    if (close == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    std::string_view inner = text.substr(i + 1, close - i - 1);
    const std::size_t bar = inner.find('|');
    out.append(bar == std::string_view::npos ? inner : inner.substr(bar + 1));
    i = close;
  }
  return out;
}

namespace {
bool is_number_char(char c) { return is_digit(c) || c == '.'; }
}  // namespace

std::size_t number_length(std::string_view text, std::size_t position) {
  std::size_t i = position;
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t digits_start = i;
  while (i < text.size() && is_digit(text[i])) ++i;
  if (i == digits_start) return 0;
  if (i + 1 < text.size() && text[i] == '.' && is_digit(text[i + 1])) {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i;
  }
  return i - position;
}

std::vector<RangeToken> scan_ranges(std::string_view text) {
  std::vector<RangeToken> tokens;
  for (std::size_t open = text.find('('); open != std::string_view::npos;
       open = text.find('(', open + 1)) {
    const std::size_t low_length = number_length(text, open + 1);
    if (low_length == 0) continue;
    const std::size_t dash = open + 1 + low_length;
    if (dash >= text.size() || text[dash] != '-') continue;
    const std::size_t high_length = number_length(text, dash + 1);
    if (high_length == 0) continue;
    const std::size_t close = dash + 1 + high_length;
    if (close >= text.size() || text[close] != ')') continue;
    RangeToken token;
    token.position = open;
    token.length = close - open + 1;
    token.low_text = std::string(text.substr(open + 1, low_length));
    token.high_text = std::string(text.substr(dash + 1, high_length));
    token.low = to_number(token.low_text);
    token.high = to_number(token.high_text);
    tokens.push_back(std::move(token));
    open = close;
  }
  return tokens;
}

std::string game_display_template(std::string_view export_text) {
  const std::string text = without_links(export_text);
  std::string out;
  std::size_t cursor = 0;
  for (const RangeToken& token : scan_ranges(text)) {
    out.append(text, cursor, token.position - cursor);
    const bool reverse =
        reads_as_reduction(text, token.position + token.length) && token.low < token.high;
    out += "(" + (reverse ? token.high_text : token.low_text) + "-" +
           (reverse ? token.low_text : token.high_text) + ")";
    cursor = token.position + token.length;
  }
  out.append(text, cursor);
  return out;
}

std::string ascending_ranges(std::string_view text) {
  std::string out;
  std::size_t cursor = 0;
  for (const RangeToken& token : scan_ranges(text)) {
    out.append(text.substr(cursor, token.position - cursor));
    const bool reverse = token.low > token.high;
    out += "(" + (reverse ? token.high_text : token.low_text) + "-" +
           (reverse ? token.low_text : token.high_text) + ")";
    cursor = token.position + token.length;
  }
  out.append(text.substr(cursor));
  return out;
}

std::string wording_shape(std::string_view text) {
  std::string ranged;
  std::size_t cursor = 0;
  for (const RangeToken& token : scan_ranges(text)) {
    ranged.append(text.substr(cursor, token.position - cursor));
    ranged += '#';
    cursor = token.position + token.length;
  }
  ranged.append(text.substr(cursor));
  std::string out;
  for (std::size_t i = 0; i < ranged.size();) {
    const bool starts_number = is_digit(ranged[i]) && (i == 0 || !is_number_char(ranged[i - 1]));
    if (starts_number) {
      std::size_t length = number_length(ranged, i);
      if (!out.empty() && out.back() == '-') out.pop_back();  // a sign belongs to the number
      out += '#';
      i += length;
    } else {
      out += ranged[i++];
    }
  }
  return out;
}

std::vector<WordingNumber> wording_numbers(std::string_view text) {
  std::vector<WordingNumber> out;
  const auto tokens = scan_ranges(text);
  std::size_t next_token = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (next_token < tokens.size() && tokens[next_token].position == i) {
      const RangeToken& token = tokens[next_token++];
      out.push_back(
          {token.low, true, std::min(token.low, token.high), std::max(token.low, token.high)});
      i += token.length;
      continue;
    }
    const bool sign = text[i] == '-' && i + 1 < text.size() && is_digit(text[i + 1]) &&
                      (i == 0 || !is_number_char(text[i - 1]));
    if ((is_digit(text[i]) && (i == 0 || !is_number_char(text[i - 1]))) || sign) {
      const std::size_t length = number_length(text, i);
      const double value = std::strtod(std::string(text.substr(i, length)).c_str(), nullptr);
      out.push_back({value, false, value, value});
      i += length;
      continue;
    }
    ++i;
  }
  return out;
}

DisplayedLine split_displayed_line(std::string_view line) {
  DisplayedLine out;
  std::size_t cursor = 0;
  for (const RangeToken& token : scan_ranges(line)) {
    // The rolled value is written right before the range: "+90(85-99)", "-6(-8--6)".
    std::size_t start = token.position;
    while (start > cursor && is_number_char(line[start - 1])) --start;
    if (start > cursor && line[start - 1] == '-' &&
        (start - 1 == cursor || !is_number_char(line[start - 2]))) {
      --start;
    }
    double value = token.low;
    if (start < token.position && number_length(line, start) == token.position - start) {
      value = std::strtod(std::string(line.substr(start, token.position - start)).c_str(), nullptr);
    } else {
      start = token.position;
    }
    out.text_template.append(line.substr(cursor, start - cursor));
    out.text_template.append(line.substr(token.position, token.length));
    out.values.push_back(value);
    cursor = token.position + token.length;
  }
  out.text_template.append(line.substr(cursor));
  return out;
}

}  // namespace halvorn
