#include "common/https_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support_https/https_test_server.h"
#include "support_https/test_certificates.h"

namespace halvorn {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

HttpsClient test_client() {
  HttpsClientOptions options;
  options.ca_file = HttpsTestServer::ca_file();
  options.user_agent = "Halvorn-tests/1.0";
  return HttpsClient(options);
}

HttpsRequest request_for(std::string url) {
  HttpsRequest request;
  request.url = std::move(url);
  request.timeout = std::chrono::seconds(20);
  return request;
}

TEST(HttpsClient, GetsWithHeadersAndMediaType) {
  HttpsTestServer server;
  TestReply reply;
  reply.content_type = "Application/JSON; charset=utf-8";
  reply.body = R"({"ok":true})";
  reply.headers = {{"X-Answer", "42"}};
  server.reply("/data", reply);

  HttpsRequest request = request_for(server.url("/data?league=Standard&x=a%20b"));
  request.headers = {{"Accept", "application/json"}, {"X-Token", "abc"}};
  const HttpsResult result = test_client().get(request);

  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_TRUE(result.error.empty());
  const HttpsResponse& response = *result.response;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.media_type, "application/json");
  EXPECT_EQ(response.body, R"({"ok":true})");
  EXPECT_FALSE(response.body_cut);
  EXPECT_EQ(response.final_url, request.url);
  EXPECT_EQ(response.header("x-answer"), "42");
  EXPECT_EQ(response.header("X-ANSWER"), "42");
  EXPECT_EQ(response.header("X-Missing"), std::nullopt);
  EXPECT_EQ(https_status_error(response), "");

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].query(), "league=Standard&x=a%20b");
  EXPECT_EQ(requests[0].header("Accept"), "application/json");
  EXPECT_EQ(requests[0].header("X-Token"), "abc");
  EXPECT_EQ(requests[0].header("User-Agent"), "Halvorn-tests/1.0");
}

TEST(HttpsClient, RequestHeaderOverridesTheUserAgent) {
  HttpsTestServer server;
  server.reply("/", TestReply{});
  HttpsRequest request = request_for(server.url("/"));
  request.headers = {{"User-Agent", "Halvorn/1.0 item-art"}};
  ASSERT_TRUE(test_client().get(request).ok());
  EXPECT_EQ(server.requests().at(0).header("User-Agent"), "Halvorn/1.0 item-art");
}

TEST(HttpsClient, RefusesTheCertificateOfAnotherName) {
  HttpsTestServer server(TestServerIdentity::other_name);
  server.reply("/", TestReply{});
  const HttpsResult result = test_client().get(request_for(server.url("/")));
  EXPECT_FALSE(result.ok());
  EXPECT_FALSE(result.response.has_value());
  EXPECT_THAT(result.error, StartsWith("certificate not trusted for 127.0.0.1"));
  EXPECT_EQ(server.request_count(), 0u);
}

TEST(HttpsClient, RefusesACertificateFromAnUntrustedAuthority) {
  HttpsTestServer server;
  server.reply("/", TestReply{});
  // The system's roots do not include the test authority.
  const HttpsResult result = HttpsClient().get(request_for(server.url("/")));
  EXPECT_FALSE(result.ok());
  EXPECT_THAT(result.error, StartsWith("certificate not trusted"));
  EXPECT_EQ(server.request_count(), 0u);
}

TEST(HttpsClient, AcceptsOnlyHttpsAddresses) {
  for (const char* url :
       {"http://127.0.0.1:1/", "ftp://127.0.0.1/file", "file:///etc/passwd", "127.0.0.1/x", ""}) {
    const HttpsResult result = test_client().get(request_for(url));
    EXPECT_FALSE(result.ok()) << url;
    EXPECT_FALSE(result.error.empty()) << url;
  }
  EXPECT_THAT(test_client().get(request_for("http://127.0.0.1:1/")).error,
              StartsWith("only https:// addresses are accepted"));
}

