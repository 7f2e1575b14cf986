// The Statistics page during a real run on the simulated game: "Reset session" zeroes the
// counters while the run goes on, and the run keeps counting from zero.

#include <QLabel>
#include <QPushButton>

#include "e2e/craft_run_fixture.h"
#include "shell/application_shell.h"

namespace halvorn::testing {
namespace {

using namespace std::chrono_literals;
using StatisticsPageEndToEnd = CraftRunFixture;

TEST_F(StatisticsPageEndToEnd, ResetDuringARunZeroesAndTheRunKeepsCounting) {
  start_program();
  set_targets({life_target(100000)});  // a goal no roll reaches: the run goes on
  pump_for(100ms);
  QWidget* page = page_by_label(*app->shell, "Statistics");
  QPushButton* reset = nullptr;
  for (QPushButton* button : page->findChildren<QPushButton*>()) {
    if (button->text() == "Reset session") reset = button;
  }
  ASSERT_NE(reset, nullptr);
  auto* summary = page->findChild<QLabel*>("session_summary");

  board->press(VK_F2_KEY);
  ASSERT_TRUE(pump_until([&] { return app->statistics.session().attempts >= 2; }, 60s));
  ASSERT_TRUE(app->run.monitoring.is_set());

  reset->click();
  EXPECT_EQ(app->statistics.session().attempts, 0);
  EXPECT_EQ(summary->text(),
            QString::fromUtf8("Attempts 0  \u2022  Matches 0  \u2022  Completed items 0"));
  EXPECT_TRUE(app->run.monitoring.is_set());

  ASSERT_TRUE(pump_until([&] { return app->statistics.session().attempts >= 1; }, 60s));
  EXPECT_TRUE(app->run.monitoring.is_set());
  EXPECT_TRUE(summary->text().startsWith("Attempts "));
  EXPECT_EQ(app->statistics.session().currencies_used.size(), 1u);

  board->press(VK_F2_KEY);
  ASSERT_TRUE(pump_until([&] { return !app->run.monitoring.is_set(); }, 10s));
  EXPECT_TRUE(nothing_held());
}

}  // namespace
}  // namespace halvorn::testing
