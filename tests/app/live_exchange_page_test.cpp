// The Live Exchange page on the real controller, its market served by a loopback HTTPS server:
// the start-up refresh fills the table, the filter and the selection read the inputs at the
// moment they run, a failure leaves the last result, and a running refresh shows its progress.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>

#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "exchange/exchange_server.h"
#include "exchange/live_exchange_view.h"
#include "page_finder.h"
#include "shell/application_shell.h"
#include "ui/widgets/dark_scrollbar.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/scrollable_page.h"
#include "ui/widgets/tooltip.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;
using fixtures::json_reply;

constexpr const char* LIVE_EXCHANGE_PAGE = "Live Exchange";

class LiveExchangePageTest : public AppFixture {
 protected:
  // The controller over the loopback market, with no minimum ROI so every route is listed.
  Controller& make_market_app() {
    AppEnvironment env = environment();
    env.exchange_endpoints.api_root = exchange.server.url("/poe2/api/economy");
    env.exchange_endpoints.history_root = exchange.server.url("/api/currency-exchange/poe2");
    env.exchange_endpoints.ca_file = HttpsTestServer::ca_file();
    env.exchange_endpoints.clock = [] { return fixtures::NOW; };
    Controller& app = make_app(std::move(env));
    app.vars.exchange_min_roi_var.set("0");
    return app;
  }

  QWidget* page() { return page_by_label(*app_->shell, LIVE_EXCHANGE_PAGE); }
  QTreeWidget* tree() { return page()->findChild<QTreeWidget*>("exchange_tree"); }
  QString label(const char* name) { return page()->findChild<QLabel*>(name)->text(); }
  std::string source() { return app_->market.exchange_source_var.get(); }

  // Runs the event loop until `done` holds; false after a generous time-out.
  bool run_until(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      if (timer.elapsed() > 60'000) return false;
      run_event_loop_for(20);
    }
    return true;
  }
  // Until the refresh under way (or the start-up one) has been shown.
  bool wait_for_result() {
    return run_until([this] {
      return !app_->market.refresh().running() && !app_->market.scanning_var.get() &&
             source() != std::string(LIVE_EXCHANGE_REFRESHING) &&
             source() != std::string(LIVE_EXCHANGE_NOT_LOADED);
    });
  }
  QStringList row_texts(int row) {
    QStringList texts;
    for (int column = 0; column < tree()->columnCount(); ++column) {
      texts << tree()->topLevelItem(row)->text(column);
    }
    return texts;
  }

  fixtures::ExchangeServer exchange;
};

TEST_F(LiveExchangePageTest, StartUpRefreshFillsTheTableAndTheSourceLine) {
  Controller& app = make_market_app();
  EXPECT_EQ(source(), "Not loaded yet");
  EXPECT_EQ(tree()->topLevelItemCount(), 0);
  const QStringList texts = test::label_texts(page());
  EXPECT_TRUE(texts.contains("All-Category Exchange Flip Scanner"));
  EXPECT_TRUE(texts.contains(QString::fromStdString(std::string(LIVE_EXCHANGE_INITIAL_DETAIL))));
  EXPECT_NE(test::button_named(page(), "Scan Opportunities"), nullptr);
  ASSERT_EQ(tree()->columnCount(), 8);
  EXPECT_EQ(tree()->headerItem()->text(0), "Item to flip");
  EXPECT_EQ(tree()->headerItem()->text(7), "Confidence");

  ASSERT_TRUE(wait_for_result()) << source();
  ASSERT_NE(app.market.live_exchange(), nullptr);
  const LiveExchangeView& view = app.market.view();
  ASSERT_EQ(view.table.size(), 2u);
  ASSERT_EQ(tree()->topLevelItemCount(), 2);
  for (int row = 0; row < 2; ++row) {
    QStringList expected;
    for (const std::string& value : view.table[row].values)
      expected << QString::fromStdString(value);
    EXPECT_EQ(row_texts(row), expected);
  }
  EXPECT_EQ(source().rfind("Runes of Aldur \u00b7 All Categories \u00b7 2 flip candidates above 0% "
                           "\u00b7 all supported exchange item types \u00b7 live response "
                           "\u00b7 fetched 2025-10-09 09:35:00 UTC",
                           0),
            0u)
      << source();
  EXPECT_EQ(label("exchange_source").toStdString(), source());
  EXPECT_TRUE(label("exchange_detail").startsWith("BEST ESTIMATED FLIP: "));
  EXPECT_EQ(label("exchange_progress"), "");
}

