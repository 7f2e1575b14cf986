// The auto-craft loop on the simulated desktop and game, with its real thread: the start read,
// Shift on its paths, the verification after each click, the three stops and input errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <regex>

#include "run/random_clicker.h"
#include "run/random_clicker_trace.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox/sandbox_scene.h"
#include "support/shipped_data.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;
using testing::count_steps;
using testing::TraceStep;
using Kind = TraceStep::Kind;

CraftTarget life_target(std::optional<double> minimum) {
  CraftTarget target;
  target.set_id("life");
  target.set_text("# to maximum Life");
  target.set_state("Any");
  target.set_min_value(minimum);
  return target;
}

SandboxFaults half_clicks() {
  SandboxFaults faults;
  faults.insert_at_most = 1;  // a click inserts one of its two events
  return faults;
}

SandboxFaults refused_input() {
  SandboxFaults faults;
  faults.refuse_input = true;
  return faults;
}

class RandomClickerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path data = HALVORN_GAME_DATA_DIR;
    REQUIRE_SHIPPED_DATA(std::filesystem::exists(data / "repoe_mods.min.json"),
                         "The game-data export is not in " << data);
    SandboxSceneOptions options;
    options.seed = 5;  // at this seed the fifth Chaos Orb brings at least 80 to maximum Life
    options.data_dir = data;
    scene = make_default_scene(options);
    backend = std::make_unique<SandboxPlatformBackend>(*scene.desktop);
    install_platform_backend(backend.get());
    settings.enabled = true;
    settings.low = 0.1;
    settings.high = 0.12;
    settings.currency = "Chaos Orb";
    settings.targets = {life_target(80)};
  }

  void TearDown() override {
    if (clicker) {
      stop_event.set();
      EXPECT_TRUE(clicker->join(2.0));
      clicker.reset();
    }
    install_platform_backend(nullptr);
  }

  void start() {
    clicker = std::make_unique<RandomClicker>(
        monitoring, stop_event,
        [this] {
          std::lock_guard lock(settings_mutex);
          return settings;
        },
        events);
    clicker->start();
  }
  void change(const std::function<void(ClickerSettings&)>& edit) {
    std::lock_guard lock(settings_mutex);
    edit(settings);
  }
  std::vector<TraceStep> trace() { return testing::trace_of(scene.desktop->events()); }
  int clicks() { return count_steps(trace(), Kind::click); }
  int copies() {
    auto steps = trace();
    return count_steps(steps, Kind::advanced_copy) + count_steps(steps, Kind::plain_copy);
  }
  bool nothing_held() {
    return scene.desktop->keys_down().empty() && !scene.desktop->left_button_down();
  }
  void hover(std::size_t cell) {
    auto area =
        scene.desktop->with_game([&](SandboxGame& game) { return game.item_cells()[cell].area; });
    scene.desktop->place_pointer(area.center());
  }
  void put_on_cursor(const std::string& currency) {
    scene.desktop->with_game(
        [&](SandboxGame& game) { game.set_cursor_currency(game.currency_cell_named(currency)); });
  }

  SandboxScene scene;
  std::unique_ptr<SandboxPlatformBackend> backend;
  Flag monitoring, stop_event;
  UiEventQueue events;
  testing::EventLog log{events};
  std::mutex settings_mutex;
  ClickerSettings settings;
  std::unique_ptr<RandomClicker> clicker;
};

