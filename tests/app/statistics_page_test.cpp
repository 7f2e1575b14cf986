// The Statistics page on the real controller: its texts follow the session as the tick records
// the clicker's events, and its button resets the counters alone.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app_fixture.h"
#include "page_finder.h"
#include "shell/application_shell.h"

namespace halvorn {
namespace {

constexpr const char* STATISTICS_PAGE = "Statistics";

class StatisticsPageTest : public AppFixture {
 protected:
  QWidget* page() { return page_by_label(*app_->shell, STATISTICS_PAGE); }
  QString summary() { return page()->findChild<QLabel*>("session_summary")->text(); }
  QString detail() { return page()->findChild<QLabel*>("session_detail")->text(); }
  // Posts the events as the clicker does and lets the tick handle them.
  void post(std::initializer_list<UiEvent> events) {
    for (const UiEvent& event : events) app_->run.ui_events.put(event);
    run_event_loop_for(3 * UI_TICK_MS);
  }
};

TEST_F(StatisticsPageTest, BeforeAnyCraftShowsTheInitialTexts) {
  make_app();
  const QStringList texts = test::label_texts(page());
  EXPECT_TRUE(texts.contains("Session statistics"));
  EXPECT_TRUE(texts.contains(
      "Live counters for the current crafting session. Resetting affects counters only."));
  auto* frame = page()->findChild<QGroupBox*>("current_session");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->title(), "Current session");
  EXPECT_EQ(summary(),
            QString::fromUtf8("Attempts 0  \u2022  Matches 0  \u2022  Completed items 0"));
  EXPECT_EQ(detail(),
            QString::fromUtf8("Currency usage: \u2014\nClipboard checks: 0\nLast result: Idle"));
  EXPECT_NE(test::button_named(page(), "Reset session"), nullptr);
}

TEST_F(StatisticsPageTest, AttemptsThroughTheTickListCurrencyUsageInOrderOfFirstUse) {
  make_app();
  post({{UiEventKind::craft_attempt, "Chaos Orb"},
        {UiEventKind::craft_attempt, "Chaos Orb"},
        {UiEventKind::clipboard_check, {}},
        {UiEventKind::craft_attempt, "Chaos Orb"},
        {UiEventKind::craft_attempt, "Exalted Orb"},
        {UiEventKind::clipboard_check, {}}});
  EXPECT_EQ(summary(),
            QString::fromUtf8("Attempts 4  \u2022  Matches 0  \u2022  Completed items 0"));
  EXPECT_EQ(detail(), QString::fromUtf8("Currency usage: Chaos Orb: 3, Exalted Orb: 1\n"
                                        "Clipboard checks: 2\nLast result: Idle"));
}

TEST_F(StatisticsPageTest, ResetZeroesTheCountersAndLeavesTheRestAlone) {
  Controller& app = make_app();
  app.vars.currency_var.set("Exalted Orb");
  post({{UiEventKind::craft_attempt, "Chaos Orb"},
        {UiEventKind::clipboard_check, {}},
        {UiEventKind::target_found, "1/1 targets"}});
  ASSERT_TRUE(summary().startsWith("Attempts 1  \u2022  Matches 1"));

  test::button_named(page(), "Reset session")->click();
  EXPECT_EQ(summary(),
            QString::fromUtf8("Attempts 0  \u2022  Matches 0  \u2022  Completed items 0"));
  EXPECT_EQ(detail(),
            QString::fromUtf8("Currency usage: \u2014\nClipboard checks: 0\nLast result: Idle"));
  EXPECT_EQ(app.vars.currency_var.get(), "Exalted Orb");

  post({{UiEventKind::craft_attempt, "Exalted Orb"}});
  EXPECT_TRUE(detail().startsWith("Currency usage: Exalted Orb: 1\n"));
}

}  // namespace
}  // namespace halvorn
