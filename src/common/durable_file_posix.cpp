#include <unistd.h>

#include <cstdio>

#include "common/durable_file.h"

namespace halvorn {

DurableWrite write_file_durably(const std::filesystem::path& file, std::string_view text) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return DurableWrite::not_opened;
  bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  ok = std::fflush(out) == 0 && ok;
  ok = ok && ::fsync(fileno(out)) == 0;
  ok = std::fclose(out) == 0 && ok;
  return ok ? DurableWrite::written : DurableWrite::failed;
}

bool rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // rename() replaces an existing file in one step.
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return !error;
}

}  // namespace halvorn
