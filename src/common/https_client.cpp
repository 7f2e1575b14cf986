#include "common/https_client.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <variant>

#include "common/text.h"
#include "common/tls_roots.h"

namespace halvorn {

namespace {

void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw std::runtime_error("the HTTPS library could not be initialised");
    }
  });
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool same_ascii_caseless(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ascii_lower(a) == ascii_lower(b);
}

struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct CurlListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

std::optional<std::string> url_part(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* value = nullptr;
  if (curl_url_get(url, part, &value, flags) != CURLUE_OK || value == nullptr) return std::nullopt;
  std::string out(value);
  curl_free(value);
  return out;
}

// A redirect's Location resolved against the address that sent it.
std::optional<std::string> resolve_location(const std::string& base, const std::string& location) {
  CurlUrl url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  if (curl_url_set(url.get(), CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
      CURLUE_OK) {
    return std::nullopt;
  }
  return url_part(url.get(), CURLUPART_URL);
}

bool same_origin(const UrlParts& a, const UrlParts& b) {
  return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

// One hop's response as it arrives.
struct Transfer {
  std::size_t limit = 0;
  std::string body;
  bool cut = false;
  std::vector<std::pair<std::string, std::string>> headers;
};

size_t write_body(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (transfer->limit != 0 && transfer->body.size() + n > transfer->limit) {
    transfer->body.append(data, transfer->limit - transfer->body.size());
    transfer->cut = true;
    return 0;  // ends the transfer: the rest of the body is never read
  }
  transfer->body.append(data, n);
  return n;
}

size_t read_header(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (starts_with(line, "HTTP/")) {
    transfer->headers.clear();  // a new response starts (after an interim 1xx answer)
  } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    transfer->headers.emplace_back(std::string(line.substr(0, colon)),
                                   std::string(trim_view(line.substr(colon + 1))));
  }
  return n;
}

std::string media_type_of(const std::optional<std::string>& content_type) {
  if (!content_type) return {};
  std::string_view value(*content_type);
  value = value.substr(0, value.find(';'));
  return ascii_lower(trim_view(value));
}

std::string seconds_text(std::chrono::milliseconds timeout) {
  return format_g(static_cast<double>(timeout.count()) / 1000.0) + " s";
}

std::string error_text(CURLcode code, CURL* curl, const char* detail, const UrlParts& where,
                       std::chrono::milliseconds timeout) {
  const std::string place = where.host + ":" + std::to_string(where.port);
  const std::string said = detail[0] != '\0' ? std::string(detail) : curl_easy_strerror(code);
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "timed out after " + seconds_text(timeout);
    case CURLE_COULDNT_CONNECT: {
      long os_error = 0;
      curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &os_error);
      if (os_error == ECONNREFUSED) return "connection refused by " + place;
      return "could not connect to " + place + ": " + said;
    }
    case CURLE_COULDNT_RESOLVE_HOST:
      return "host name not found: " + where.host;
    case CURLE_PEER_FAILED_VERIFICATION:
      return "certificate not trusted for " + where.host + ": " + said;
    case CURLE_SSL_CACERT_BADFILE:
      return "the trusted certificates could not be read: " + said;
    case CURLE_SSL_CONNECT_ERROR:
      return "TLS handshake with " + place + " failed: " + said;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      return "connection to " + place + " broken: " + said;
    default:
      return "request to " + place + " failed: " + said;
  }
}

bool is_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HttpsResult failure(std::string error) {
  HttpsResult result;
  result.error = std::move(error);
  return result;
}

bool is_sensitive_header(std::string_view name) {
  return same_ascii_caseless(name, "authorization") || same_ascii_caseless(name, "cookie");
}

}  // namespace

std::optional<std::string> HttpsResponse::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (same_ascii_caseless(key, name)) return value;
  }
  return std::nullopt;
}

std::string https_status_error(const HttpsResponse& response) {
  if (response.status >= 200 && response.status <= 299) return {};
  return "HTTP " + std::to_string(response.status);
}

std::optional<UrlParts> parse_url(const std::string& url) {
  init_curl_once();
  CurlUrl handle(curl_url());
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
                     CURLUE_OK) {
    return std::nullopt;
  }
  auto scheme = url_part(handle.get(), CURLUPART_SCHEME);
  auto host = url_part(handle.get(), CURLUPART_HOST);
  if (!scheme || !host || host->empty()) return std::nullopt;
  UrlParts parts;
  parts.scheme = ascii_lower(*scheme);
  parts.host = ascii_lower(*host);
  if (parts.host.size() >= 2 && parts.host.front() == '[' && parts.host.back() == ']') {
    parts.host = parts.host.substr(1, parts.host.size() - 2);
  }
  if (auto port = url_part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)) {
    parts.port = std::strtol(port->c_str(), nullptr, 10);
  }
  return parts;
}