// Tooltip has no meta-object of its own, so it is found among the children by its type.
QString tip_of(QObject* widget) {
  if (!widget) return {};
  for (QObject* child : widget->children()) {
    if (auto* tip = dynamic_cast<Tooltip*>(child)) return tip->text();
  }
  return {};
}

TEST_F(LiveExchangePageTest, ControlsCarryTheirTooltips) {
  make_market_app();
  QLabel* budget_label = nullptr;
  for (QLabel* label : page()->findChildren<QLabel*>()) {
    if (label->text() == "Divine budget") budget_label = label;
  }
  const std::pair<QObject*, const char*> tips[] = {
      {page()->findChild<QWidget*>("exchange_league"),
       "Runes of Aldur is the current default league. Standard and Hardcore remain available for "
       "deliberate comparisons."},
      {page()->findChild<QWidget*>("exchange_category"),
       "All Categories scans every supported economy group. Choose one category only to narrow "
       "the scan."},
      {budget_label,
       "Your bankroll in Divine Orb value. Every route is normalized before affordability and "
       "profit are calculated."},
      {page()->findChild<QWidget*>("exchange_budget"),
       "Calculates how many whole items you can afford and the projected Divine profit."},
      {test::button_named(page(), "Scan Opportunities"),
       "Loads reference values and the previous completed exchange hour, then ranks every "
       "complete route by estimated ROI."},
      {tree(),
       "Select a route for its Divine-budget projection. ROI is estimated profit / cost. Volume "
       "is historical; confidence describes data quality, not guaranteed profit."},
  };
  for (const auto& [widget, text] : tips) EXPECT_EQ(tip_of(widget).toStdString(), text);
}

TEST_F(LiveExchangePageTest, MinimumRoiShowsRoutesAtTheMinimumAndTreatsNegativeAsZero) {
  Controller& app = make_market_app();
  ASSERT_TRUE(wait_for_result()) << source();
  const double top = app.market.view().routes.front().estimated_roi;
  const double second = app.market.view().routes.back().estimated_roi;

  // The route at the minimum is listed, the one just below it is not.
  struct Case {
    std::string minimum;
    int rows;
    std::string shown_minimum;  // empty: not checked
  };
  const Case cases[] = {
      {RealVar::text_of(top), second >= top ? 2 : 1, ""},
      {RealVar::text_of(top + 0.01), 0, ""},
      {"-3", 2, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minimum);
    app.vars.exchange_min_roi_var.set(c.minimum);
    app.run.ui_events.put({UiEventKind::live_exchange_ready, {}});
    run_event_loop_for(3 * UI_TICK_MS);
    EXPECT_EQ(tree()->topLevelItemCount(), c.rows);
    EXPECT_NE(source().find(" \u00b7 " + std::to_string(c.rows) + " flip candidates above "),
              std::string::npos)
        << source();
    if (!c.shown_minimum.empty()) {
      EXPECT_NE(source().find(" flip candidates above " + c.shown_minimum + "% "),
                std::string::npos)
          << source();
    }
    if (c.rows == 0) {
      EXPECT_EQ(label("exchange_detail").toStdString(), std::string(LIVE_EXCHANGE_NO_ROUTE_DETAIL));
    }
  }
}

TEST_F(LiveExchangePageTest, SelectionProjectsTheDisplayedRowAfterTheMinimumChanged) {
  Controller& app = make_market_app();
  ASSERT_TRUE(wait_for_result()) << source();
  const FlipOpportunity shown = app.market.view().routes.at(1);
  // A new minimum applies at the next fill only; the rows on screen stay selectable.
  app.vars.exchange_min_roi_var.set("250");
  app.vars.exchange_budget_var.set("40");
  tree()->setCurrentItem(tree()->topLevelItem(1));
  EXPECT_EQ(label("exchange_detail").toStdString(), live_exchange_projection_text(shown, 40));
  EXPECT_EQ(label("exchange_detail").toStdString().rfind("Order: " + shown.route, 0), 0u);
}

TEST_F(LiveExchangePageTest, FailureAfterAFillKeepsTableAndDetail) {
  Controller& app = make_market_app();
  ASSERT_TRUE(wait_for_result()) << source();
  tree()->setCurrentItem(tree()->topLevelItem(0));
  const QString detail = label("exchange_detail");
  const QStringList first_row = row_texts(0);

  exchange.overview_reply = [](const std::string&) { return json_reply({}, 503); };
  std::filesystem::remove(app.environment.paths.EXCHANGE_CACHE_FILE);
  app.market.refresh_live_exchange(true);
  EXPECT_EQ(source(), "Refreshing current league economy data...");
  ASSERT_TRUE(wait_for_result()) << source();
  EXPECT_EQ(source(), "Live price refresh failed: HTTP 503 from 127.0.0.1");
  EXPECT_EQ(label("exchange_source").toStdString(), source());
  ASSERT_EQ(tree()->topLevelItemCount(), 2);
  EXPECT_EQ(row_texts(0), first_row);
  EXPECT_EQ(label("exchange_detail"), detail);
}

