// The controller on the offscreen platform: construction, the UI tick and its event table, and
// the operations that start, stop and reconfigure a run.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/input.h"
#include "platform/window_geometry.h"
#include "app/app_fixture.h"

namespace halvorn {
namespace {

using ControllerTest = AppFixture;

void write_file(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST_F(ControllerTest, StartsFromDefaultsAndWritesNoSettingsFile) {
  Controller& app = make_app();
  run_event_loop_for(400);  // the first ticks and the start-up timers run
  EXPECT_FALSE(std::filesystem::exists(settings_file()));
  EXPECT_EQ(window_->windowTitle().toStdString(), "Halvorn");
  EXPECT_EQ(app.run.status_var.get(), "STOPPED");
  EXPECT_EQ(app.database_status_var.get(), "0 item bases \u00b7 0 grouped modifiers");
  EXPECT_EQ(app.statistics.session_summary_var.get(),
            "Attempts 0  \u2022  Matches 0  \u2022  Completed items 0");
  EXPECT_EQ(app.capture.captured_item_var.get(), "No item captured");
  EXPECT_EQ(app.smart_status_var.get(), "No smart batch is running.");
  EXPECT_EQ(app.library.catalog_search_var.get(), "spell skills");
  EXPECT_EQ(app.modes.craft_mode_description_var.get(),
            "Repeat the selected explicit-changing currency until the target rule is satisfied.");
  const ShellValues& shell = app.shell->values();
  EXPECT_EQ(shell.available_modes.size(), 7u);
  EXPECT_EQ(shell.available_currencies.size(), 21u);
  ASSERT_EQ(app.targets.selected_targets().size(), 1u);
  EXPECT_EQ(app.targets.selected_targets()[0].id(), "explicit.stat_124131830");
  EXPECT_EQ(app.vars.auto_click_min_var.get(), "0.85");
  // It starts at least 1180 px wide; the player may make it smaller, down to the minimum.
  EXPECT_GE(window_->width(), 1180);
  EXPECT_EQ(window_->minimumSize(), QSize(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT));
  EXPECT_TRUE(dialogs_.boxes.empty());
}

TEST_F(ControllerTest, TakesItsValuesFromTheSettingsFile) {
  write_file(settings_file(), R"({"craft_mode": "Fracture Scout", "required_count": 0,
      "auto_click_min_seconds": 5, "auto_click_max_seconds": 2, "selected_targets": []})");
  Controller& app = make_app();
  EXPECT_EQ(app.vars.currency_var.get(), "Fracturing Orb");
  EXPECT_EQ(app.run.clicker_settings.required_count, 1);
  EXPECT_EQ(app.run.clicker_settings.low, 2.0);
  EXPECT_EQ(app.run.clicker_settings.high, 5.0);
  EXPECT_TRUE(app.targets.selected_targets().empty());
  EXPECT_EQ(app.modes.craft_mode_description_var.get().substr(0, 32), "Verify the requested fractured m");
}

TEST_F(ControllerTest, HandlesAtMost200EventsPerTick) {
  Controller& app = make_app();
  for (int i = 0; i < 250; ++i) app.run.ui_events.put({UiEventKind::craft_attempt, "Chaos Orb"});
  app.poll_ui();
  EXPECT_EQ(app.statistics.session().attempts, 200);
  EXPECT_EQ(app.run.ui_events.size(), 50u);
  app.poll_ui();
  EXPECT_EQ(app.statistics.session().attempts, 250);
  EXPECT_EQ(app.statistics.session().uses_of("Chaos Orb"), 250);
  EXPECT_EQ(app.statistics.session_summary_var.get(),
            "Attempts 250  \u2022  Matches 0  \u2022  Completed items 0");
}

TEST_F(ControllerTest, TheTickRunsByItselfEvery80Milliseconds) {
  Controller& app = make_app();
  app.run.ui_events.put({UiEventKind::clipboard_check, {}});
  run_event_loop_for(300);
  EXPECT_EQ(app.statistics.session().clipboard_checks, 1);
  app.run.ui_events.put({UiEventKind::clipboard_check, {}});
  run_event_loop_for(300);
  EXPECT_EQ(app.statistics.session().clipboard_checks, 2);
}

TEST_F(ControllerTest, EventsSetTheStatusLineAndTheCounters) {
  Controller& app = make_app();
  using K = UiEventKind;
  struct Step {
    UiEvent event;
    const char* status;
  };
  const Step steps[] = {
      {{K::hotkey_error, {}},
       "Some global hotkeys are in use; on-screen controls remain available"},
      {{K::craft_attempt, {}},
       "Some global hotkeys are in use; on-screen controls remain available"},
      {{K::target_found, "+# to maximum Life"}, "STOPPED \u00b7 TARGET FOUND: +# to maximum Life"},
      {{K::verification_failed, "Could not read the hovered item before crafting."},
       "STOPPED \u00b7 VERIFICATION SAFETY"},
      {{K::run_refused, "Path of Exile 2 runs as administrator; start Halvorn the same way"},
       "Path of Exile 2 runs as administrator; start Halvorn the same way"},
      {{K::stopped, {}}, "Stopped by F2"},
  };
  for (const Step& step : steps) {
    app.run.ui_events.put(step.event);
    app.poll_ui();
    EXPECT_EQ(app.run.status_var.get(), step.status) << step.event.payload;
  }
  EXPECT_EQ(app.statistics.session().attempts, 1);
  EXPECT_EQ(app.statistics.session().uses_of("Chaos Orb"), 1);  // an empty payload counts the currency
  EXPECT_EQ(app.statistics.session().matches, 1);
  EXPECT_EQ(app.statistics.session().last_result, "+# to maximum Life");
  EXPECT_EQ(app.smart_status_var.get(), "Could not read the hovered item before crafting.");

  app.run.ui_events.put({UiEventKind::smart_status, "Item 2 of 5"});
  app.run.ui_events.put({UiEventKind::live_exchange_error, "timed out"});
  app.poll_ui();
  EXPECT_EQ(app.smart_status_var.get(), "Item 2 of 5");
  EXPECT_EQ(app.market.exchange_source_var.get(), "Live price refresh failed: timed out");
}

TEST_F(ControllerTest, StatusLineFollowsTheRun) {
  Controller& app = make_app();
  app.toggle_monitoring();
  app.poll_ui();
  EXPECT_EQ(app.run.status_var.get(), "MONITORING");
  app.vars.auto_click_var.set(true);
  app.poll_ui();
  EXPECT_EQ(app.run.status_var.get(), PAUSED_STATUS);  // no game on this desktop yet
  desktop_.add_window("Path of Exile 2", "PathOfExile.exe");
  app.poll_ui();
  EXPECT_EQ(app.run.status_var.get(), "MONITORING + CLICKING");
  app.toggle_monitoring();
  app.poll_ui();
  EXPECT_FALSE(app.run.monitoring.is_set());
  EXPECT_EQ(app.run.status_var.get(), "Stopped by F2");
  // The next start clears the stop reason.
  app.run.ui_events.put({UiEventKind::toggle, {}});
  app.poll_ui();
  EXPECT_TRUE(app.run.monitoring.is_set());
  EXPECT_TRUE(app.run.last_stop_reason.empty());
}

TEST_F(ControllerTest, F2ChecksThePreconditionsBeforeARunStarts) {
  Controller& app = make_app();
  app.run.ui_events.put({UiEventKind::hotkey_error, {}});
  app.poll_ui();
  const std::string before = app.run.status_var.get();

  app.vars.craft_mode_var.set("Profit Craft Planner");
  app.run.ui_events.put({UiEventKind::toggle, {}});
  app.poll_ui();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].kind, "info");
  EXPECT_EQ(dialogs_.boxes[0].title, "Profit Craft Planner");
  EXPECT_EQ(dialogs_.boxes[0].text,
            "This profile prepares safe targets and costs. Choose Explicit Spam, Fracture Batch "
            "or Magic Annul + Augment when you are ready to run a craft.");