HttpsClient::HttpsClient(HttpsClientOptions options) : options_(std::move(options)) {}

namespace {

using CurlHeaderList = std::unique_ptr<curl_slist, CurlListDeleter>;

// The request's headers as curl takes them; Authorization and Cookie are left out once a
// redirect has left the first address's origin. Nothing when memory runs out.
std::optional<CurlHeaderList> header_list_of(const HttpsRequest& request, bool keep_sensitive) {
  CurlHeaderList list;
  for (const auto& [name, value] : request.headers) {
    if (!keep_sensitive && is_sensitive_header(name)) continue;
    // "Name;" is how curl sends a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr) return std::nullopt;
    list.release();
    list.reset(grown);
  }
  return list;
}

// Sets the handle up for one hop: TLS verification always on, redirects left to the caller,
// the body and headers into `transfer`, curl's own words about a fault into `detail`.
void set_up_hop(CURL* handle, const HttpsClientOptions& options, const std::string& url,
                std::chrono::milliseconds remaining, curl_slist* headers, Transfer& transfer,
                char* detail) {
  curl_easy_reset(handle);
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);  // followed here, to check each hop
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals: any thread
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(remaining.count()));
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.ca_file.empty()) {
    curl_easy_setopt(handle, CURLOPT_CAINFO, options.ca_file.c_str());
    curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);  // only the given roots
  } else if (use_system_certificate_store()) {
    curl_easy_setopt(handle, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
  }
  if (!options.user_agent.empty()) {
    curl_easy_setopt(handle, CURLOPT_USERAGENT, options.user_agent.c_str());
  }
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");  // the bound counts decoded bytes
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, write_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, read_header);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
}

// Where the request goes next, and which origin it is at.
struct Hop {
  std::string url;
  UrlParts where;
};

// The next hop of a redirect to `location`, or the error that refuses it.
std::variant<Hop, std::string> redirect_hop(const HttpsClientOptions& options, int hop,
                                            const std::string& url, const std::string& location) {
  if (hop >= options.max_redirects) {
    return "more than " + std::to_string(options.max_redirects) + " redirects refused";
  }
  auto next = resolve_location(url, location);
  auto next_parts = next ? parse_url(*next) : std::nullopt;
  if (!next_parts) return "redirect to a malformed address refused: " + location;
  if (next_parts->scheme != "https") return "redirect to a non-HTTPS address refused: " + *next;
  return Hop{std::move(*next), std::move(*next_parts)};
}

HttpsResult get_https(const HttpsClientOptions& options, const HttpsRequest& request) {
  init_curl_once();
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + request.timeout;

  const auto first = parse_url(request.url);
  if (!first) return failure("malformed address: " + request.url);
  if (first->scheme != "https")
    return failure("only https:// addresses are accepted: " + request.url);

  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return failure("the HTTPS library could not start a request");
  CURL* handle = curl.get();

  Hop current{request.url, *first};
  bool keep_sensitive = true;
  char detail[CURL_ERROR_SIZE];

  for (int hop = 0;; ++hop) {
    const auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (remaining.count() <= 0) return failure("timed out after " + seconds_text(request.timeout));

    auto header_list = header_list_of(request, keep_sensitive);
    if (!header_list) return failure("out of memory for the request headers");
    Transfer transfer;
    transfer.limit = request.max_body_bytes;
    detail[0] = '\0';
    set_up_hop(handle, options, current.url, remaining, header_list->get(), transfer, detail);

    const CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && transfer.cut)) {
      return failure(error_text(code, handle, detail, current.where, request.timeout));
    }

    HttpsResponse response;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    response.headers = std::move(transfer.headers);

    if (is_redirect(response.status)) {
      if (auto location = response.header("Location"); location && !location->empty()) {
        auto next = redirect_hop(options, hop, current.url, *location);
        if (auto* refused = std::get_if<std::string>(&next)) return failure(std::move(*refused));
        Hop& hop_to = std::get<Hop>(next);
        if (!same_origin(*first, hop_to.where)) keep_sensitive = false;
        current = std::move(hop_to);
        continue;
      }
    }

    response.media_type = media_type_of(response.header("Content-Type"));
    response.body = std::move(transfer.body);
    response.body_cut = transfer.cut;
    response.final_url = current.url;
    HttpsResult result;
    result.response = std::move(response);
    return result;
  }
}

}  // namespace

HttpsResult HttpsClient::get(const HttpsRequest& request) const {
  try {
    return get_https(options_, request);
  } catch (const std::exception& error) {
    return failure(std::string("request failed: ") + error.what());
  }
}

}  // namespace halvorn
