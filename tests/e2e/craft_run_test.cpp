// Whole runs of the program on the simulated desktop and game, with its real threads: F2 on
// the simulated keyboard starts a run, the clicker crafts until the target shows, and every
// stop leaves nothing held and says why in the status line.

#include <regex>

#include "crafting/item_parser.h"
#include "e2e/craft_run_fixture.h"
#include "history/roll_record.h"

namespace halvorn::testing {
namespace {

using namespace std::chrono_literals;
using Kind = TraceStep::Kind;

constexpr const char* TARGET_FOUND = "STOPPED \u00b7 TARGET FOUND: ";
constexpr const char* VERIFICATION_SAFETY = "STOPPED \u00b7 VERIFICATION SAFETY";

using RandomClickerEndToEnd = CraftRunFixture;
using InputGuardEndToEnd = CraftRunFixture;

TEST_F(RandomClickerEndToEnd, RunFromF2ToTheFoundTarget) {
  start_program();
  EXPECT_EQ(status(), "STOPPED");
  board->press(VK_F2_KEY);
  ASSERT_TRUE(pump_until([&] { return status().starts_with(TARGET_FOUND); }, 90s)) << status();
  pump_for(400ms);  // time enough for a click that must not come

  // "STOPPED · TARGET FOUND: " and the goal text, which names the value that met the limit.
  std::smatch value;
  std::string line = status();
  ASSERT_TRUE(
      std::regex_match(line, value, std::regex(".*: 1/1 targets: # to maximum Life \\((\\d+)\\)")))
      << line;
  EXPECT_GE(std::stoi(value[1]), 60);

  auto steps = trace();
  int click_count = count_steps(steps, Kind::click);
  EXPECT_GE(click_count, 2);
  // One start read before the first click, one read per click, each click a Shift+click.
  ASSERT_EQ(steps.front().kind, Kind::advanced_copy);
  EXPECT_EQ(steps[1].kind, Kind::shift_down);
  EXPECT_EQ(count_steps(steps, Kind::advanced_copy), click_count + 1);
  for (const auto& step : steps) {
    if (step.kind == Kind::click) {
      EXPECT_TRUE(step.shift_held);
    }
  }
  // No click after the one that produced the target: the last thing sent is its read.
  EXPECT_EQ(steps.back().kind, Kind::advanced_copy);
  EXPECT_EQ(app->statistics.session().attempts, click_count);
  EXPECT_EQ(app->statistics.session().clipboard_checks, click_count);
  EXPECT_EQ(app->statistics.session().matches, 1);
  EXPECT_EQ(scene.desktop->sounds_started() + scene.desktop->beeps(), 1);
  EXPECT_TRUE(nothing_held());
  EXPECT_FALSE(app->run.monitoring.is_set());
  EXPECT_TRUE(dialogs.boxes.empty());

  // The roll history holds one record per verified roll, in order, of this one run; the last
  // is the roll the game made last, the one that met the target.
  ASSERT_TRUE(app->history.wait_until_written(10s));
  std::vector<RollRecord> records;
  for (const auto& file : history_files(app->history.folder())) {
    HistoryFileContent content = read_history_file(file);
    EXPECT_TRUE(content.damaged_lines.empty());
    records.insert(records.end(), content.records.begin(), content.records.end());
  }
  ASSERT_EQ(static_cast<int>(records.size()), click_count);
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].run, records.front().run);
    EXPECT_EQ(records[i].currency, "Chaos Orb");
    EXPECT_EQ(records[i].targets_met, i + 1 == records.size()) << i;
    if (i > 0) {
      EXPECT_LE(records[i - 1].time, records[i].time);
      EXPECT_NE(records[i - 1].modifiers, records[i].modifiers) << i;  // each a new roll
    }
  }
  const ScreenPoint hovered = scene.desktop->pointer();
  const std::optional<std::string> now = scene.desktop->with_game(
      [&](SandboxGame& game) { return game.copy_text_at(hovered, /*advanced=*/true); });
  ASSERT_TRUE(now);
  const ItemSnapshot last = parse_item_text(*now);
  std::vector<RollModifier> shown;
  for (const ItemModifier& modifier : last.modifiers) shown.push_back({modifier.text, modifier.generation});
  EXPECT_EQ(records.back().modifiers, shown);
  EXPECT_EQ(records.back().item_name, last.name);
}

TEST_F(RandomClickerEndToEnd, ClickWithoutEffectStopsBeforeAnotherClick) {
  start_program();
  scene.desktop->with_game([](SandboxGame& game) {
    game.set_cursor_currency(game.currency_cell_named("Orb of Transmutation"));
  });
  board->press(VK_F2_KEY);
  ASSERT_TRUE(pump_until([&] { return status() == VERIFICATION_SAFETY; })) << status();
  pump_for(300ms);
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(count_steps(trace(), Kind::advanced_copy), 1 + 5);
  EXPECT_EQ(app->smart_status_var.get(),
            "The item tooltip did not confirm a new roll. Stopped safely before another "
            "currency click.");
  EXPECT_TRUE(nothing_held());
}

TEST_F(RandomClickerEndToEnd, StartReadOverEmptySpaceUsesNoCurrency) {
  start_program();
  hover(scene.empty_item_cell);
  board->press(VK_F2_KEY);
  ASSERT_TRUE(pump_until([&] { return status() == VERIFICATION_SAFETY; })) << status();
  pump_for(300ms);
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(app->smart_status_var.get(),
            "Could not read the hovered item before crafting. No currency was used.");
  EXPECT_EQ(app->statistics.session().attempts, 0);
}

