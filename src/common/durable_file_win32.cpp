#include <io.h>
#include <windows.h>

#include <cstdio>

#include "common/durable_file.h"

namespace halvorn {

DurableWrite write_file_durably(const std::filesystem::path& file, std::string_view text) {
  // The wide path: a folder name outside the ANSI code page must still work.
  std::FILE* out = _wfopen(file.c_str(), L"wb");
  if (!out) return DurableWrite::not_opened;
  bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  ok = std::fflush(out) == 0 && ok;
  ok = ok && _commit(_fileno(out)) == 0;
  ok = std::fclose(out) == 0 && ok;
  return ok ? DurableWrite::written : DurableWrite::failed;
}

bool rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Replaces an existing file in one step, like rename() on POSIX.
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace halvorn
