// The cost estimate's card on the Craft Studio page: "Estimate cost" beside START / STOP, the
// progress bar and Cancel while it runs, the result with the odds note, the refusal message,
// and the greyed result with "Targets changed" after a change. It never calls the run actions.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "craft_studio_page_fixture.h"
#include "estimate/estimate_text.h"
#include "common/player_file.h"
#include "support/temp_folder.h"
#include "ui/theme/style_sheet.h"
#include "ui/widgets/bar_chart.h"

namespace halvorn::test {
namespace {

using EstimateCardTest = CraftStudioPageFixture;

std::string ring_text() {
  std::ifstream in(std::filesystem::path(HALVORN_ITEM_SAMPLES_DIR) /
                       "041-rare-rings-rune-loop-prismatic-ring-adv.txt",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CraftTarget target(const std::string& text) {
  return CraftTarget(CraftTarget::Json{{"id", text}, {"text", text}, {"state", "Any"}});
}

// Lets the card's timer show the finished estimate.
void settle(CostEstimator& estimator) {
  ASSERT_TRUE(estimator.wait_until_finished(std::chrono::seconds(120)));
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 2000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

TEST_F(EstimateCardTest, TheButtonSitsBesideStartStopAndTheCardStartsHidden) {
  const EstimateCard& card = page.estimate;
  ASSERT_TRUE(card.estimate_button && card.card);
  EXPECT_EQ(card.estimate_button->text().toStdString(), "Estimate cost");
  EXPECT_EQ(card.estimate_button->parentWidget(), page.start_stop_button->parentWidget());
  EXPECT_GT(card.estimate_button->x(), page.start_stop_button->x());
  EXPECT_FALSE(card.card->isVisible());
}

TEST_F(EstimateCardTest, ShowsTheResultThenGreysItWhenTheTargetsChange) {
  capture.capture_text(ring_text());
  targets.replace_all({target("+#% to Fire Resistance"), target("+# to maximum Life")});
  estimator.runs = 300;
  vars.currency_var.set("Chaos Orb");
  page.estimate.estimate_button->click();
  EXPECT_TRUE(page.estimate.card->isVisible());
  EXPECT_FALSE(page.estimate.estimate_button->isEnabled());
  EXPECT_TRUE(page.estimate.progress->isVisible());
  EXPECT_TRUE(page.estimate.cancel_button->isVisible());
  settle(estimator);

  const std::string summary = page.estimate.summary_label->text().toStdString();
  EXPECT_EQ(summary.rfind("About ", 0), 0u) << summary;
  EXPECT_NE(summary.find("Chaos Orb"), std::string::npos) << summary;
  EXPECT_NE(summary.find("in 9 of 10 crafts"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("Divine"), std::string::npos) << "no market snapshot, no price";
  EXPECT_TRUE(page.estimate.note_label->isVisible());
  // The shipped weights are only 1 or 0: the card never passes them off as the game's odds.
  EXPECT_EQ(page.estimate.note_label->text().toStdString(), ESTIMATE_EQUAL_ODDS_NOTE);
  EXPECT_FALSE(page.estimate.progress->isVisible());
  EXPECT_FALSE(page.estimate.cancel_button->isVisible());
  EXPECT_TRUE(page.estimate.estimate_button->isEnabled());
  EXPECT_FALSE(page.estimate.stale_label->isVisible());
  EXPECT_EQ(style_name(page.estimate.summary_label).toStdString(), style_role::EMPHASIS);

  targets.replace_all({target("+# to maximum Life")});
  EXPECT_TRUE(page.estimate.stale_label->isVisible());
  EXPECT_EQ(page.estimate.stale_label->text().toStdString(), "Targets changed");
  EXPECT_EQ(style_name(page.estimate.summary_label).toStdString(), style_role::SUBTITLE);
  EXPECT_EQ(page.estimate.summary_label->text().toStdString(), summary);
  // Nothing of the run was touched.
  EXPECT_TRUE(std::find(calls.begin(), calls.end(), "toggle") == calls.end());
}

TEST_F(EstimateCardTest, TheChartShowsTheDistributionWithTheMedianAndNineInTen) {
  capture.capture_text(ring_text());
  targets.replace_all({target("+#% to Fire Resistance"), target("+# to maximum Life")});
  estimator.runs = 300;
  vars.currency_var.set("Chaos Orb");
  page.estimate.estimate_button->click();
  settle(estimator);
  const EstimateState state = estimator.state();
  ASSERT_TRUE(state.result && state.result->median && state.result->p90);
  ASSERT_TRUE(page.estimate.chart);
  EXPECT_TRUE(page.estimate.chart->isVisible());
  const BarChartData& data = page.estimate.chart->data();
  ASSERT_EQ(data.bars.size(), state.result->buckets.size());
  double drawn = 0;
  for (const ChartBar& bar : data.bars) drawn += bar.value;
  EXPECT_EQ(drawn, state.result->hits - state.result->beyond_buckets);
  ASSERT_EQ(data.marks.size(), 2u);
  EXPECT_EQ(data.marks[0].label.toStdString(), "Median " + std::to_string(*state.result->median));
  EXPECT_EQ(data.marks[1].label.toStdString(), "9 in 10: " + std::to_string(*state.result->p90));
  EXPECT_EQ(page.estimate.chart_caption->text().toStdString(),
            estimate_chart_caption(*state.result));
  // Laid out at its real size with its real font, every label fits.
  const BarChartGeometry layout = page.estimate.chart->geometry_now();
  EXPECT_FALSE(layout.plot.isEmpty());
  for (const auto& mark : layout.marks) {
    EXPECT_TRUE(page.estimate.chart->rect().contains(mark.label_rect)) << mark.label.toStdString();
  }
}

TEST_F(EstimateCardTest, BadInputShowsTheMessage) {
  page.estimate.estimate_button->click();
  EXPECT_TRUE(page.estimate.card->isVisible());
  EXPECT_EQ(page.estimate.summary_label->text().toStdString(),
            "Capture an item first: the estimate crafts the captured item.");
  EXPECT_FALSE(page.estimate.progress->isVisible());
  EXPECT_FALSE(page.estimate.note_label->isVisible());
  EXPECT_FALSE(page.estimate.chart->isVisible());
}

TEST_F(EstimateCardTest, TheNoteNamesTheWeightsFileInUse) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "my-weights.json";
  std::ofstream(file, std::ios::binary) << R"({"IncreasedLife1": 0, "IncreasedLife8": 50})";
  capture.capture_text(ring_text());
  targets.replace_all({target("+#% to Fire Resistance"), target("+# to maximum Life")});
  estimator.runs = 200;
  vars.currency_var.set("Chaos Orb");
  page.estimate.estimate_button->click();
  settle(estimator);
  EXPECT_EQ(page.estimate.note_label->text().toStdString(), ESTIMATE_EQUAL_ODDS_NOTE);
  EXPECT_TRUE(page.estimate.load_weights_button->isVisible());
  EXPECT_FALSE(page.estimate.shipped_weights_button->isVisible());

  dialogs.open_answer = file;
  page.estimate.load_weights_button->click();
  EXPECT_EQ(dialogs.boxes, std::vector<std::string>{"open|Load weights file"});
  EXPECT_EQ(path_from_text(vars.weights_file_var.get()), file);
  // The shown result was counted with other odds.
  EXPECT_TRUE(page.estimate.stale_label->isVisible());
  EXPECT_EQ(page.estimate.stale_label->text().toStdString(), "Odds changed");
  EXPECT_TRUE(page.estimate.shipped_weights_button->isVisible());
  EXPECT_EQ(page.estimate.note_label->text().toStdString(), ESTIMATE_EQUAL_ODDS_NOTE);

  page.estimate.estimate_button->click();
  settle(estimator);
  EXPECT_FALSE(page.estimate.stale_label->isVisible());
  EXPECT_EQ(page.estimate.note_label->text().toStdString(),
            "Odds from weights file my-weights.json (2 modifiers); every other modifier that "
            "can roll counts as equally likely.");

  // A refused file leaves the one in use.
  const std::filesystem::path bad = folder.path() / "bad.json";
  std::ofstream(bad, std::ios::binary) << R"({"IncreasedLife1": -3})";
  dialogs.open_answer = bad;
  page.estimate.load_weights_button->click();
  EXPECT_EQ(dialogs.boxes.back(), "error|Weights file|The weight of \"IncreasedLife1\" is -3; "
                                  "weights are 0 or more. The weights in use stay as they were.");
  EXPECT_EQ(path_from_text(vars.weights_file_var.get()), file);
  EXPECT_FALSE(page.estimate.stale_label->isVisible());

  page.estimate.shipped_weights_button->click();
  EXPECT_EQ(vars.weights_file_var.get(), "");
  EXPECT_FALSE(page.estimate.shipped_weights_button->isVisible());
  EXPECT_EQ(page.estimate.stale_label->text().toStdString(), "Odds changed");
  page.estimate.estimate_button->click();
  settle(estimator);
  EXPECT_EQ(page.estimate.note_label->text().toStdString(), ESTIMATE_EQUAL_ODDS_NOTE);
}

TEST_F(EstimateCardTest, CancelStopsARunningEstimate) {
  capture.capture_text(ring_text());
  targets.replace_all({target("+#% to Fire Resistance"), target("+# to maximum Life"),
                       target("+#% to Lightning Resistance")});
  vars.match_rule_var.set("All selected");
  vars.currency_var.set("Chaos Orb");
  estimator.runs = 100000;
  page.estimate.estimate_button->click();
  page.estimate.cancel_button->click();
  EXPECT_EQ(estimator.state().status, EstimateStatus::cancelled);
  EXPECT_FALSE(page.estimate.progress->isVisible());
  EXPECT_TRUE(page.estimate.estimate_button->isEnabled());
}

}  // namespace
}  // namespace halvorn::test
