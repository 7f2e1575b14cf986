#include "support_https/https_test_server.h"

#include <httplib.h>

#include <stdexcept>

#include "support_https/test_certificates.h"

namespace halvorn {

namespace {

bool same_caseless(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A handler held open this long is released even if a test forgets to stop its server.
constexpr std::chrono::seconds LONGEST_HOLD{120};

}  // namespace

std::optional<std::string> TestRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (same_caseless(key, name)) return value;
  }
  return std::nullopt;
}

std::string TestRequest::query() const {
  const auto mark = target.find('?');
  return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

struct HttpsTestServer::Impl {
  explicit Impl(const TestKeyPair& pair) : server(pair.certificate.get(), pair.key.get()) {}
  httplib::SSLServer server;
};

std::string HttpsTestServer::ca_file() { return TestCertificates::shared().ca_file().string(); }

HttpsTestServer::HttpsTestServer(TestServerIdentity identity) {
  const auto& certificates = TestCertificates::shared();
  impl_ =
      std::make_unique<Impl>(identity == TestServerIdentity::localhost ? certificates.localhost()
                                                                       : certificates.other_name());
  auto& server = impl_->server;
  if (!server.is_valid()) throw std::runtime_error("test HTTPS server: TLS set-up failed");
  server.set_keep_alive_timeout(1);

  server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    TestRequest request;
    request.path = req.path;
    request.target = req.target;
    for (const auto& [name, value] : req.headers) request.headers.emplace_back(name, value);
    TestHandler handler;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
      if (auto found = handlers_.find(req.path); found != handlers_.end()) {
        handler = found->second;
      }
    }
    if (!handler) {
      res.status = 404;
      res.set_content("no handler for " + req.path, "text/plain");
      return;
    }
    TestReply reply = handler(request);
    if (reply.delay.count() > 0 && wait_for_stop(reply.delay)) {
      res.status = 503;
      return;
    }
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, reply.content_type);
  });

  port_ = server.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test HTTPS server: no loopback port");
  thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
  // stop() only ends a server that is running, so wait until it is.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!server.is_running() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

HttpsTestServer::~HttpsTestServer() { stop(); }

std::string HttpsTestServer::url(std::string_view path_and_query) const {
  return "https://" + host() + ":" + std::to_string(port_) + std::string(path_and_query);
}

void HttpsTestServer::on_get(const std::string& path, TestHandler handler) {
  std::lock_guard lock(mutex_);
  handlers_[path] = std::move(handler);
}

void HttpsTestServer::reply(const std::string& path, TestReply reply) {
  on_get(path, [reply = std::move(reply)](const TestRequest&) { return reply; });
}

void HttpsTestServer::redirect(const std::string& path, std::string location, int status) {
  TestReply reply;
  reply.status = status;
  reply.headers.emplace_back("Location", std::move(location));
  this->reply(path, std::move(reply));
}

void HttpsTestServer::hang(const std::string& path) {
  TestReply reply;
  reply.delay = LONGEST_HOLD;
  this->reply(path, std::move(reply));
}

bool HttpsTestServer::wait_for_stop(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  return stopping_changed_.wait_for(lock, time, [this] { return stopping_; });
}

std::vector<TestRequest> HttpsTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t HttpsTestServer::request_count() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

std::size_t HttpsTestServer::request_count(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::size_t count = 0;
  for (const auto& request : requests_) count += request.path == path ? 1 : 0;
  return count;
}

void HttpsTestServer::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopping_changed_.notify_all();
  if (impl_) impl_->server.stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace halvorn
