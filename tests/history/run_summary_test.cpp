// The history by run: rolls per run, newest run first, with the item, the currencies and the
// applications until the targets were first met.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "history/history_view.h"
#include "history/run_summary.h"

namespace halvorn {
namespace {

RollRecord summary_roll(const std::string& time, const std::string& run, const std::string& currency,
                        bool met = false, const std::string& name = "Rune Loop Prismatic Ring") {
  return {time, run, name, "Prismatic Ring", currency, {}, met, "goal-" + run};
}

TEST(ApplicationsUntilHit, CountsToTheFirstRollThatMetTheTargets) {
  const struct {
    std::vector<bool> met;
    std::optional<int> expected;
  } cases[] = {
      {{}, std::nullopt},
      {{false, false}, std::nullopt},
      {{true}, 1},
      {{false, false, true, true}, 3},
      {{false, true, false, true}, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(applications_until_hit(c.met), c.expected) << c.met.size();
  }
}

TEST(RunSummaries, GroupsTheRollsOfEachRunNewestRunFirst) {
  HistoryView view;  // the history as the page holds it, newest first
  view.set_records({
      summary_roll("2026-12-15T10:00:00.000Z", "run-a", "Chaos Orb", false, "Old Name"),
      summary_roll("2026-12-15T10:00:01.000Z", "run-a", "Chaos Orb"),
      summary_roll("2026-12-15T10:00:02.000Z", "run-a", "Chaos Orb", true),
      summary_roll("2026-12-16T09:00:00.000Z", "run-b", "Orb of Alchemy"),
      summary_roll("2026-12-16T09:00:01.000Z", "run-b", "Chaos Orb"),
      summary_roll("2026-12-16T09:00:02.000Z", "run-b", "Orb of Alchemy"),
      summary_roll("2026-12-17T08:00:00.000Z", "run-c", "Chaos Orb", true),
  });
  const struct {
    std::string run;
    std::string currency;
    int applications;
    std::optional<int> hit_after;
  } expected[] = {
      {"run-c", "Chaos Orb", 1, 1},
      {"run-b", "Orb of Alchemy, Chaos Orb", 3, std::nullopt},
      {"run-a", "Chaos Orb", 3, 3},
  };
  const std::vector<RunSummary> runs = run_summaries(view.records(), 20);
  ASSERT_EQ(runs.size(), std::size(expected));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].run, expected[i].run);
    EXPECT_EQ(runs[i].currency, expected[i].currency) << runs[i].run;
    EXPECT_EQ(runs[i].applications, expected[i].applications) << runs[i].run;
    EXPECT_EQ(runs[i].hit_after, expected[i].hit_after) << runs[i].run;
    EXPECT_EQ(runs[i].goal, "goal-" + expected[i].run);
  }
  EXPECT_EQ(runs[2].item_name, "Old Name");  // the run's first roll names its item
  EXPECT_EQ(runs[2].item_base, "Prismatic Ring");

  // Only the newest runs, whole.
  const std::vector<RunSummary> newest = run_summaries(view.records(), 2);
  ASSERT_EQ(newest.size(), 2u);
  EXPECT_EQ(newest[1].run, "run-b");
  EXPECT_EQ(newest[1].applications, 3);
  EXPECT_TRUE(run_summaries({}, 20).empty());
}

}  // namespace
}  // namespace halvorn
