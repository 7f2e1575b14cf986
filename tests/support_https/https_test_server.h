#pragma once
// A real HTTPS server on an ephemeral loopback port for tests of network code. It presents a
// certificate made at test time (trusted through `ca_file()`), answers GET requests from the
// handlers a test registers, records every request, and stops cleanly even while a handler
// is holding a request open.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace halvorn {

// Which certificate the server presents.
enum class TestServerIdentity {
  localhost,   // valid for localhost and 127.0.0.1
  other_name,  // valid only for OTHER_SERVER_NAME: a client must refuse it on 127.0.0.1
};

struct TestRequest {
  std::string path;    // without the query
  std::string target;  // path and query as sent
  std::vector<std::pair<std::string, std::string>> headers;

  std::optional<std::string> header(std::string_view name) const;
  // The query as sent, without the "?" (empty when there is none).
  std::string query() const;
};

struct TestReply {
  int status = 200;
  std::string content_type = "text/plain";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::chrono::milliseconds delay{0};  // waited before answering (cut short by stop)

  static TestReply with(int status, std::string content_type, std::string body,
                        std::chrono::milliseconds delay = {}) {
    TestReply reply;
    reply.status = status;
    reply.content_type = std::move(content_type);
    reply.body = std::move(body);
    reply.delay = delay;
    return reply;
  }
};

using TestHandler = std::function<TestReply(const TestRequest&)>;

class HttpsTestServer {
 public:
  explicit HttpsTestServer(TestServerIdentity identity = TestServerIdentity::localhost);
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  // The PEM file of the authority that signed every test server's certificate.
  static std::string ca_file();

  int port() const { return port_; }
  std::string host() const { return "127.0.0.1"; }
  // "https://127.0.0.1:<port>" followed by `path_and_query` ("/a?b=1").
  std::string url(std::string_view path_and_query) const;

  void on_get(const std::string& path, TestHandler handler);
  void reply(const std::string& path, TestReply reply);
  void redirect(const std::string& path, std::string location, int status = 302);
  // Answers only when the server stops: a server that never answers within a time-out.
  void hang(const std::string& path);

  std::vector<TestRequest> requests() const;
  std::size_t request_count() const;
  std::size_t request_count(const std::string& path) const;

  // Releases held requests and stops listening; the destructor calls it.
  void stop();

 private:
  struct Impl;
  // Waits until the server stops or the time passes; true when it stopped.
  bool wait_for_stop(std::chrono::milliseconds time);

  std::unique_ptr<Impl> impl_;
  int port_ = 0;
  std::thread thread_;

  mutable std::mutex mutex_;
  std::condition_variable stopping_changed_;
  bool stopping_ = false;
  std::map<std::string, TestHandler> handlers_;
  std::vector<TestRequest> requests_;
};

// A loopback port nothing listens on (bound once by the system, then released).
int unused_loopback_port();

}  // namespace halvorn
