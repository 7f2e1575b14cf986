#include "settings/unreadable_file.h"

#include <cctype>
#include <cstddef>
#include <utility>

namespace halvorn {

namespace fs = std::filesystem;

namespace {

// Where the first byte that is no part of a UTF-8 character lies, or npos.
std::size_t first_bad_utf8_byte(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned lowest = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2;
      lowest = 0x80;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3;
      lowest = 0x800;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4;
      lowest = 0x10000;
    } else {
      return i;
    }
    if (i + length > text.size()) return i;
    unsigned code = byte & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
    if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return i;
    i += length;
  }
  return std::string_view::npos;
}

std::string line_and_byte(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", byte " + std::to_string(offset - line_start + 1);
}

}  // namespace

namespace {

// Parses `bytes` into `out`; what is wrong with them, or empty.
std::string parse_json(std::string_view bytes, nlohmann::ordered_json& out) {
  if (bytes.empty()) return "the file is empty";
  if (const std::size_t bad = first_bad_utf8_byte(bytes); bad != std::string_view::npos) {
    return "it is not UTF-8 text (the first byte that is not is at " + line_and_byte(bytes, bad) +
           ")";
  }
  try {
    out = nlohmann::ordered_json::parse(bytes);
  } catch (const nlohmann::json::parse_error& error) {
    // The library says "[json.exception.parse_error.101] parse error at line 3, column 1:
    // syntax error while parsing ..."; the part from "line" on is what the player needs.
    const std::string text = error.what();
    const std::size_t at = text.find("at line ");
    return "JSON error " + (at == std::string::npos ? text : text.substr(at));
  } catch (const nlohmann::json::exception& error) {
    return std::string("JSON error: ") + error.what();
  }
  return "";
}

}  // namespace

std::string json_text_problem(std::string_view bytes) {
  nlohmann::ordered_json unused;
  return parse_json(bytes, unused);
}

PlayerJson read_player_json(const fs::path& file) {
  PlayerJson result;
  PlayerFileContent content = read_player_file(file);
  result.state = content.state;
  if (content.state == PlayerFileState::missing) return result;
  if (content.state == PlayerFileState::unreadable) {
    result.problem = std::move(content.problem);
    return result;
  }
  result.problem = parse_json(content.bytes, result.json);
  if (!result.problem.empty()) result.state = PlayerFileState::unreadable;
  return result;
}

UnreadableFile keep_unreadable_file(const fs::path& file, std::string problem,
                                    std::chrono::system_clock::time_point now) {
  UnreadableFile found;
  found.file = file;
  found.problem = std::move(problem);
  found.moved = move_aside(file, local_minute(now));
  return found;
}

std::string unreadable_file_message(std::string_view what, const UnreadableFile& found,
                                    std::string_view moved_then, std::string_view stays_then) {
  std::string problem = found.problem;
  if (!problem.empty()) {
    problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
  }
  std::string text = std::string(what) + " could not be read:\n" + path_text(found.file) + "\n" +
                     problem + ".\n\n";
  if (found.moved.moved) {
    text += "It was kept, unchanged, as\n" + path_text(found.moved.to) + "\n\n" +
            std::string(moved_then);
  } else {
    text += "It could not be moved aside (" + found.moved.error + "), so it stays as it is.\n\n" +
            std::string(stays_then);
  }
  return text;
}

}  // namespace halvorn
