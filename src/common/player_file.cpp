#include "common/player_file.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "common/durable_file.h"

namespace halvorn {

namespace fs = std::filesystem;

namespace {

constexpr int MOVE_ATTEMPTS = 100;

std::string two_digits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

std::string path_text(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path path_from_text(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

PlayerFileContent read_player_file(const fs::path& file, std::uintmax_t max_bytes) {
  PlayerFileContent content;
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(fs::symlink_status(file, error))) return content;  // missing
  content.state = PlayerFileState::unreadable;
  if (fs::is_directory(status)) {
    content.problem = "it is a folder, not a file";
    return content;
  }
  if (!fs::exists(status)) {
    content.problem = "it is a link to nothing";
    return content;
  }
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const int cause = errno;
    content.problem = "it cannot be opened";
    if (cause != 0) content.problem += " (" + std::generic_category().message(cause) + ")";
    return content;
  }
  const std::uintmax_t size = fs::is_regular_file(status) ? fs::file_size(file, error) : 0;
  if (!error && size > max_bytes) {
    content.problem = "it is too large (" + std::to_string(size) + " bytes)";
    return content;
  }
  content.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    content.bytes.clear();
    content.problem = "reading it failed (a disk or file system fault)";
    return content;
  }
  content.state = PlayerFileState::read;
  return content;
}

LocalMinute local_minute(std::chrono::system_clock::time_point when) {
  // std::localtime shares one buffer; the lock keeps two callers from mixing theirs.
  static std::mutex lock;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::lock_guard hold(lock);
  const std::tm* local = std::localtime(&seconds);
  if (!local) return {};
  return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min};
}

fs::path moved_aside_name(const fs::path& file, const LocalMinute& when, int attempt) {
  std::string stamp = std::to_string(when.year) + "-" + two_digits(when.month) + "-" +
                      two_digits(when.day) + "-" + two_digits(when.hour) + two_digits(when.minute);
  if (attempt > 1) stamp += "-" + std::to_string(attempt);
  fs::path name = file.stem();
  name += ".unreadable-" + stamp;
  name += file.extension();
  return file.parent_path() / name;
}

MovedAside move_aside(const fs::path& file, const LocalMinute& when) {
  MovedAside result;
  for (int attempt = 1; attempt <= MOVE_ATTEMPTS; ++attempt) {
    const fs::path to = moved_aside_name(file, when, attempt);
    errno = 0;
    switch (rename_without_replacing(file, to)) {
      case RenameOutcome::renamed:
        result.moved = true;
        result.to = to;
        return result;
      case RenameOutcome::name_taken:
        continue;
      case RenameOutcome::failed:
        result.error = errno != 0 ? std::generic_category().message(errno) : "the rename failed";
        return result;
    }
  }
  result.error = "every name for it is taken";
  return result;
}

}  // namespace halvorn