TEST_F(RandomClickerEndToEnd, TimedClickingOffMonitorsOnly) {
  start_program();
  app->vars.auto_click_var.set(false);
  pump_for(100ms);
  board->press(VK_F2_KEY);
  ASSERT_TRUE(pump_until([&] { return status() == "MONITORING"; })) << status();
  pump_for(500ms);
  EXPECT_TRUE(scene.desktop->events().empty());
  board->press(VK_F2_KEY);
  ASSERT_TRUE(pump_until([&] { return status() == "Stopped by F2"; })) << status();
}

TEST_F(RandomClickerEndToEnd, InputErrorOnTheClickSwitchesTimedClickingOff) {
  start_program();
  SandboxFaults faults;
  faults.insert_at_most = 1;  // key presses go in; a click is taken only half
  scene.desktop->set_faults(faults);
  board->press(VK_F2_KEY);
  ASSERT_TRUE(pump_until([&] { return dialogs.count("Automatic clicking") > 0; })) << status();
  ASSERT_TRUE(pump_until([&] { return status() == "MONITORING"; })) << status();
  auto sizes = scene.desktop->insertion_sizes();
  pump_for(500ms);
  // Timed clicking is off: no click is tried any more, and the box was shown once.
  auto two_event = [](const std::vector<std::size_t>& list) {
    return std::count(list.begin(), list.end(), std::size_t{2});
  };
  EXPECT_EQ(two_event(scene.desktop->insertion_sizes()), two_event(sizes));
  EXPECT_EQ(dialogs.count("Automatic clicking"), 1);
  EXPECT_FALSE(app->vars.auto_click_var.get());
  EXPECT_NE(dialogs.boxes.front().text.find("Access is denied."), std::string::npos);
  EXPECT_TRUE(dialogs.boxes.front().text.starts_with(
      "Windows input could not be sent. Automatic clicking was disabled.\n\n"));
  EXPECT_FALSE(scene.desktop->left_button_down());
}

TEST_F(InputGuardEndToEnd, F2StopsARunWhileTheUiThreadIsHeld) {
  start_program();
  set_targets({life_target(100000)});  // never met
  pump_for(100ms);
  board->press(VK_F2_KEY);
  ASSERT_TRUE(pump_until([&] { return clicks() >= 2 && scene.desktop->key_down(VK_SHIFT_KEY); }))
      << status();

  // The UI thread is held from here on (no events pumped), as by a modal box. Shift is down,
  // so the key press is Shift+F2.
  board->press(VK_F2_KEY);
  auto pressed = std::chrono::steady_clock::now();
  while (app->run.monitoring.is_set() && std::chrono::steady_clock::now() - pressed < 2s) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_FALSE(app->run.monitoring.is_set());
  std::this_thread::sleep_for(300ms);  // a verification under way may finish meanwhile
  EXPECT_TRUE(nothing_held());
  int clicks_then = clicks();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(clicks(), clicks_then);

  // Once the UI thread runs again, the status line says why.
  ASSERT_TRUE(pump_until([&] { return status() == "Stopped by F2"; }, 5s)) << status();
}

TEST_F(InputGuardEndToEnd, F3HidesAndShowsTheWindowAndF7WithShiftDoesNothing) {
  start_program();
  pump_for(350ms);  // past the start-up timers that show and pin the window
  ASSERT_TRUE(root->isVisible());
  board->press(VK_F3_KEY);
  ASSERT_TRUE(pump_until([&] { return !root->isVisible(); }, 5s));
  board->press(VK_F3_KEY, /*shift=*/true);
  ASSERT_TRUE(pump_until([&] { return root->isVisible(); }, 5s));
  EXPECT_TRUE(root->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(board->press(VK_F7_KEY, /*shift=*/true));
}

TEST_F(InputGuardEndToEnd, TakenHotkeyIsReportedAndTheOthersStillWork) {
  start_program([](SandboxHotkeyBoard& keyboard) { keyboard.take_hotkey(0, VK_F2_KEY); });
  ASSERT_TRUE(pump_until(
      [&] {
        return status() == "Some global hotkeys are in use; on-screen controls remain available";
      },
      5s))
      << status();
  pump_for(350ms);
  board->press(VK_F3_KEY);
  ASSERT_TRUE(pump_until([&] { return !root->isVisible(); }, 5s));
  // Shift+F2 is still ours: a run starts.
  board->press(VK_F2_KEY, /*shift=*/true);
  ASSERT_TRUE(pump_until([&] { return app->run.monitoring.is_set(); }, 5s)) << status();
}

TEST_F(InputGuardEndToEnd, CloseFreesTheHotkeysAndReturnsInTime) {
  start_program();
  board->press(VK_F2_KEY);
  ASSERT_TRUE(pump_until([&] { return clicks() >= 1; })) << status();
  auto asked = std::chrono::steady_clock::now();
  app->close();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 4s);
  EXPECT_FALSE(board->hotkey_registered(0, VK_F2_KEY));
  EXPECT_FALSE(board->hotkey_registered(GUARD_MOD_SHIFT, VK_F3_KEY));
  EXPECT_FALSE(board->hook_installed());
  EXPECT_TRUE(nothing_held());
  EXPECT_TRUE(std::filesystem::exists(folder / "settings.json"));
}

}  // namespace
}  // namespace halvorn::testing