TEST_F(RandomClickerRun, FoundTargetStopsWithOneEventOneSoundAndNoFurtherClick) {
  start();
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::target_found) > 0; }, 60s));
  std::this_thread::sleep_for(400ms);  // time enough for a click that should not come

  EXPECT_FALSE(monitoring.is_set());
  EXPECT_TRUE(nothing_held());
  EXPECT_EQ(log.count(UiEventKind::target_found), 1);
  EXPECT_EQ(scene.desktop->sounds_started() + scene.desktop->beeps(), 1);  // one sound
  EXPECT_TRUE(std::regex_match(log.first_payload(UiEventKind::target_found),
                               std::regex(R"(1/1 targets: # to maximum Life \((\d+)\))")));

  // One start read, then per click: Shift+click, Shift up, one read; the event that found the
  // target comes after the last click.
  auto steps = trace();
  int click_count = count_steps(steps, Kind::click);
  ASSERT_GE(click_count, 1);
  EXPECT_EQ(log.count(UiEventKind::craft_attempt, "Chaos Orb"), click_count);
  EXPECT_EQ(log.count(UiEventKind::clipboard_check), click_count);
  EXPECT_EQ(count_steps(steps, Kind::advanced_copy), click_count + 1);
  EXPECT_EQ(count_steps(steps, Kind::plain_copy), 0);
  ASSERT_EQ(steps.front().kind, Kind::advanced_copy);
  for (const auto& step : steps) {
    if (step.kind == Kind::click) {
      EXPECT_TRUE(step.shift_held);
    }
  }
  EXPECT_EQ(steps.back().kind, Kind::advanced_copy);  // the read that found it; no click after
  const auto& log_events = log.events();
  EXPECT_EQ(log_events.back().kind, UiEventKind::target_found);

  // Each delay is drawn after the verification: consecutive clicks are at least the 0.14 s
  // wait plus the shortest delay apart.
  auto times = testing::click_times(steps);
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 230.0);

  // Every click reached the item with the currency still on the cursor.
  scene.desktop->with_game([&](SandboxGame& game) {
    EXPECT_EQ(static_cast<int>(game.applications().size()), click_count);
    for (const auto& application : game.applications()) EXPECT_TRUE(application.applied);
    EXPECT_EQ(game.cursor_currency(), std::optional<std::string>("Chaos Orb"));
    return 0;
  });
}

TEST_F(RandomClickerRun, ClickWithoutEffectStopsAfterFiveReadsBeforeAnotherClick) {
  put_on_cursor("Orb of Transmutation");  // a rare item refuses it: the text stays the same
  start();
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::verification_failed) > 0; }));
  std::this_thread::sleep_for(300ms);

  // No read showed a new roll, so no attempt is counted for the click.
  EXPECT_EQ(log.events(), (std::vector<UiEvent>{
                              {UiEventKind::verification_failed, ROLL_NOT_CONFIRMED_MESSAGE}}));
  auto steps = trace();
  EXPECT_EQ(count_steps(steps, Kind::click), 1);
  EXPECT_EQ(count_steps(steps, Kind::advanced_copy), 1 + 5);
  // The reads after the click span the 0.14 s wait and five 0.08 s waits at the least.
  double click_time = testing::click_times(steps).front();
  EXPECT_GE(steps.back().time_ms - click_time, 400.0);
  EXPECT_FALSE(monitoring.is_set());
  EXPECT_TRUE(nothing_held());
}

// F2 clears the flag while the read after a click is under way: the read sends no further copy
// and posts nothing (the stop has said why), and a run started at once makes its own start read
// instead of carrying on the stopped run's session.
TEST_F(RandomClickerRun, AStopDuringTheReadEndsItAndTheNextRunReadsAfresh) {
  put_on_cursor("Orb of Transmutation");  // the reads after the click would go on for 0.54 s
  start();
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return count_steps(trace(), Kind::click) > 0; }));
  monitoring.clear();
  const int copies_at_stop = copies();
  std::this_thread::sleep_for(700ms);
  EXPECT_EQ(log.count(UiEventKind::verification_failed), 0);
  EXPECT_LE(copies() - copies_at_stop, 1);  // at most the copy already under way
  EXPECT_TRUE(nothing_held());

  const auto before_restart = trace().size();
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return count_steps(trace(), Kind::click) > 1; }));
  const auto steps = trace();
  bool read_first = false;
  for (std::size_t i = before_restart; i < steps.size(); ++i) {
    if (steps[i].kind == Kind::advanced_copy) read_first = true;
    if (steps[i].kind == Kind::click) break;
  }
  EXPECT_TRUE(read_first) << "the run after the restart clicked before its own start read";
}

// Shift switched off while a run clicks: the run ends before another click, with the reason.
TEST_F(RandomClickerRun, ShiftOffRefusalEndsARunningRunBeforeTheNextClick) {
  start();
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return count_steps(trace(), Kind::click) > 0; }));
  change([](ClickerSettings& s) { s.hold_shift = false; });
  ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::run_refused) > 0; }));
  const int clicks = count_steps(trace(), Kind::click);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(log.first_payload(UiEventKind::run_refused), SHIFT_OFF_REFUSAL);
  EXPECT_LE(count_steps(trace(), Kind::click), clicks);
  EXPECT_FALSE(monitoring.is_set());
  EXPECT_TRUE(nothing_held());
}

