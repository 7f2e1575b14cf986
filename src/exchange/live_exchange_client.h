#pragma once
// The Currency Exchange market: current reference values from the economy API (one overview
// per category), the completed trade ranges of one past hour from the official exchange
// history, and a one-document cache file that answers repeated refreshes within the freshness
// window and stands in when the network fails. Runs on the market refresh worker; a client
// may be used by several threads at once.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/form_encoding.h"

#include "exchange/live_market.h"

namespace halvorn {

// Where the client goes: the real services unless a test names a loopback server.
struct LiveExchangeEndpoints {
  std::string api_root{API_ROOT};
  std::string history_root{OFFICIAL_HISTORY_ROOT};
  std::string ca_file;  // PEM roots; empty: the system's
  // Current Unix time in seconds, with fraction.
  std::function<double()> clock;
};

// Endpoints on a closed loopback port: every request fails at once and nothing goes online
// (the practice demo and the tests).
inline LiveExchangeEndpoints closed_exchange_endpoints() {
  LiveExchangeEndpoints endpoints;
  endpoints.api_root = "https://127.0.0.1:1/poe2/api/economy";
  endpoints.history_root = "https://127.0.0.1:1/api/currency-exchange/poe2";
  return endpoints;
}

// A failed request: no answer, an HTTP error status, or an answer that is not a JSON document.
struct ExchangeNetworkError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reports overview requests done of those a refresh makes (3 of 14).
using ExchangeProgress = std::function<void(int done, int total)>;

inline constexpr int REQUEST_TIMEOUT_SECONDS = 20;
// Far above any real overview or history hour; a longer answer is refused, not cut.
inline constexpr std::size_t MAX_ANSWER_BYTES = 64u * 1024 * 1024;


// Start of the hour two hours before the current UTC hour began (14:35 gives 12:00).
long long history_hour_for(double now);

class LiveExchangeClient {
 public:
  explicit LiveExchangeClient(std::filesystem::path cache_file,
                              long long minimum_refresh_seconds = 900,
                              LiveExchangeEndpoints endpoints = {});

  // The market of one league (empty: the economy API's current league) and category, from the
  // cache while it is fresh, else from the network, else from the cache whatever its age.
  // Throws the network's error when neither gives a market.
  LiveMarket fetch(const std::string& league = "", const std::string& category = "All Categories",
                   bool force = false, const ExchangeProgress& progress = {}) const;

  // One GET of a JSON document; throws ExchangeNetworkError with a readable text.
  ExchangeJson request_json(const std::string& url) const;
  std::optional<ExchangeJson> read_cache() const;
  void write_cache(const ExchangeJson& document) const;

  const std::filesystem::path& cache_file() const { return cache_file_; }
  long long minimum_refresh_seconds() const { return minimum_refresh_seconds_; }

 private:
  double now() const;
  std::string resolve_league() const;

  std::filesystem::path cache_file_;
  long long minimum_refresh_seconds_;
  LiveExchangeEndpoints endpoints_;
};

}  // namespace halvorn
