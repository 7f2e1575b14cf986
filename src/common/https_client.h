#pragma once
// The one HTTPS client of the program (libcurl, over OpenSSL on Linux and Schannel on
// Windows). Every network feature goes through it, so the rules hold everywhere: only https://
// addresses, certificate and host name always verified (there is no switch to turn that off),
// redirects followed only to HTTPS addresses, a total time-out per request and an optional
// bound on the body read.
//
// Failures are values, never exceptions: a refused connection, a time-out, a refused
// certificate or redirect gives a result with `error` set and no response. A server that
// answers gives a response whatever its final status, so that callers can read the headers of
// an error answer (Retry-After of a 429); `https_status_error` turns a status outside 200 to
// 299 into an error text.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvorn {

struct HttpsRequest {
  std::string url;
  // Sent on every hop; "Authorization" and "Cookie" are dropped when a redirect leaves the
  // origin of the first address.
  std::vector<std::pair<std::string, std::string>> headers;
  // For the whole request: connection, TLS, every redirect and the body.
  std::chrono::milliseconds timeout{20000};
  std::size_t max_body_bytes = 0;  // 0: no bound
};

struct HttpsResponse {
  long status = 0;         // final status, after redirects
  std::string media_type;  // lower case, without parameters ("image/png")
  std::string body;        // decoded body (at most max_body_bytes of it)
  bool body_cut = false;   // the server sent more than max_body_bytes; the rest was not read
  std::string final_url;   // the address that gave this response
  // Headers of the final response in the order received, values trimmed.
  std::vector<std::pair<std::string, std::string>> headers;

  // The first header of that name, compared without ASCII case.
  std::optional<std::string> header(std::string_view name) const;
};

struct HttpsResult {
  std::optional<HttpsResponse> response;  // present exactly when `error` is empty
  std::string error;                      // readable text, set exactly when the request failed

  bool ok() const { return error.empty() && response.has_value(); }
};

// "HTTP 503" for a final status outside 200 to 299, empty text otherwise.
std::string https_status_error(const HttpsResponse& response);

// The parts of an absolute address as the client itself reads them, so that a check of the
// host (an allow-list) and the connection can never disagree about it.
struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // lower case, without brackets for IPv6
  long port = 0;       // the scheme's default when the address names none
};
std::optional<UrlParts> parse_url(const std::string& url);

struct HttpsClientOptions {
  std::string ca_file;  // PEM file of trusted roots; empty: the system's roots
  int max_redirects = 5;
  std::string user_agent;  // empty: none sent unless a request header gives one
};

// Stateless between requests, so one client may be used from any number of threads at once.
class HttpsClient {
 public:
  explicit HttpsClient(HttpsClientOptions options = {});

  // GET. Never throws, never waits much longer than the request's time-out.
  HttpsResult get(const HttpsRequest& request) const;

  const HttpsClientOptions& options() const { return options_; }

 private:
  HttpsClientOptions options_;
};

}  // namespace halvorn