  app.vars.craft_mode_var.set("Explicit Spam");
  app.vars.clipboard_verify_var.set(false);
  app.run.ui_events.put({UiEventKind::toggle, {}});
  app.poll_ui();
  app.vars.clipboard_verify_var.set(true);
  app.targets.replace_all({}, /*follow_up=*/false);
  app.run.ui_events.put({UiEventKind::toggle, {}});
  app.poll_ui();
  ASSERT_EQ(dialogs_.boxes.size(), 3u);
  for (int i : {1, 2}) {
    EXPECT_EQ(dialogs_.boxes[i].kind, "warning");
    EXPECT_EQ(dialogs_.boxes[i].title, "Detection target required");
    EXPECT_EQ(dialogs_.boxes[i].text,
              "Add at least one database target and keep clipboard verification enabled.");
  }
  EXPECT_FALSE(app.run.monitoring.is_set());
  EXPECT_EQ(app.run.status_var.get(), before);
}

TEST_F(ControllerTest, AFailingHandlerDoesNotStopTheTick) {
  Controller& app = make_app();
  dialogs_.throw_on_error_box = true;
  app.run.ui_events.put({UiEventKind::hook_error, {}});
  app.run.ui_events.put({UiEventKind::clipboard_check, {}});
  app.run.ui_events.put({UiEventKind::target_found, "+# to Spirit"});
  app.poll_ui();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].title, "Windows input");
  EXPECT_EQ(app.statistics.session().clipboard_checks, 1);
  EXPECT_EQ(app.run.status_var.get(), "STOPPED \u00b7 TARGET FOUND: +# to Spirit");
  // And the tick goes on arming itself.
  app.run.ui_events.put({UiEventKind::clipboard_check, {}});
  run_event_loop_for(300);
  EXPECT_EQ(app.statistics.session().clipboard_checks, 2);
}

