#include "exchange/exchange_cache.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "common/text.h"

namespace halvorn {

namespace {

std::mutex& cache_write_mutex() {
  static std::mutex mutex;
  return mutex;
}

// Drawn once per process, so two programs writing the same cache never share a temporary file.
const std::string& process_tag() {
  static const std::string tag = std::to_string(std::random_device{}());
  return tag;
}

}  // namespace

std::optional<ExchangeJson> read_exchange_cache(const std::filesystem::path& file) {
  std::error_code error;
  auto size = std::filesystem::file_size(file, error);
  if (error || size > MAX_EXCHANGE_CACHE_BYTES) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || !is_valid_utf8(bytes)) return std::nullopt;
  ExchangeJson parsed = ExchangeJson::parse(bytes, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

void write_exchange_cache(const std::filesystem::path& file, const ExchangeJson& document) {
  // Text from the network is valid UTF-8 once parsed; replacing keeps a dump from throwing
  // on anything else.
  const std::string text = document.dump(-1, ' ', false, ExchangeJson::error_handler_t::replace);
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temporary = file;
  temporary += ".tmp-" + process_tag() + "-" + std::to_string(counter++);

  std::lock_guard<std::mutex> lock(cache_write_mutex());
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error)
    throw std::runtime_error("cannot create the cache folder " + file.parent_path().string() +
                             ": " + error.message());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, error);
      throw std::runtime_error("cannot write the cache file " + file.string());
    }
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw std::runtime_error("cannot replace the cache file " + file.string() + ": " +
                             error.message());
  }
}

}  // namespace halvorn
