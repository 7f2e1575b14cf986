#include "common/text.h"

#include <utf8proc.h>

#include <cstdio>
#include <cstdlib>

namespace halvorn {

namespace {

// Decodes one code point at text[i]; returns its length in bytes, 0 when malformed.
size_t decode(std::string_view text, size_t i, char32_t& out) {
  utf8proc_int32_t cp = 0;
  auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                            static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
  if (n <= 0) return 0;
  out = static_cast<char32_t>(cp);
  return static_cast<size_t>(n);
}

bool is_space_cp(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x1C: case 0x1D: case 0x1E: case 0x1F: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Length of the line break starting at text[i], 0 when there is none.
size_t line_break_at(std::string_view text, size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  if (c == '\r') return (i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
  if (c == '\n' || c == 0x0B || c == 0x0C || c == 0x1C || c == 0x1D || c == 0x1E) return 1;
  if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) return 2;
  if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80) {
    unsigned char d = static_cast<unsigned char>(text[i + 2]);
    if (d == 0xA8 || d == 0xA9) return 3;
  }
  return 0;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp;
    size_t n = decode(text, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string fold(std::string_view text) {
  // ASCII is lowered in place and only other characters go through full case folding, which
  // keeps item texts (ASCII with a few dashes) cheap.
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a')
                                               : static_cast<char>(byte));
      ++i;
      continue;
    }
    char32_t cp = 0;
    size_t n = decode(text, i, cp);
    if (n == 0) {
      out.push_back(static_cast<char>(byte));  // a malformed byte stays as it is
      ++i;
      continue;
    }
    utf8proc_int32_t buffer[8];
    int last_boundclass = 0;
    auto count = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(cp), buffer, 8,
                                         UTF8PROC_CASEFOLD, &last_boundclass);
    if (count <= 0) {
      out.append(text.substr(i, n));
    } else {
      for (utf8proc_ssize_t k = 0; k < count; ++k) {
        utf8proc_uint8_t bytes[4];
        auto len = utf8proc_encode_char(buffer[k], bytes);
        out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(len));
      }
    }
    i += n;
  }
  return out;
}

std::string_view trim_view(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    char32_t cp;
    size_t n = decode(text, begin, cp);
    if (n == 0 || !is_space_cp(cp)) break;
    begin += n;
  }
  size_t end = text.size();
  while (end > begin) {
    // Step back to the start of the last code point.
    size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    char32_t cp;
    size_t n = decode(text, start, cp);
    if (n == 0 || start + n != end || !is_space_cp(cp)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

std::string trim(std::string_view text) { return std::string(trim_view(text)); }

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t n = line_break_at(text, i);
    if (n == 0) {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    i += n;
    start = i;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> split_words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  size_t word_start = std::string_view::npos;
  while (i < text.size()) {
    char32_t cp = 0;
    size_t n = decode(text, i, cp);
    bool space = n != 0 && is_space_cp(cp);
    if (n == 0) n = 1;
    if (space) {
      if (word_start != std::string_view::npos) {
        words.push_back(text.substr(word_start, i - word_start));
        word_start = std::string_view::npos;
      }
    } else if (word_start == std::string_view::npos) {
      word_start = i;
    }
    i += n;
  }
  if (word_start != std::string_view::npos) words.push_back(text.substr(word_start));
  return words;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.append(separator);
    out.append(parts[i]);
  }
  return out;
}

std::string format_g(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

namespace {

std::string printf_text(const char* format, int precision, double value) {
  char buffer[512];  // "%.2f" of the largest double has 309 digits before the point
  std::snprintf(buffer, sizeof buffer, format, precision, value);
  return buffer;
}

// Inserts commas into the leading run of digits (after an optional sign); "inf" and "nan" and
// the exponent of "1.235e+04" are left alone.
std::string group_whole_part(std::string text) {
  size_t start = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  size_t end = start;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  for (size_t i = end; i > start + 3; i -= 3) text.insert(i - 3, 1, ',');
  return text;
}

}  // namespace

std::string format_g4(double value) { return group_whole_part(printf_text("%.*g", 4, value)); }
std::string format_s4(double value) { return group_whole_part(printf_text("%+.*g", 4, value)); }
std::string format_p1(double value) { return printf_text("%+.*f", 1, value); }
std::string format_f0(double value) { return group_whole_part(printf_text("%.*f", 0, value)); }
std::string format_f2(double value) { return group_whole_part(printf_text("%.*f", 2, value)); }

std::string with_thousands(long long value) {
  bool negative = value < 0;
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (count && count % 3 == 0) out.push_back(',');
    out.push_back(*it);
    ++count;
  }
  if (negative) out.push_back('-');
  return std::string(out.rbegin(), out.rend());
}

}  // namespace halvorn
