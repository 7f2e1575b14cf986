#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "exchange/exchange_server.h"
#include "exchange/live_exchange_refresh.h"

namespace halvorn {
namespace {

using fixtures::ExchangeServer;
using fixtures::json_reply;
using namespace std::chrono_literals;

// A client over the loopback server whose clock notes the threads that fetch.
struct RefreshSetup {
  RefreshSetup() {
    LiveExchangeEndpoints endpoints;
    endpoints.api_root = exchange.server.url("/poe2/api/economy");
    endpoints.history_root = exchange.server.url("/api/currency-exchange/poe2");
    endpoints.ca_file = HttpsTestServer::ca_file();
    endpoints.clock = [this] {
      std::lock_guard<std::mutex> lock(mutex);
      thread_names.insert(current_thread_name());
      return fixtures::NOW;
    };
    client = std::make_shared<LiveExchangeClient>(exchange.cache_file, 900, endpoints);
  }
  ExchangeServer exchange;
  std::shared_ptr<LiveExchangeClient> client;
  std::mutex mutex;
  std::set<std::string> thread_names;
  UiEventQueue events;
};

TEST(LiveExchangeRefresh, FetchesOnItsOwnThreadAndPostsReady) {
  RefreshSetup setup;
  LiveExchangeRefresh refresh(setup.client, setup.events);
  EXPECT_EQ(refresh.market(), nullptr);
  ASSERT_TRUE(refresh.start("  Runes of Aldur ", "Currency", false));
  ASSERT_TRUE(refresh.wait_idle(60s));
  EXPECT_EQ(setup.events.drain(10), (std::vector<UiEvent>{{UiEventKind::live_exchange_ready, {}}}));
  ASSERT_NE(refresh.market(), nullptr);
  EXPECT_EQ(refresh.market()->league, "Runes of Aldur");  // blanks trimmed
  EXPECT_EQ(refresh.market()->rows.size(), 2u);
  EXPECT_EQ(setup.thread_names, std::set<std::string>{"live-exchange-refresh"});
  EXPECT_EQ(refresh.progress_text(), "");
}

TEST(LiveExchangeRefresh, ShowsProgressAndRunsOneRefreshAtATime) {
  RefreshSetup setup;
  setup.exchange.overview_reply = [](const std::string&) {
    TestReply reply = json_reply(fixtures::currency_overview());
    reply.delay = 150ms;
    return reply;
  };
  LiveExchangeRefresh refresh(setup.client, setup.events);
  ASSERT_TRUE(refresh.start("Runes of Aldur", "All Categories", true));
  EXPECT_FALSE(refresh.start("Runes of Aldur", "Currency", true));
  EXPECT_TRUE(refresh.running());
  std::string progress;
  for (int i = 0; i < 400 && refresh.running(); ++i) {
    std::string now = refresh.progress_text();
    if (now.find(" / 14 categories") != std::string::npos && now != "0 / 14 categories") {
      progress = now;
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_NE(progress, "") << "no progress seen";
  ASSERT_TRUE(refresh.wait_idle(120s));
  EXPECT_EQ(setup.events.drain(10), (std::vector<UiEvent>{{UiEventKind::live_exchange_ready, {}}}));
  EXPECT_EQ(setup.exchange.server.request_count(fixtures::OVERVIEW_PATH), 14u);
  EXPECT_TRUE(refresh.start("Runes of Aldur", "Currency", false));  // free again
  EXPECT_TRUE(refresh.wait_idle(60s));
}

TEST(LiveExchangeRefresh, PostsTheErrorAndKeepsTheLastMarket) {
  RefreshSetup setup;
  LiveExchangeRefresh refresh(setup.client, setup.events);
  ASSERT_TRUE(refresh.start("Runes of Aldur", "Currency", false));
  ASSERT_TRUE(refresh.wait_idle(60s));
  setup.events.drain(10);
  auto first = refresh.market();
  setup.exchange.overview_reply = [](const std::string&) { return json_reply({}, 503); };
  std::filesystem::remove(setup.exchange.cache_file);
  ASSERT_TRUE(refresh.start("Runes of Aldur", "Currency", true));
  ASSERT_TRUE(refresh.wait_idle(60s));
  EXPECT_EQ(setup.events.drain(10),
            (std::vector<UiEvent>{{UiEventKind::live_exchange_error, "HTTP 503 from 127.0.0.1"}}));
  EXPECT_EQ(refresh.market(), first);
}

TEST(LiveExchangeRefresh, CanGoAwayWhileAFetchRuns) {
  RefreshSetup setup;
  setup.exchange.overview_reply = [](const std::string&) {
    TestReply reply = json_reply(fixtures::currency_overview());
    reply.delay = 300ms;
    return reply;
  };
  {
    LiveExchangeRefresh refresh(setup.client, setup.events);
    ASSERT_TRUE(refresh.start("Runes of Aldur", "Currency", true));
  }
  // The worker finishes on its own and posts nothing to a refresh that is gone.
  for (int i = 0; i < 500 && !std::filesystem::exists(setup.exchange.cache_file); ++i) {
    std::this_thread::sleep_for(20ms);
  }
  // The worker lets go of the client (whose clock is this setup's) when it ends; only then may
  // the setup go, and taking the clock's lock orders its last call before the teardown.
  for (int i = 0; i < 500 && setup.client.use_count() > 1; ++i) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_EQ(setup.client.use_count(), 1);
  {
    std::lock_guard<std::mutex> lock(setup.mutex);
    EXPECT_EQ(setup.thread_names, std::set<std::string>{"live-exchange-refresh"});
  }
  EXPECT_TRUE(std::filesystem::exists(setup.exchange.cache_file));
  EXPECT_TRUE(setup.events.empty());
}

}  // namespace
}  // namespace halvorn
