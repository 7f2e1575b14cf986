#include <windows.h>

#include <string>

#include "common/durable_file.h"

namespace halvorn {

namespace {

// Writes the whole text in chunks WriteFile takes, then waits until it is on disk.
bool write_all_and_flush(HANDLE out, std::string_view text) {
  bool ok = true;
  const char* data = text.data();
  std::size_t left = text.size();
  while (ok && left > 0) {
    const DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
    DWORD written = 0;
    ok = WriteFile(out, data, chunk, &written, nullptr) != 0 && written > 0;
    data += written;
    left -= written;
  }
  return ok && FlushFileBuffers(out) != 0;
}

}  // namespace

DurableWrite create_file_durably(const std::filesystem::path& file, std::string_view text) {
  // CREATE_NEW fails on any existing entry of that name, a link included; with
  // FILE_FLAG_OPEN_REPARSE_POINT a link is never followed. The wide path: a folder name outside
  // the ANSI code page must still work.
  HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A folder under the name answers "access denied" to CREATE_NEW.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
        attributes != INVALID_FILE_ATTRIBUTES) {
      return DurableWrite::name_taken;
    }
    return DurableWrite::not_opened;
  }
  bool ok = write_all_and_flush(out, text);
  ok = CloseHandle(out) != 0 && ok;
  return ok ? DurableWrite::written : DurableWrite::failed;
}

bool append_durably(const std::filesystem::path& file, std::string_view text, std::string& error) {
  // FILE_APPEND_DATA alone: every write goes to the end, nothing before it can be rewritten.
  HANDLE out = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    error = "Windows error " + std::to_string(GetLastError());
    return false;
  }
  bool ok = write_all_and_flush(out, text);
  if (!ok) error = "Windows error " + std::to_string(GetLastError());
  CloseHandle(out);
  return ok;
}

bool rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Replaces an existing file in one step, like rename() on POSIX.
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

RenameOutcome rename_without_replacing(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
  // Without MOVEFILE_REPLACE_EXISTING an existing `to` makes the move fail and stay undone.
  if (MoveFileExW(from.c_str(), to.c_str(), 0) != 0) return RenameOutcome::renamed;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return RenameOutcome::name_taken;
  return RenameOutcome::failed;
}

}  // namespace halvorn