TEST_F(LiveExchangePageTest, ProgressShowsBesideTheSourceLineWhileARefreshRuns) {
  Controller& app = make_market_app();
  ASSERT_TRUE(wait_for_result()) << source();
  exchange.overview_reply = [](const std::string& type) {
    TestReply reply = json_reply(
        type == "Currency" ? fixtures::currency_overview()
                           : fixtures::overview(ExchangeJson::array(), ExchangeJson::array()));
    reply.delay = 150ms;
    return reply;
  };
  test::button_named(page(), "Scan Opportunities")->click();
  EXPECT_EQ(source(), "Refreshing current league economy data...");
  QString progress;
  ASSERT_TRUE(run_until([&] {
    progress = label("exchange_progress");
    return progress.endsWith(" / 14 categories") || !app.market.refresh().running();
  }));
  EXPECT_TRUE(progress.endsWith(" / 14 categories")) << progress.toStdString();
  EXPECT_EQ(source(), "Refreshing current league economy data...");
  ASSERT_TRUE(wait_for_result()) << source();
  run_event_loop_for(3 * UI_TICK_MS);
  EXPECT_EQ(label("exchange_progress"), "");
  EXPECT_NE(source().find("live response"), std::string::npos) << source();
}

TEST_F(LiveExchangePageTest, AScanShowsThatItRunsThenWhyItFailedAndTheWindowKeepsWorking) {
  Controller& app = make_app();  // every request fails at once, as without a network
  ASSERT_TRUE(wait_for_result()) << source();
  QPushButton* scan = page()->findChild<QPushButton*>("exchange_scan");
  ASSERT_NE(scan, nullptr);
  EXPECT_EQ(scan->text(), "Scan Opportunities");
  EXPECT_TRUE(scan->isEnabled());

  scan->click();
  EXPECT_EQ(scan->text(), "Scanning ...");
  EXPECT_FALSE(scan->isEnabled());
  EXPECT_EQ(source(), "Refreshing current league economy data...");
  // The window goes on handling its events while the scan is shown.
  app.shell->select_page(0);
  run_event_loop_for(2 * UI_TICK_MS);
  EXPECT_EQ(app.shell->page_stack->select(), 0);
  app.shell->select_page(app.shell->page_index(LIVE_EXCHANGE_PAGE));

  ASSERT_TRUE(run_until([&] { return scan->isEnabled(); }));
  EXPECT_EQ(scan->text(), "Scan Opportunities");
  EXPECT_EQ(source().rfind("Live price refresh failed: ", 0), 0u) << source();
  EXPECT_GT(source().size(), std::string("Live price refresh failed: ").size());
  EXPECT_EQ(label("exchange_source").toStdString(), source());
}

TEST_F(LiveExchangePageTest, InASmallWindowTheControlsWrapAndNothingNeedsSidewaysScrolling) {
  Controller& app = make_app();
  window_->show();
  window_->resize(window_->minimumSize());
  app.shell->select_page(app.shell->page_index(LIVE_EXCHANGE_PAGE));
  run_event_loop_for(3 * UI_TICK_MS);
  const ScrollablePage* market_page =
      app.shell->pages.at(static_cast<std::size_t>(app.shell->page_index(LIVE_EXCHANGE_PAGE)));
  EXPECT_FALSE(market_page->scrollbar(Qt::Horizontal)->isVisible());
  const QWidget* view = market_page->canvas()->viewport();
  for (const char* name : {"exchange_league", "exchange_budget", "exchange_min_roi",
                           "exchange_scan", "exchange_source", "exchange_tree"}) {
    const QWidget* widget = page()->findChild<QWidget*>(name);
    ASSERT_NE(widget, nullptr) << name;
    const QRect in_view(widget->mapTo(view, QPoint(0, 0)), widget->size());
    EXPECT_LE(in_view.right(), view->width()) << name;
  }
  // The scan button keeps the right end of the controls.
  const QWidget* scan = page()->findChild<QWidget*>("exchange_scan");
  const QWidget* row = scan->parentWidget();
  EXPECT_EQ(scan->geometry().right(), row->width() - 1);
}

}  // namespace
}  // namespace halvorn
