// The settings file on the real controller: a change reaches it soon after it is made, not only
// at close; a profile applied is saved with its own delays; and a settings file that cannot be
// read is moved aside before anything can replace it, with one box once the window is up.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/app_fixture.h"
#include "app/page_finder.h"
#include "ui/widgets/toggle_check.h"
#include "support/file_bytes.h"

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

TEST_F(SettingsSaving, AnUnreadableFileIsMovedAsideAndThePlayerToldOnceTheWindowIsUp) {
  const std::string cut_short = "{\n  \"interval_ms\": 40,\n  \"dark_mo";
  std::ofstream(settings_file(), std::ios::binary) << cut_short;
  Controller& app = make_app();
  EXPECT_TRUE(dialogs_.boxes.empty());           // not during construction
  EXPECT_EQ(app.vars.interval_var.get(), "25");  // the defaults, as before
  run_event_loop_for(300);

  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].kind, "warning");
  EXPECT_EQ(dialogs_.boxes[0].title, "Settings file");
  const std::string& text = dialogs_.boxes[0].text;
  EXPECT_EQ(text.rfind("The settings file could not be read:\n" + settings_file().string() +
                           "\nJSON error at line 3, column ",
                       0),
            0u)
      << text;
  fs::path kept;
  for (const auto& entry : fs::directory_iterator(folder())) {
    if (entry.path().filename().string().rfind("settings.unreadable-", 0) == 0) kept = entry.path();
  }
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(text.find(kept.filename().string()), std::string::npos) << text;
  EXPECT_EQ(read_file_bytes(kept), cut_short);

  app.close();  // the save at close writes a fresh file beside it
  ASSERT_TRUE(on_disk());
  EXPECT_EQ(on_disk()->interval_ms, 25);
  EXPECT_EQ(read_file_bytes(kept), cut_short);
  run_event_loop_for(100);
  EXPECT_EQ(dialogs_.boxes.size(), 1u);
}

}  // namespace
}  // namespace halvorn
