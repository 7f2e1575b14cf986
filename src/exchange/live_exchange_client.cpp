#include "exchange/live_exchange_client.h"

#include <chrono>
#include <cmath>

#include "common/community_links.h"
#include "common/http_date.h"
#include "common/https_client.h"
#include "common/text.h"
#include "exchange/exchange_cache.h"
#include "exchange/json_fields.h"
#include "exchange/market_parse.h"

namespace halvorn {

// Defined here rather than in the header, so that code showing the links never meets two
// definitions of them; a constant, so a refresh still running at exit never reads a
// destroyed string.
const std::string_view USER_AGENT =
    sizeof(HALVORN_DISCORD_URL) == 1 ? std::string_view("Halvorn/0.5.4")
                                     : std::string_view("Halvorn/0.5.4 (+" HALVORN_DISCORD_URL ")");

namespace {

std::string host_of(const std::string& url) {
  auto parts = parse_url(url);
  return parts && !parts->host.empty() ? parts->host : url;
}

// Seconds until a Retry-After value (delta seconds or an HTTP date) allows another request.
std::optional<long long> retry_after_seconds(const std::string& value, double now) {
  std::string text = trim(value);
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
    if (text.size() > 12) return std::nullopt;
    return std::stoll(text);
  }
  const std::optional<long long> at = parse_http_date(text);
  if (!at) return std::nullopt;
  return static_cast<long long>(std::max(0.0, std::ceil(static_cast<double>(*at) - now)));
}

// Lenient reads of the cache object's members: a damaged member is its default.
std::string cached_text(const ExchangeJson& cache, const char* key) {
  const ExchangeJson* value = json_member(cache, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

double cached_number(const ExchangeJson& cache, const char* key) {
  auto number = read_json_number(json_member(cache, key));
  return number && std::isfinite(*number) ? *number : 0.0;
}

long long cached_hour(const ExchangeJson& cache) {
  double hour = cached_number(cache, "history_hour");
  return std::fabs(hour) < 1e15 ? static_cast<long long>(hour) : 0;
}

const ExchangeJson* cached_history(const ExchangeJson& cache) {
  return json_member(cache, "history_payload");
}

std::string cached_league(const ExchangeJson& cache, const std::string& league) {
  std::string stored = cached_text(cache, "league");
  if (!stored.empty()) return stored;
  return league.empty() ? "Cached" : league;
}

}  // namespace


long long history_hour_for(double now) {
  return static_cast<long long>(std::floor(now / 3600.0)) * 3600 - 7200;
}

LiveExchangeClient::LiveExchangeClient(std::filesystem::path cache_file,
                                       long long minimum_refresh_seconds,
                                       LiveExchangeEndpoints endpoints)
    : cache_file_(std::move(cache_file)),
      minimum_refresh_seconds_(minimum_refresh_seconds),
      endpoints_(std::move(endpoints)) {}

double LiveExchangeClient::now() const {
  if (endpoints_.clock) return endpoints_.clock();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

ExchangeJson LiveExchangeClient::request_json(const std::string& url) const {
  HttpsClientOptions options;
  options.ca_file = endpoints_.ca_file;
  options.user_agent = std::string(USER_AGENT);
  HttpsClient client(options);
  HttpsRequest request;
  request.url = url;
  request.headers = {{"Accept", "application/json"}};
  request.timeout = std::chrono::seconds(REQUEST_TIMEOUT_SECONDS);
  request.max_body_bytes = MAX_ANSWER_BYTES;
  HttpsResult result = client.get(request);
  if (!result.ok()) throw ExchangeNetworkError(result.error);
  const HttpsResponse& response = *result.response;
  const std::string host = host_of(url);
  if (response.status == 429) {
    std::string text = "rate limited by " + host;
    if (auto header = response.header("Retry-After")) {
      if (auto seconds = retry_after_seconds(*header, now())) {
        text += ", retry after " + std::to_string(*seconds) + " s";
      }
    }
    throw ExchangeNetworkError(text);
  }
  std::string status_error = https_status_error(response);
  if (!status_error.empty()) throw ExchangeNetworkError(status_error + " from " + host);
  if (response.body_cut) {
    throw ExchangeNetworkError("the answer from " + host + " is larger than " +
                               with_thousands(static_cast<long long>(MAX_ANSWER_BYTES)) + " bytes");
  }
  if (!is_valid_utf8(response.body)) {
    throw ExchangeNetworkError("the answer from " + host + " is not UTF-8 text");
  }
  ExchangeJson parsed = ExchangeJson::parse(response.body, nullptr, false);
  if (parsed.is_discarded()) {
    throw ExchangeNetworkError("the answer from " + host + " is not a JSON document");
  }
  return parsed;
}

std::optional<ExchangeJson> LiveExchangeClient::read_cache() const {
  return read_exchange_cache(cache_file_);
}

void LiveExchangeClient::write_cache(const ExchangeJson& document) const {
  write_exchange_cache(cache_file_, document);
}

std::string LiveExchangeClient::resolve_league() const {
  ExchangeJson answer = request_json(endpoints_.api_root + "/leagues");
  const ExchangeJson* leagues = &answer;
  if (answer.is_object()) leagues = json_member(answer, "value");
  if (!leagues || !leagues->is_array() || leagues->empty()) {
    throw ExchangeDataError("the leagues answer lists no league");
  }
  std::string league = json_text(json_member((*leagues)[0], "id"), "the league id");
  if (league.empty()) throw ExchangeDataError("the leagues answer lists no league");
  return league;
}

LiveMarket LiveExchangeClient::fetch(const std::string& league, const std::string& requested,
                                     bool force, const ExchangeProgress& progress) const {
  const std::string category =
      is_exchange_category(requested) ? requested : std::string(ALL_CATEGORIES);
  std::optional<ExchangeJson> cache = read_cache();
  const double now = this->now();

  if (cache && !force && cached_text(*cache, "key") == league + "|" + category) {
    // A time stamp ahead of the clock is no proof of freshness.
    double age = now - cached_number(*cache, "fetched_at");
    if (age >= 0 && age < static_cast<double>(minimum_refresh_seconds_)) {
      try {
        return parse_market(cached_league(*cache, league), category,
                             json_object(json_member(*cache, "payload"), "the cached payload"),
                             cached_number(*cache, "fetched_at"), true, cached_history(*cache),
                             cached_hour(*cache));
      } catch (const std::exception&) {
        cache.reset();  // a damaged cache counts as none
      }
    }
  }

  try {
    const std::string resolved = league.empty() ? resolve_league() : league;
    std::vector<std::string> types;
    if (category == ALL_CATEGORIES) {
      types.assign(EXCHANGE_CATEGORIES.begin() + 1, EXCHANGE_CATEGORIES.end());
    } else {
      types.push_back(category);
    }
    const int total = static_cast<int>(types.size());
    if (progress) progress(0, total);
    std::vector<ExchangeJson> payloads;
    for (const auto& type : types) {
      payloads.push_back(request_json(endpoints_.api_root + "/exchange/current/overview?" +
                                       form_encode({{"league", resolved}, {"type", type}})));
      if (progress) progress(static_cast<int>(payloads.size()), total);
    }
    ExchangeJson merged = merge_overviews(payloads);

    long long hour = history_hour_for(now);
    ExchangeJson history;  // null: no history
    try {
      ExchangeJson answer = request_json(endpoints_.history_root + "/" + std::to_string(hour));
      if (!answer.is_object()) throw ExchangeDataError("the history answer is not an object");
      history = std::move(answer);
    } catch (const std::exception&) {
      if (cache) {
        const ExchangeJson* stored = cached_history(*cache);
        history = stored ? *stored : ExchangeJson();
        hour = cached_hour(*cache);
      }
    }

    ExchangeJson document = ExchangeJson::object();
    document["key"] = resolved + "|" + category;
    document["league"] = resolved;
    document["fetched_at"] = now;
    document["payload"] = merged;
    document["history_hour"] = hour;
    document["history_payload"] = history;
    // Parsed before it is written, so an overview that gives no market never replaces a
    // cache that does.
    LiveMarket market = parse_market(resolved, category, merged, now, false, &history, hour);
    write_cache(document);
    return market;
  } catch (const std::exception&) {
    const ExchangeJson* payload = cache ? json_member(*cache, "payload") : nullptr;
    if (payload && payload->is_object() && !payload->empty()) {
      try {
        return parse_market(cached_league(*cache, league), category, *payload,
                             cached_number(*cache, "fetched_at"), true, cached_history(*cache),
                             cached_hour(*cache));
      } catch (const std::exception&) {
        // The cached payload is damaged too: the network's error is the one to report.
      }
    }
    throw;
  }
}

}  // namespace halvorn