// The run ends while the system refuses input, so its releases cannot go in: once input is
// taken again, nothing is left held down.
TEST_F(RandomClickerRun, ReleasesRefusedAtTheStopAreSentOnceInputIsTakenAgain) {
  start();
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return count_steps(trace(), Kind::click) > 0; }));
  ASSERT_TRUE(log.wait_until([&] { return scene.desktop->key_down(VK_SHIFT_KEY); }));
  scene.desktop->set_faults(refused_input());
  change([](ClickerSettings& s) { s.hold_shift = false; });
  ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::run_refused) > 0; }));
  EXPECT_TRUE(scene.desktop->key_down(VK_SHIFT_KEY));  // its release was refused
  scene.desktop->set_faults(SandboxFaults{});
  EXPECT_TRUE(log.wait_until([&] { return nothing_held(); }, 2s));
  EXPECT_FALSE(monitoring.is_set());
}

TEST_F(RandomClickerRun, StartReadOverEmptySpaceStopsWithoutAnyClick) {
  hover(scene.empty_item_cell);
  start();
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::verification_failed) > 0; }));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(log.events(),
            (std::vector<UiEvent>{{UiEventKind::verification_failed, START_READ_FAILED_MESSAGE}}));
  auto steps = trace();
  EXPECT_EQ(count_steps(steps, Kind::click), 0);
  EXPECT_EQ(count_steps(steps, Kind::advanced_copy), 1);
  EXPECT_EQ(count_steps(steps, Kind::plain_copy), 1);  // the fallback of the one read
  EXPECT_FALSE(monitoring.is_set());
}

TEST_F(RandomClickerRun, GameLosingFocusReleasesShiftAndKeepsTheSession) {
  change([](ClickerSettings& s) { s.low = s.high = 1.0; });
  start();
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return scene.desktop->key_down(VK_SHIFT_KEY); }));
  EXPECT_EQ(clicks(), 0);  // the click is pending

  auto left = std::chrono::steady_clock::now();
  int other = scene.desktop->add_window("Notes", "notepad.exe");
  ASSERT_TRUE(log.wait_until([&] { return !scene.desktop->key_down(VK_SHIFT_KEY); }, 2s));
  EXPECT_LT(std::chrono::steady_clock::now() - left, 500ms);  // about 0.05 s
  std::this_thread::sleep_for(1300ms);
  EXPECT_EQ(clicks(), 0);
  (void)other;

  int copies_before = copies();
  auto back = std::chrono::steady_clock::now();
  scene.desktop->bring_to_front(scene.game_window);
  ASSERT_TRUE(log.wait_until([&] { return clicks() == 1; }, 5s));
  // A fresh delay is drawn on return, and no second start read is made.
  EXPECT_GE(std::chrono::steady_clock::now() - back, 800ms);
  auto steps = trace();
  int copies_at_click = 0;
  for (const auto& step : steps) {
    if (step.kind == Kind::click) break;
    copies_at_click += step.kind == Kind::advanced_copy || step.kind == Kind::plain_copy;
  }
  EXPECT_EQ(copies_at_click, copies_before);
  EXPECT_EQ(copies_before, 1);
}

TEST_F(RandomClickerRun, TimedClickingOffOnlyMonitors) {
  change([](ClickerSettings& s) { s.enabled = false; });
  start();
  monitoring.set();
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(scene.desktop->events().empty());
  EXPECT_TRUE(log.events().empty());
  EXPECT_TRUE(monitoring.is_set());
}

TEST_F(RandomClickerRun, WithoutVerificationClicksGoOnWithoutReadsAndShiftStaysDown) {
  struct Case {
    const char* name;
    std::function<void(ClickerSettings&)> edit;
  };
  const std::vector<Case> cases = {
      {"targets removed", [](ClickerSettings& s) { s.targets.clear(); }},
      {"verification off", [](ClickerSettings& s) { s.verify = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.desktop->clear_events();
    change([](ClickerSettings& s) { s.targets = {life_target(100000)}; });  // never met
    start();
    monitoring.set();
    ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::clipboard_check) >= 1; }));
    change(c.edit);
    int copies_then = copies();
    int clicks_then = clicks();
    ASSERT_TRUE(log.wait_until([&] { return clicks() >= clicks_then + 4; }));
    monitoring.clear();
    ASSERT_TRUE(log.wait_until([&] { return !scene.desktop->key_down(VK_SHIFT_KEY); }, 2s));

    auto steps = trace();
    // At most the read of the click under way when the change came.
    EXPECT_LE(copies(), copies_then + 1);
    // From the second click after the change on, Shift is never released between clicks.
    std::vector<std::size_t> click_positions;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].kind == Kind::click) click_positions.push_back(i);
    }
    std::size_t from = click_positions[static_cast<std::size_t>(clicks_then) + 1];
    for (std::size_t i = from; i < click_positions.back(); ++i) {
      EXPECT_NE(steps[i].kind, Kind::shift_up);
      EXPECT_NE(steps[i].kind, Kind::advanced_copy);
    }
    EXPECT_TRUE(nothing_held());
    stop_event.set();
    ASSERT_TRUE(clicker->join(2.0));
    clicker.reset();
    stop_event.clear();
    log.events();
  }
}

