// The market's cache file: bytes as the file on disk, read as the client reads it, then the
// client's fetch with no network (an address it refuses at once), so the market comes from the
// cache or the fetch fails with an error. A damaged cache must count as none, never crash or
// throw anything but the client's errors.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "exchange/exchange_cache.h"
#include "exchange/live_exchange_client.h"

namespace {

const std::filesystem::path& cache_file() {
  static const std::filesystem::path file = [] {
    auto folder = std::filesystem::temp_directory_path() /
                  ("halvorn-fuzz-cache-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / "exchange_cache.json";
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(cache_file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto cache = halvorn::read_exchange_cache(cache_file());
  if (cache && !cache->is_object()) __builtin_trap();

  halvorn::LiveExchangeEndpoints endpoints;
  endpoints.api_root = "http://127.0.0.1:1/refused";  // not https: refused before any request
  endpoints.history_root = "http://127.0.0.1:1/refused";
  endpoints.clock = [] { return 1.7e9; };
  halvorn::LiveExchangeClient client(cache_file(), 900, endpoints);
  for (const char* league : {"", "Standard"}) {
    try {
      halvorn::LiveMarket market = client.fetch(league, "All Categories");
      if (!market.cached) __builtin_trap();  // there is no network to have given it
    } catch (const halvorn::ExchangeNetworkError&) {
    } catch (const halvorn::ExchangeDataError&) {
    }
  }
  return 0;
}
