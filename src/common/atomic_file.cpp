#include "common/atomic_file.h"

#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>

#include "common/durable_file.h"

namespace halvorn {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TEMPORARY_SUFFIX = ".halvorn-tmp";
constexpr std::size_t TEMPORARY_DIGITS = 16;
// A name is taken only by another save racing this one (or by something planted there): a few
// fresh names always find a free one.
constexpr int NAME_ATTEMPTS = 16;

std::uint64_t random_word() {
  // Each thread draws from its own generator; the counter keeps two generators that happen to
  // start alike from giving the same name.
  thread_local std::mt19937_64 generator{[] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }()};
  static std::atomic<std::uint64_t> counter{0};
  return generator() ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
}

fs::path temporary_beside(const fs::path& file) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::uint64_t word = random_word();
  std::string digits(TEMPORARY_DIGITS, '0');
  for (std::size_t i = 0; i < TEMPORARY_DIGITS; ++i, word >>= 4) digits[i] = HEX[word & 0xF];
  fs::path temporary = file;
  temporary += "." + digits + std::string(TEMPORARY_SUFFIX);
  return temporary;
}

}  // namespace

bool is_temporary_file_name(std::string_view name) {
  const std::size_t tail = 1 + TEMPORARY_DIGITS + TEMPORARY_SUFFIX.size();
  if (name.size() <= tail) return false;
  if (name.substr(name.size() - TEMPORARY_SUFFIX.size()) != TEMPORARY_SUFFIX) return false;
  const std::string_view digits = name.substr(name.size() - tail + 1, TEMPORARY_DIGITS);
  if (name[name.size() - tail] != '.') return false;
  for (char c : digits) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool replace_file_atomically(const fs::path& file, std::string_view text) {
  std::error_code error;
  for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
    const fs::path temporary = temporary_beside(file);
    const DurableWrite written = create_file_durably(temporary, text);
    if (written == DurableWrite::name_taken) continue;  // not ours: left alone
    if (written != DurableWrite::written) {
      if (written == DurableWrite::failed) fs::remove(temporary, error);
      return false;
    }
    if (!rename_replacing(temporary, file)) {
      fs::remove(temporary, error);
      return false;
    }
    return true;
  }
  return false;
}

int remove_leftover_temporary_files(const fs::path& folder) {
  int removed = 0;
  std::error_code error;
  fs::directory_iterator entry(folder, error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const fs::path& path = entry->path();
    // The name as UTF-8, so that a name outside the ANSI code page cannot stop the tidying.
    const std::u8string name = path.filename().u8string();
    if (!is_temporary_file_name({reinterpret_cast<const char*>(name.data()), name.size()})) {
      continue;
    }
    // symlink_status: a link is judged as the link, never by what it points to.
    std::error_code status_error;
    if (!fs::is_regular_file(fs::symlink_status(path, status_error)) || status_error) continue;
    if (fs::remove(path, status_error)) ++removed;
  }
  return removed;
}

}  // namespace halvorn
