// The Statistics page's charts of runs, built as the program builds the page: the applications
// of each run come from the history files, and the chosen run is set against the estimate made
// in this session for its item, goal and currency, or a plain line says there is none.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "crafting/craft_goal_key.h"
#include "estimate/cost_estimator.h"
#include "history/roll_record.h"
#include "item_data/game_data.h"
#include "pages/statistics/history_box.h"
#include "pages/statistics/run_charts.h"
#include "pages/statistics/statistics_page.h"
#include "settings/settings_vars.h"
#include "statistics/session_statistics.h"
#include "support/file_bytes.h"
#include "support/recording_dialogs.h"
#include "support/shipped_data.h"
#include "support/temp_folder.h"
#include "targets/item_capture.h"
#include "targets/target_list.h"
#include "ui/theme/application_theme.h"
#include "ui/widgets/bar_chart.h"
#include "ui/widgets/row_bar_chart.h"

namespace halvorn {
namespace {

const GameData& runs_page_data() {
  static const GameData data = GameData::load(HALVORN_GAME_DATA_DIR);
  return data;
}

std::string runs_page_ring() {
  std::ifstream in(std::filesystem::path(HALVORN_ITEM_SAMPLES_DIR) /
                       "041-rare-rings-rune-loop-prismatic-ring-adv.txt",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RollRecord runs_page_roll(const std::string& time, const std::string& run, const std::string& goal,
                          bool met = false) {
  return {time, run, "Rune Loop Prismatic Ring", "Prismatic Ring", "Chaos Orb", {}, met, goal};
}

class StatisticsPageRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_SHIPPED_DATA(runs_page_data().catalog.size() != 0, "no game-data export");
    vars.currency_var.set("Chaos Orb");
    vars.match_rule_var.set("Any selected");
    targets.replace_all({CraftTarget(CraftTarget::Json{
        {"id", "+# to maximum Life"}, {"text", "+# to maximum Life"}, {"state", "Any"}})});
    goal = craft_goal_key(targets.copy(), "Any selected", 1, "All");
    // The newer run met its targets on its third roll; the older one never did.
    std::string lines;
    for (const RollRecord& roll :
         {runs_page_roll("2026-12-15T10:00:01.000Z", "2026-12-15T10:00:00.000Z", goal),
          runs_page_roll("2026-12-15T10:00:02.000Z", "2026-12-15T10:00:00.000Z", goal),
          runs_page_roll("2026-12-16T09:00:01.000Z", "2026-12-16T09:00:00.000Z", goal),
          runs_page_roll("2026-12-16T09:00:02.000Z", "2026-12-16T09:00:00.000Z", goal),
          runs_page_roll("2026-12-16T09:00:03.000Z", "2026-12-16T09:00:00.000Z", goal, true)}) {
      lines += record_line(roll) + "\n";
    }
    write_file_bytes(folder.path() / "2026-12-16.jsonl", lines);
    build_statistics_page(&page, statistics, folder.path(), dialogs, limit_mb, estimator, theme);
    // The boxes carry no meta-object of their own: found by name.
    history = static_cast<HistoryBox*>(page.findChild<QGroupBox*>("roll_history"));
    charts = static_cast<RunCharts*>(page.findChild<QGroupBox*>("run_charts"));
    ASSERT_TRUE(history && charts);
    history->reload();  // as showing the page does
  }

  QWidget window;
  Observable<bool> dark{true};
  ApplicationTheme theme{&window, dark, [] {}};
  SettingsVars vars;
  TargetList targets;
  ItemCapture capture{runs_page_data().catalog, &runs_page_data().base_catalog, vars.item_base_var};
  CostEstimator estimator{runs_page_data(), capture, targets, vars, [] { return nullptr; }};
  SessionStatistics statistics;
  TempFolder folder;
  RecordingDialogs dialogs;
  Observable<std::string> limit_mb{"50"};
  QWidget page;
  std::string goal;
  HistoryBox* history = nullptr;
  RunCharts* charts = nullptr;
};

TEST_F(StatisticsPageRuns, TheChartsDrawTheRunsOfTheHistoryAndTheEstimateOfTheirGoal) {
  // One bar per run, newest first, from the history files.
  const std::vector<ChartRow>& rows = charts->runs_chart()->rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].label.toStdString(), "12-16 09:00 \u00b7 Chaos Orb");
  EXPECT_EQ(rows[0].value, 3.0);
  EXPECT_EQ(rows[0].value_text.toStdString(), "3 (hit after 3)");
  EXPECT_EQ(rows[1].value, 2.0);
  EXPECT_EQ(charts->run_title()->text().toStdString(),
            "Run of 12-16 09:00 \u00b7 Rune Loop Prismatic Ring \u00b7 Chaos Orb: Hit after 3 "
            "applications");
  // No estimate in this session: one plain line, no chart.
  EXPECT_FALSE(charts->no_estimate_label()->isHidden());
  EXPECT_EQ(charts->no_estimate_label()->text().toStdString(), NO_MATCHING_ESTIMATE_TEXT);
  EXPECT_TRUE(charts->hit_chart()->isHidden());