TEST_F(RandomClickerRun, InputErrorOnClickIsReportedOnceUntilAClickSucceeds) {
  change([](ClickerSettings& s) { s.verify = false; });
  scene.desktop->set_faults(half_clicks());
  start();
  monitoring.set();
  auto two_event_insertions = [&] {
    int n = 0;
    for (auto size : scene.desktop->insertion_sizes()) n += size == 2 ? 1 : 0;
    return n;
  };
  ASSERT_TRUE(log.wait_until([&] { return two_event_insertions() >= 4; }));
  EXPECT_EQ(log.count(UiEventKind::auto_click_error), 1);
  EXPECT_EQ(log.count(UiEventKind::craft_attempt), 0);
  EXPECT_NE(log.first_payload(UiEventKind::auto_click_error).find("denied"), std::string::npos)
      << log.first_payload(UiEventKind::auto_click_error);

  // A successful click clears the mark, so the next failure is reported again.
  scene.desktop->set_faults(SandboxFaults{});
  ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::craft_attempt) >= 1; }));
  scene.desktop->set_faults(half_clicks());
  ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::auto_click_error) == 2; }));

  // The UI thread answers by switching timed clicking off: the loop goes quiet.
  change([](ClickerSettings& s) { s.enabled = false; });
  std::this_thread::sleep_for(100ms);
  auto sizes = scene.desktop->insertion_sizes().size();
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(scene.desktop->insertion_sizes().size(), sizes);
  EXPECT_EQ(log.count(UiEventKind::auto_click_error), 2);
}

TEST_F(RandomClickerRun, FailedKeyPressOfTheStartReadStopsTheRunAndTheLoopGoesOn) {
  scene.desktop->set_faults(refused_input());
  start();
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::verification_failed) > 0; }));
  EXPECT_EQ(log.events().front(),
            (UiEvent{UiEventKind::verification_failed, START_READ_FAILED_MESSAGE}));
  EXPECT_FALSE(monitoring.is_set());

  // The loop is still there: a new run with input working crafts.
  scene.desktop->set_faults(SandboxFaults{});
  scene.desktop->clear_events();
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::clipboard_check) >= 1; }));
  EXPECT_EQ(log.count(UiEventKind::auto_click_error), 0);
}

TEST_F(RandomClickerRun, TargetWithUnreadableLimitStopsTheRunWithoutClicking) {
  CraftTarget broken = life_target(std::nullopt);
  broken.set_member("min_value", "high");
  change([&](ClickerSettings& s) { s.targets = {broken}; });
  start();
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::verification_failed) > 0; }));
  std::string event = log.first_payload(UiEventKind::verification_failed);
  EXPECT_NE(event.find("\"high\""), std::string::npos) << event;
  EXPECT_TRUE(event.ends_with(NO_CURRENCY_USED_SUFFIX)) << event;
  EXPECT_EQ(clicks(), 0);
  EXPECT_FALSE(monitoring.is_set());

  // Broken during a run (an edited list reaches the snapshot): no click after that.
  change([](ClickerSettings& s) { s.targets = {life_target(100000)}; });
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::clipboard_check) >= 1; }));
  change([&](ClickerSettings& s) { s.targets = {broken}; });
  ASSERT_TRUE(log.wait_until([&] { return log.count(UiEventKind::verification_failed) == 2; }));
  int clicks_at_stop = clicks();
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(clicks(), clicks_at_stop);
  EXPECT_TRUE(log.events().back().payload.ends_with(NO_FURTHER_CLICK_SUFFIX));
  EXPECT_FALSE(monitoring.is_set());
}

TEST_F(RandomClickerRun, StopEventEndsTheLoopAndReleasesShift) {
  change([](ClickerSettings& s) { s.low = s.high = 5.0; });
  start();
  monitoring.set();
  ASSERT_TRUE(log.wait_until([&] { return scene.desktop->key_down(VK_SHIFT_KEY); }));
  auto asked = std::chrono::steady_clock::now();
  stop_event.set();
  EXPECT_TRUE(clicker->join(2.0));
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s);
  EXPECT_FALSE(scene.desktop->key_down(VK_SHIFT_KEY));
  EXPECT_EQ(clicks(), 0);
}

}  // namespace
}  // namespace halvorn