TEST(HttpsClient, FollowsRedirectsOnHttps) {
  HttpsTestServer server;
  server.redirect("/start", "/middle", 301);
  server.redirect("/middle", server.url("/end"), 307);
  TestReply end;
  end.body = "arrived";
  server.reply("/end", end);

  HttpsRequest request = request_for(server.url("/start"));
  request.headers = {{"Authorization", "Bearer secret"}, {"Accept", "text/plain"}};
  const HttpsResult result = test_client().get(request);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.response->status, 200);
  EXPECT_EQ(result.response->body, "arrived");
  EXPECT_EQ(result.response->final_url, server.url("/end"));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  // Same origin throughout, so every header goes along.
  EXPECT_EQ(requests[2].header("Authorization"), "Bearer secret");
  EXPECT_EQ(requests[2].header("Accept"), "text/plain");
}

TEST(HttpsClient, DropsCredentialsWhenARedirectLeavesTheOrigin) {
  HttpsTestServer server;
  // localhost and 127.0.0.1 are one machine but two origins.
  server.redirect("/start", "https://localhost:" + std::to_string(server.port()) + "/end");
  server.reply("/end", TestReply{});
  HttpsRequest request = request_for(server.url("/start"));
  request.headers = {{"Authorization", "Bearer secret"}, {"Cookie", "a=b"}, {"Accept", "*/*"}};
  const HttpsResult result = test_client().get(request);
  ASSERT_TRUE(result.ok()) << result.error;
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer secret");
  EXPECT_EQ(requests[1].header("Authorization"), std::nullopt);
  EXPECT_EQ(requests[1].header("Cookie"), std::nullopt);
  EXPECT_EQ(requests[1].header("Accept"), "*/*");
}

TEST(HttpsClient, RefusesARedirectToHttp) {
  HttpsTestServer server;
  server.redirect("/start", "http://127.0.0.1:" + std::to_string(server.port()) + "/plain");
  const HttpsResult result = test_client().get(request_for(server.url("/start")));
  EXPECT_FALSE(result.ok());
  EXPECT_THAT(result.error, StartsWith("redirect to a non-HTTPS address refused"));
  EXPECT_EQ(server.request_count(), 1u);
}

TEST(HttpsClient, RefusesMoreThanFiveRedirects) {
  HttpsTestServer server;
  for (int i = 0; i < 6; ++i) {
    server.redirect("/r" + std::to_string(i), "/r" + std::to_string(i + 1));
  }
  server.reply("/r6", TestReply{});

  const HttpsResult too_many = test_client().get(request_for(server.url("/r0")));
  EXPECT_FALSE(too_many.ok());
  EXPECT_EQ(too_many.error, "more than 5 redirects refused");
  EXPECT_EQ(server.request_count(), 6u);

  // Five redirects are still followed.
  const HttpsResult five = test_client().get(request_for(server.url("/r1")));
  ASSERT_TRUE(five.ok()) << five.error;
  EXPECT_EQ(five.response->final_url, server.url("/r6"));
}

TEST(HttpsClient, StopsReadingAtTheBodyBound) {
  HttpsTestServer server;
  TestReply big;
  big.content_type = "application/octet-stream";
  big.body.assign(3'000'000, 'x');
  server.reply("/big", big);
  TestReply exact;
  exact.body.assign(1000, 'y');
  server.reply("/exact", exact);

  HttpsRequest request = request_for(server.url("/big"));
  request.max_body_bytes = 2'000'000;
  const HttpsResult cut = test_client().get(request);
  ASSERT_TRUE(cut.ok()) << cut.error;
  EXPECT_EQ(cut.response->body.size(), 2'000'000u);
  EXPECT_TRUE(cut.response->body_cut);
  EXPECT_EQ(cut.response->status, 200);

  request.url = server.url("/exact");
  request.max_body_bytes = 1000;
  const HttpsResult whole = test_client().get(request);
  ASSERT_TRUE(whole.ok()) << whole.error;
  EXPECT_EQ(whole.response->body.size(), 1000u);
  EXPECT_FALSE(whole.response->body_cut);

  request.url = server.url("/big");
  request.max_body_bytes = 0;
  const HttpsResult unbounded = test_client().get(request);
  ASSERT_TRUE(unbounded.ok()) << unbounded.error;
  EXPECT_EQ(unbounded.response->body.size(), 3'000'000u);
  EXPECT_FALSE(unbounded.response->body_cut);
}