  // An estimate of the same item, goal and currency: its distribution with the run marked.
  capture.capture_text(runs_page_ring());
  estimator.runs = 300;
  estimator.estimate_cost();
  ASSERT_TRUE(estimator.wait_until_finished(std::chrono::seconds(120)));
  history->reload();
  EXPECT_TRUE(charts->no_estimate_label()->isHidden());
  EXPECT_FALSE(charts->hit_chart()->isHidden());
  const BarChartData& data = charts->hit_chart()->data();
  ASSERT_TRUE(estimator.state().result);
  EXPECT_EQ(data.bars.size(), estimator.state().result->buckets.size());
  ASSERT_EQ(data.marks.size(), 1u);
  EXPECT_EQ(data.marks[0].at, 3.0);
  EXPECT_EQ(data.marks[0].label.toStdString(), "Hit after 3 applications");
  EXPECT_NE(charts->hit_caption()->text().toStdString().find(estimator.state().result->note),
            std::string::npos)
      << "the caption says where the odds come from";

  // The run chosen in the filter: the older one, which never hit.
  history->run_filter()->setCurrentIndex(history->run_filter()->findText("2026-12-15T10:00:00.000Z"));
  ASSERT_EQ(charts->hit_chart()->data().marks.size(), 1u);
  EXPECT_EQ(charts->hit_chart()->data().marks[0].label.toStdString(), "Not hit after 2 applications");
  EXPECT_EQ(charts->runs_chart()->rows().size(), 2u) << "the chart of runs keeps every run";

  // Another goal has no estimate.
  vars.match_rule_var.set("All selected");
  estimator.estimate_cost();
  ASSERT_TRUE(estimator.wait_until_finished(std::chrono::seconds(120)));
  history->reload();
  EXPECT_FALSE(charts->hit_chart()->isHidden()) << "the estimate of the runs' goal is still kept";
}

TEST(RunChartTexts, RunsAndHitsInWords) {
  RunSummary run{"2026-12-16T21:29:58.040Z", "n", "b", "Chaos Orb", "g", 1, 1};
  EXPECT_EQ(short_run_time(run.run).toStdString(), "12-16 21:29");
  EXPECT_EQ(short_run_time("odd").toStdString(), "odd");
  EXPECT_EQ(hit_text(run).toStdString(), "Hit after 1 application");
  run.applications = 1234;
  run.hit_after.reset();
  EXPECT_EQ(hit_text(run).toStdString(), "Not hit after 1,234 applications");
  EXPECT_EQ(run_chart_rows({run})[0].value_text.toStdString(), "1,234");
}

}  // namespace
}  // namespace halvorn
