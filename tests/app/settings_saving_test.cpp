// The settings file on the real controller: a change reaches it soon after it is made, not only
// at close; and a profile applied is saved with its own delays.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/app_fixture.h"
#include "app/page_finder.h"
#include "ui/widgets/toggle_check.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// Runs the event loop until `done` holds, for at most a generous while (the saves come within a
// second; the bound only keeps a broken build from hanging).
bool run_until(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 10000) return false;
    run_event_loop_for(20);
  }
  return true;
}

class SettingsSaving : public AppFixture {
 protected:
  std::optional<SettingsValues> on_disk() const {
    if (!fs::exists(settings_file())) return std::nullopt;
    return read_settings(load_settings_file(settings_file()));
  }
  ToggleCheck* switch_named(const QString& text) {
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
      auto* toggle = dynamic_cast<ToggleCheck*>(widget);
      if (toggle && toggle->label()->text() == text) return toggle;
    }
    ADD_FAILURE() << "no switch " << text.toStdString();
    return nullptr;
  }
};

TEST_F(SettingsSaving, TheShiftSwitchAndTheIntervalReachTheFileWithoutAClose) {
  Controller& app = make_app();
  ToggleCheck* hold_shift = switch_named("Hold Shift for entire run");
  ASSERT_NE(hold_shift, nullptr);
  ASSERT_TRUE(app.vars.hold_shift_var.get());
  hold_shift->toggle();
  EXPECT_TRUE(run_until([&] { return on_disk() && !on_disk()->hold_shift; }));

  app.vars.interval_var.set("4");  // typed in, keystroke by keystroke
  app.vars.interval_var.set("40");
  EXPECT_TRUE(run_until([&] { return on_disk() && on_disk()->interval_ms == 40; }));
  EXPECT_FALSE(app.closed());
}

TEST_F(SettingsSaving, AnAppliedProfileIsSavedWithItsOwnDelays) {
  Controller& app = make_app();
  app.profiles.craft_profile_var.set("Fast Clipboard");
  app.profiles.apply_selected_profile();
  // At once, before any tick has copied the new delays for the clicker.
  ASSERT_TRUE(on_disk());
  EXPECT_EQ(on_disk()->auto_click_min_seconds, 0.35);
  EXPECT_EQ(on_disk()->auto_click_max_seconds, 0.55);
}

}  // namespace
}  // namespace halvorn
