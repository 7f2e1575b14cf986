// The estimate that refreshes by itself, on fake timers: a burst of changes starts one estimate
// after the pause, a newer change replaces a running estimate, nothing starts without an item
// and a target or while a run clicks, and the button's estimate is not started twice.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "crafting/craft_goal_key.h"
#include "estimate/cost_estimator.h"
#include "estimate/estimate_refresh.h"
#include "item_data/game_data.h"
#include "settings/settings_vars.h"
#include "support/fake_timers.h"
#include "support/shipped_data.h"
#include "targets/item_capture.h"
#include "targets/target_list.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;

const GameData& refresh_game_data() {
  static const GameData data = GameData::load(HALVORN_GAME_DATA_DIR);
  return data;
}

std::string refresh_ring_text() {
  std::ifstream in(std::filesystem::path(HALVORN_ITEM_SAMPLES_DIR) /
                       "041-rare-rings-rune-loop-prismatic-ring-adv.txt",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CraftTarget refresh_target(const std::string& text) {
  return CraftTarget(CraftTarget::Json{{"id", text}, {"text", text}, {"state", "Any"}});
}

class EstimateRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_SHIPPED_DATA(refresh_game_data().catalog.size() != 0, "no game-data export");
    vars.currency_var.set("Chaos Orb");
    vars.match_rule_var.set("Any selected");
    estimator.runs = 200;
  }
  void TearDown() override {
    estimator.cancel_estimate();
    estimator.wait_until_finished(120s);
  }

  // The estimates that finished, by goal.
  std::vector<std::string> finished_goals() {
    EXPECT_TRUE(estimator.wait_until_finished(120s));
    std::vector<std::string> goals;
    for (const MadeEstimate& made : estimator.made_estimates()) goals.push_back(made.goal);
    return goals;
  }
  std::string goal_of(const std::vector<CraftTarget>& list) {
    return craft_goal_key(list, "Any selected", 1, "All");
  }

  testing_support::FakeTimers timers;
  bool clicking = false;
  SettingsVars vars;
  TargetList targets;
  ItemCapture capture{refresh_game_data().catalog, &refresh_game_data().base_catalog,
                      vars.item_base_var};
  CostEstimator estimator{refresh_game_data(), capture, targets, vars, [] { return nullptr; }};
  EstimateRefresh refresh{estimator,
                          capture,
                          targets,
                          vars,
                          [this] { return clicking; },
                          [this](std::chrono::milliseconds delay, std::function<void()> step) {
                            timers.schedule(delay, std::move(step));
                          },
                          [this] { return timers.now(); }};
};

TEST_F(EstimateRefreshTest, ABurstOfChangesStartsOneEstimateOnceTheChangesPause) {
  const std::vector<CraftTarget> goal{refresh_target("+#% to Fire Resistance"),
                                      refresh_target("+# to maximum Life")};
  capture.capture_text(refresh_ring_text());
  timers.advance(200ms);
  targets.replace_all({goal[0]});
  timers.advance(200ms);
  targets.replace_all(goal);
  timers.advance(ESTIMATE_REFRESH_QUIET - 1ms);
  EXPECT_EQ(estimator.state().status, EstimateStatus::idle) << "not before the pause";
  timers.advance(1ms);
  EXPECT_NE(estimator.state().status, EstimateStatus::idle);
  EXPECT_EQ(finished_goals(), std::vector<std::string>{goal_of(goal)});
  EXPECT_FALSE(estimator.state().stale);
  EXPECT_FALSE(refresh.pending());

  // The currency is one of the choices that refresh it.
  vars.currency_var.set("Perfect Chaos Orb");
  timers.advance(ESTIMATE_REFRESH_QUIET);
  EXPECT_EQ(finished_goals().size(), 2u);
  EXPECT_EQ(estimator.state().currency, "Perfect Chaos Orb");
}

TEST_F(EstimateRefreshTest, ANewerChangeCancelsTheEstimateStillRunning) {
  const std::vector<CraftTarget> older{refresh_target("+#% to Fire Resistance")};
  const std::vector<CraftTarget> newer{refresh_target("+# to maximum Life")};
  capture.capture_text(refresh_ring_text());
  estimator.runs = 50'000'000;  // runs until cancelled
  targets.replace_all(older);
  timers.advance(ESTIMATE_REFRESH_QUIET);
  ASSERT_EQ(estimator.state().status, EstimateStatus::running);
  estimator.runs = 200;
  targets.replace_all(newer);
  EXPECT_TRUE(estimator.state().stale);
  timers.advance(ESTIMATE_REFRESH_QUIET);
  // The older one ended cancelled and unrecorded; the newer one is the result.
  EXPECT_EQ(finished_goals(), std::vector<std::string>{goal_of(newer)});
  const EstimateState state = estimator.state();
  EXPECT_EQ(state.status, EstimateStatus::done);
  ASSERT_TRUE(state.result);
  EXPECT_EQ(state.result->runs, 200);
}

TEST_F(EstimateRefreshTest, NothingStartsWithoutAnItemAndATarget) {
  targets.replace_all({refresh_target("+# to maximum Life")});
  timers.advance(5s);
  EXPECT_EQ(estimator.state().status, EstimateStatus::idle) << "no item captured";
  targets.replace_all({});
  capture.capture_text(refresh_ring_text());
  timers.advance(5s);
  EXPECT_EQ(estimator.state().status, EstimateStatus::idle) << "no target";
  EXPECT_EQ(timers.waiting(), 0u);
}

TEST_F(EstimateRefreshTest, WhileARunClicksTheChangeWaitsForTheRunToEnd) {
  capture.capture_text(refresh_ring_text());
  clicking = true;
  targets.replace_all({refresh_target("+# to maximum Life")});
  timers.advance(10s);
  EXPECT_EQ(estimator.state().status, EstimateStatus::idle);
  EXPECT_TRUE(refresh.pending());
  clicking = false;
  timers.advance(ESTIMATE_REFRESH_QUIET);
  EXPECT_EQ(finished_goals().size(), 1u);
  EXPECT_FALSE(refresh.pending());
}

TEST_F(EstimateRefreshTest, TheButtonStillEstimatesAndIsNotStartedAgain) {
  capture.capture_text(refresh_ring_text());
  targets.replace_all({refresh_target("+# to maximum Life")});
  estimator.estimate_cost();  // "Estimate cost" before the pause is over
  EXPECT_EQ(finished_goals().size(), 1u);
  timers.advance(5s);
  EXPECT_EQ(finished_goals().size(), 1u) << "the button's estimate covers the change";
  EXPECT_EQ(estimator.state().status, EstimateStatus::done);

  // A refusal shows on its own, as the button would show it.
  targets.replace_all({refresh_target("+# to Strength")});  // the ring has it already
  timers.advance(ESTIMATE_REFRESH_QUIET);
  EXPECT_EQ(estimator.state().status, EstimateStatus::refused);
  EXPECT_EQ(estimator.state().message, "The item already meets the targets.");
}

}  // namespace
}  // namespace halvorn
