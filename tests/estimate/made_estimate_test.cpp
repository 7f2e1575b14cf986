// A finished run is set against the newest estimate of the same item base, goal and currency.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimate/made_estimate.h"

namespace halvorn {
namespace {

MadeEstimate made_for(const std::string& base, const std::string& currency, const std::string& goal,
                      int runs) {
  MadeEstimate made{"Rune Loop " + base, base, currency, goal, {}};
  made.result.runs = runs;
  return made;
}

TEST(EstimateForRun, TakesTheNewestEstimateOfTheSameBaseGoalAndCurrency) {
  const std::vector<MadeEstimate> made = {
      made_for("Prismatic Ring", "Chaos Orb", "goal-1", 100),
      made_for("Prismatic Ring", "Chaos Orb", "goal-2", 200),
      made_for("Gold Amulet", "Chaos Orb", "goal-1", 300),
      made_for("Prismatic Ring", "Orb of Alchemy", "goal-1", 400),
      made_for("Prismatic Ring", "Chaos Orb", "goal-1", 500),
  };
  const struct {
    std::string base, currency, goal;
    int runs;  // of the estimate found; 0 for none
  } cases[] = {
      {"Prismatic Ring", "Chaos Orb", "goal-1", 500},
      {"Prismatic Ring", "Chaos Orb", "goal-2", 200},
      {"Gold Amulet", "Chaos Orb", "goal-1", 300},
      {"Prismatic Ring", "Orb of Alchemy", "goal-1", 400},
      {"Prismatic Ring", "Orb of Alchemy, Chaos Orb", "goal-1", 0},
      {"Prismatic Ring", "Chaos Orb", "goal-3", 0},
      {"Prismatic Ring", "Chaos Orb", "", 0},  // rolls of a version that named no goal
      {"Sapphire Ring", "Chaos Orb", "goal-1", 0},
  };
  for (const auto& c : cases) {
    RunSummary run;
    run.item_name = "Another Name";  // a roll may rename a rare item: the base names it
    run.item_base = c.base;
    run.currency = c.currency;
    run.goal = c.goal;
    const MadeEstimate* found = estimate_for_run(made, run);
    EXPECT_EQ(found ? found->result.runs : 0, c.runs) << c.base << " / " << c.currency << " / " << c.goal;
  }
  EXPECT_EQ(estimate_for_run({}, RunSummary{"r", "n", "Prismatic Ring", "Chaos Orb", "goal-1", 1, 1}),
            nullptr);
}

}  // namespace
}  // namespace halvorn