TEST(HttpsClient, GivesTheTimeOutErrorWhenTheServerNeverAnswers) {
  HttpsTestServer server;
  server.hang("/never");
  HttpsRequest request = request_for(server.url("/never"));
  request.timeout = std::chrono::milliseconds(500);
  const auto started = std::chrono::steady_clock::now();
  const HttpsResult result = test_client().get(request);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.error, "timed out after 0.5 s");
  EXPECT_LT(took, std::chrono::seconds(15));
}

TEST(HttpsClient, ReportsARefusedConnection) {
  const int port = unused_loopback_port();
  const HttpsResult result =
      test_client().get(request_for("https://127.0.0.1:" + std::to_string(port) + "/"));
  EXPECT_FALSE(result.ok());
  EXPECT_FALSE(result.response.has_value());
  EXPECT_THAT(result.error, StartsWith("connection refused"));
}

TEST(HttpsClient, ReturnsANon2xxStatusWithItsHeaders) {
  HttpsTestServer server;
  TestReply busy;
  busy.status = 429;
  busy.headers = {{"Retry-After", "30"}};
  busy.body = "slow down";
  server.reply("/busy", busy);
  TestReply down;
  down.status = 503;
  server.reply("/down", down);

  const HttpsResult limited = test_client().get(request_for(server.url("/busy")));
  ASSERT_TRUE(limited.ok()) << limited.error;
  EXPECT_EQ(limited.response->status, 429);
  EXPECT_EQ(limited.response->header("retry-after"), "30");
  EXPECT_EQ(limited.response->body, "slow down");
  EXPECT_EQ(https_status_error(*limited.response), "HTTP 429");

  const HttpsResult unavailable = test_client().get(request_for(server.url("/down")));
  ASSERT_TRUE(unavailable.ok()) << unavailable.error;
  EXPECT_EQ(https_status_error(*unavailable.response), "HTTP 503");
  EXPECT_EQ(test_client().get(request_for(server.url("/none"))).response->status, 404);
}

TEST(HttpsClient, ServesManyThreadsAtOnce) {
  HttpsTestServer server;
  TestReply reply;
  reply.body = "same";
  server.reply("/", reply);
  const HttpsClient client = test_client();
  constexpr int THREADS = 6;
  std::vector<HttpsResult> results(THREADS);
  std::vector<std::thread> threads;
  for (int i = 0; i < THREADS; ++i) {
    threads.emplace_back([&, i] { results[i] = client.get(request_for(server.url("/"))); });
  }
  for (auto& thread : threads) thread.join();
  for (const auto& result : results) {
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.response->body, "same");
  }
  EXPECT_EQ(server.request_count(), static_cast<std::size_t>(THREADS));
}

TEST(HttpsClientUrl, ParsesAddressesAsTheClientReadsThem) {
  auto parts = parse_url("HTTPS://WWW.Example.org/w/api.php?x=1");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->scheme, "https");
  EXPECT_EQ(parts->host, "www.example.org");
  EXPECT_EQ(parts->port, 443);
  // User information before "@" is not the host.
  EXPECT_EQ(parse_url("https://www.example.org@evil.test:8443/")->host, "evil.test");
  EXPECT_EQ(parse_url("https://www.example.org@evil.test:8443/")->port, 8443);
  EXPECT_EQ(parse_url("https://[::1]:99/")->host, "::1");
  EXPECT_FALSE(parse_url("not a url"));
  EXPECT_FALSE(parse_url(""));
}

}  // namespace
}  // namespace halvorn
