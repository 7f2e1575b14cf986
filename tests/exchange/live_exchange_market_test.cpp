// The market's scan as the page shows it, on a client whose requests all fail at once (as
// without a network): the scan says it runs from the press, for at least a short while even when
// it fails at once, and then shows why it failed. The wait is an injected schedule, run by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "exchange/live_exchange_market.h"
#include "settings/settings_vars.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;

struct ScanSetup {
  ScanSetup()
      : market(std::make_shared<const LiveExchangeClient>(folder.path() / "exchange-live.json", 900,
                                                          closed_exchange_endpoints()),
               vars, events, [this](int ms, std::function<void()> action) {
                 scheduled.emplace_back(ms, std::move(action));
               }) {
    market.page_built();
  }
  // The worker's outcome, handed to the market as the UI tick does.
  void deliver_outcome() {
    ASSERT_TRUE(market.refresh().wait_idle(60s));
    for (const UiEvent& event : events.drain(10)) {
      if (event.kind == UiEventKind::live_exchange_error) market.refresh_failed(event.payload);
      if (event.kind == UiEventKind::live_exchange_ready) market.populate_live_exchange();
    }
  }
  void run_scheduled() {
    auto steps = std::move(scheduled);
    scheduled.clear();
    for (auto& [ms, action] : steps) action();
  }

  TempFolder folder;
  SettingsVars vars;
  UiEventQueue events;
  std::vector<std::pair<int, std::function<void()>>> scheduled;
  LiveExchangeMarket market;
};

TEST(LiveExchangeScan, AFailureAtOnceStillShowsTheScanThenWhy) {
  ScanSetup setup;
  std::vector<bool> scanning;
  setup.market.scanning_var.subscribe([&](bool now) { scanning.push_back(now); });

  setup.market.refresh_live_exchange(true);
  EXPECT_TRUE(setup.market.scanning_var.get());
  EXPECT_EQ(setup.market.exchange_source_var.get(), LIVE_EXCHANGE_REFRESHING);
  ASSERT_EQ(setup.scheduled.size(), 1u);
  EXPECT_EQ(setup.scheduled[0].first, MIN_SCAN_SHOWN_MS);

  // The failure arrives before the scan has been shown long enough: it waits.
  setup.deliver_outcome();
  EXPECT_TRUE(setup.market.scanning_var.get());
  EXPECT_EQ(setup.market.exchange_source_var.get(), LIVE_EXCHANGE_REFRESHING);

  setup.run_scheduled();
  EXPECT_FALSE(setup.market.scanning_var.get());
  const std::string source = setup.market.exchange_source_var.get();
  ASSERT_EQ(source.rfind(LIVE_EXCHANGE_FAILED, 0), 0u) << source;
  EXPECT_GT(source.size(), LIVE_EXCHANGE_FAILED.size()) << "the reason is named";
  EXPECT_EQ(scanning, (std::vector<bool>{true, false}));
}

TEST(LiveExchangeScan, AnOutcomeAfterTheShortWaitShowsAtOnce) {
  ScanSetup setup;
  setup.market.refresh_live_exchange(false);
  setup.run_scheduled();  // shown long enough before the worker answers
  EXPECT_TRUE(setup.market.scanning_var.get());
  setup.deliver_outcome();
  EXPECT_FALSE(setup.market.scanning_var.get());
  EXPECT_EQ(setup.market.exchange_source_var.get().rfind(LIVE_EXCHANGE_FAILED, 0), 0u);
}

TEST(LiveExchangeScan, APressWhileAScanIsShownStartsNothing) {
  ScanSetup setup;
  setup.market.refresh_live_exchange(true);
  setup.deliver_outcome();  // held: the scan still shows
  setup.market.refresh_live_exchange(true);
  EXPECT_EQ(setup.scheduled.size(), 1u);
  EXPECT_TRUE(setup.events.empty());
  setup.run_scheduled();
  EXPECT_FALSE(setup.market.scanning_var.get());
  // Once it has ended, the next press starts a new scan.
  setup.market.refresh_live_exchange(true);
  EXPECT_TRUE(setup.market.scanning_var.get());
  EXPECT_EQ(setup.scheduled.size(), 1u);
  setup.deliver_outcome();
  setup.run_scheduled();
  EXPECT_FALSE(setup.market.scanning_var.get());
}

TEST(LiveExchangeScan, WithoutAScheduleTheOutcomeShowsAtOnce) {
  TempFolder folder;
  SettingsVars vars;
  UiEventQueue events;
  LiveExchangeMarket market(
      std::make_shared<const LiveExchangeClient>(folder.path() / "exchange-live.json", 900,
                                                 closed_exchange_endpoints()),
      vars, events);
  market.refresh_live_exchange(true);
  ASSERT_TRUE(market.refresh().wait_idle(60s));
  const std::vector<UiEvent> outcome = events.drain(10);
  ASSERT_EQ(outcome.size(), 1u);
  market.refresh_failed(outcome[0].payload);
  EXPECT_FALSE(market.scanning_var.get());
  EXPECT_EQ(market.exchange_source_var.get(),
            std::string(LIVE_EXCHANGE_FAILED) + outcome[0].payload);
}

}  // namespace
}  // namespace halvorn