TEST_F(ControllerTest, AnInputErrorSwitchesTimedClickingOffWithoutSaving) {
  Controller& app = make_app();
  app.vars.auto_click_var.set(true);
  app.run.ui_events.put({UiEventKind::auto_click_error, "Access is denied."});
  app.run.ui_events.put({UiEventKind::auto_click_error, "Access is denied."});
  app.poll_ui();
  EXPECT_FALSE(app.vars.auto_click_var.get());
  // The loop's own copy is off at once, not only at the next tick, so no click follows while
  // the box is open.
  EXPECT_FALSE(app.run.clicker_settings.enabled);
  ASSERT_EQ(dialogs_.boxes.size(), 2u);  // one box per event
  EXPECT_EQ(dialogs_.boxes[0].title, "Automatic clicking");
  EXPECT_EQ(dialogs_.boxes[0].text,
            "Windows input could not be sent. Automatic clicking was disabled.\n\n"
            "Access is denied.");
  EXPECT_FALSE(std::filesystem::exists(settings_file()));
}

TEST_F(ControllerTest, ModeChangesSetTheirValuesAndSave) {
  Controller& app = make_app();
  struct Case {
    const char* mode;
    const char* currency_before;
    const char* affix_filter;
    const char* target_state;
    const char* currency_after;
  };
  const Case cases[] = {
      {"Fracture Scout", "Chaos Orb", "All", "Fractured", "Chaos Orb"},
      {"Prefix Focus", "Chaos Orb", "Prefix", "Fractured", "Chaos Orb"},
      {"Suffix Focus", "", "Suffix", "Fractured", "Chaos Orb"},
      {"Fracture Batch", "Regal Orb", "Suffix", "Any", "Regal Orb"},
      {"Magic Annul + Augment", "Custom", "Suffix", "Any", "Perfect Orb of Augmentation"},
      {"No such mode", "Custom", "Suffix", "Any", "Chaos Orb"},
  };
  for (const Case& c : cases) {
    app.vars.craft_mode_var.set(c.mode);
    app.vars.currency_var.set(c.currency_before);
    app.modes.craft_mode_changed();
    EXPECT_EQ(app.vars.affix_filter_var.get(), c.affix_filter) << c.mode;
    EXPECT_EQ(app.vars.target_state_var.get(), c.target_state) << c.mode;
    EXPECT_EQ(app.vars.currency_var.get(), c.currency_after) << c.mode;
  }
  EXPECT_EQ(app.modes.craft_mode_description_var.get(),
            "Repeat the selected explicit-changing currency until the target rule is satisfied.");
  SettingsValues saved = read_settings(load_settings_file(settings_file()));
  EXPECT_EQ(saved.craft_mode, "Explicit Spam");  // not a mode: read back as the default
  EXPECT_EQ(saved.target_state, "Any");
}

TEST_F(ControllerTest, TheTimedClickingSwitchReachesTheLoopAtOnce) {
  Controller& app = make_app();
  app.vars.auto_click_var.set(true);
  app.auto_click_toggle_changed();
  EXPECT_TRUE(app.auto_click_settings().enabled);
  send_key(VK_SHIFT_KEY);
  ASSERT_TRUE(desktop_.key_down(VK_SHIFT_KEY));
  app.vars.auto_click_var.set(false);
  app.auto_click_toggle_changed();
  EXPECT_FALSE(app.auto_click_settings().enabled);
  EXPECT_FALSE(desktop_.key_down(VK_SHIFT_KEY));  // switched off: input released
  EXPECT_FALSE(read_settings(load_settings_file(settings_file())).auto_click_enabled);
}

TEST_F(ControllerTest, DelaysReachTheLoopAtTheNextTickAndAnEmptiedFieldKeepsTheLast) {
  Controller& app = make_app();
  app.vars.auto_click_min_var.set("0.4");
  app.vars.auto_click_max_var.set("0.2");
  EXPECT_EQ(app.auto_click_settings().low, 0.85);  // not before the tick
  app.poll_ui();
  EXPECT_EQ(app.auto_click_settings().low, 0.2);
  EXPECT_EQ(app.auto_click_settings().high, 0.4);
  app.vars.auto_click_min_var.set("");
  app.run.ui_events.put({UiEventKind::clipboard_check, {}});
  app.poll_ui();
  EXPECT_EQ(app.auto_click_settings().low, 0.2);
  EXPECT_EQ(app.statistics.session().clipboard_checks, 1);
  app.settings.save_settings();
  SettingsValues saved = read_settings(load_settings_file(settings_file()));
  EXPECT_EQ(saved.auto_click_min_seconds, 0.2);
  EXPECT_EQ(saved.auto_click_max_seconds, 0.4);
}

}  // namespace
}  // namespace halvorn
