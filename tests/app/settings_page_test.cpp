// The Settings & Profiles page on the real controller: its switches and field are bound to the
// settings values both ways, and its four profile buttons reach the craft profiles.
#include <gtest/gtest.h>

#include <fstream>

#include <QLabel>
#include <QSpinBox>

#include "app_fixture.h"
#include "crafting/craft_target.h"
#include "page_finder.h"
#include "shell/application_shell.h"
#include "ui/widgets/icon_menu_select.h"
#include "ui/widgets/toggle_check.h"

namespace halvorn {
namespace {

constexpr const char* SETTINGS_PAGE = "Settings & Profiles";

class SettingsPageTest : public AppFixture {
 protected:
  QWidget* page() { return page_by_label(*app_->shell, SETTINGS_PAGE); }
  ToggleCheck* switch_named(const QString& text) {
    // ToggleCheck has no meta-object of its own, so findChildren cannot tell it apart.
    for (QWidget* widget : page()->findChildren<QWidget*>()) {
      auto* toggle = dynamic_cast<ToggleCheck*>(widget);
      if (toggle && toggle->label()->text() == text) return toggle;
    }
    ADD_FAILURE() << "no switch " << text.toStdString();
    return nullptr;
  }
  IconMenuSelect* profile_selector() { return page()->findChild<IconMenuSelect*>("craft_profile"); }
  void press(const char* text) {
    QPushButton* button = test::button_named(page(), text);
    ASSERT_NE(button, nullptr);
    button->click();
  }
};

TEST_F(SettingsPageTest, ShowsItsCardsTextsAndTheDatabaseStatus) {
  Controller& app = make_app();
  const QStringList texts = test::label_texts(page());
  for (const char* text :
       {"CONFIGURATION", "Settings & Profiles", "Craft profile", "Safety and scanning",
        "Database status", "Clipboard scan interval (ms)",
        "Recommended: 25 ms. Faster polling does not make the Currency Exchange data newer."}) {
    EXPECT_TRUE(texts.contains(text)) << text;
  }
  EXPECT_EQ(page()->findChild<QLabel*>("database_status")->text(),
            QString::fromStdString(app.database_status_var.get()));
  ASSERT_NE(profile_selector(), nullptr);
  EXPECT_EQ(profile_selector()->text(), "Recommended - Safe");
  EXPECT_EQ(
      profile_selector()->values(),
      (std::vector<std::string>{"Recommended - Safe", "Fast Clipboard", "Careful Fractured Item",
                                "Fracture Batch - Guarded", "Profit Craft - Conservative"}));
  for (const char* text : {"Apply Profile", "Reset Recommended", "Export...", "Import..."}) {
    EXPECT_NE(test::button_named(page(), text), nullptr);
  }
}

TEST_F(SettingsPageTest, EverySwitchIsBoundToItsValueBothWays) {
  Controller& app = make_app();
  struct Case {
    const char* text;
    Observable<bool>& value;
  };
  const Case cases[] = {
      {"Only operate while Path of Exile is focused", app.vars.poe_only_var},
      {"Verify item text after every click", app.vars.clipboard_verify_var},
      {"Keep Shift held until stopped", app.vars.hold_shift_var},
  };
  for (const Case& c : cases) {
    ToggleCheck* toggle = switch_named(c.text);
    ASSERT_NE(toggle, nullptr);
    const bool before = c.value.get();
    EXPECT_EQ(toggle->is_on(), before) << c.text;
    toggle->toggle();
    EXPECT_EQ(c.value.get(), !before) << c.text;
    c.value.set(before);
    EXPECT_EQ(toggle->is_on(), before) << c.text;
  }

  auto* interval = page()->findChild<QSpinBox*>("interval");
  ASSERT_NE(interval, nullptr);
  EXPECT_EQ(interval->minimum(), 10);
  EXPECT_EQ(interval->maximum(), 1000);
  EXPECT_EQ(interval->singleStep(), 5);
  interval->setValue(40);
  EXPECT_EQ(app.vars.interval_var.get(), "40");
  app.vars.interval_var.set_number(60);
  EXPECT_EQ(interval->value(), 60);
}

TEST_F(SettingsPageTest, SafetySwitchesShareTheirValuesWithWhatTheProfilesApply) {
  Controller& app = make_app();
  ToggleCheck* hold_shift = switch_named("Keep Shift held until stopped");
  ASSERT_NE(hold_shift, nullptr);
  profile_selector()->choose("Fracture Batch - Guarded");  // holds no Shift
  press("Apply Profile");
  EXPECT_FALSE(app.vars.hold_shift_var.get());
  EXPECT_FALSE(hold_shift->is_on());
}

using ProfilesPageTest = SettingsPageTest;

TEST_F(ProfilesPageTest, ApplyProfileSetsTheStatusTextAndChoosingAloneChangesNothing) {
  Controller& app = make_app();
  profile_selector()->choose("Fast Clipboard");
  EXPECT_EQ(app.vars.auto_click_min_var.number(), 0.85);  // nothing applied yet
  EXPECT_EQ(app.vars.interval_var.number(), 25);

  press("Apply Profile");
  EXPECT_EQ(app.vars.auto_click_min_var.number(), 0.35);
  EXPECT_EQ(app.vars.auto_click_max_var.number(), 0.55);
  EXPECT_EQ(app.vars.interval_var.number(), 15);
  run_event_loop_for(3 * UI_TICK_MS);
  EXPECT_EQ(app.run.status_var.get(), "Profile applied: Fast Clipboard");
}

TEST_F(ProfilesPageTest, ResetRecommendedLeavesTheStatusAlone) {
  Controller& app = make_app();
  profile_selector()->choose("Fast Clipboard");
  press("Apply Profile");
  run_event_loop_for(3 * UI_TICK_MS);
  ASSERT_EQ(app.run.status_var.get(), "Profile applied: Fast Clipboard");

  press("Reset Recommended");
  EXPECT_EQ(profile_selector()->text(), "Recommended - Safe");
  EXPECT_EQ(app.vars.auto_click_min_var.number(), 0.85);
  EXPECT_EQ(app.vars.interval_var.number(), 25);
  run_event_loop_for(3 * UI_TICK_MS);
  EXPECT_EQ(app.run.status_var.get(), "Profile applied: Fast Clipboard");
}

TEST_F(ProfilesPageTest, ExportThenImportThroughTheButtonsRestoresTheSetup) {
  Controller& app = make_app();
  CraftTarget life;
  life.set_id("life");
  life.set_text("# to maximum Life");
  life.set_category("Life");
  life.set_source("explicit");
  life.set_generation("prefix");
  life.set_state("Fractured");
  life.set_min_value(60);
  app.targets.replace_all({life}, /*follow_up=*/false);
  app.vars.match_rule_var.set("At least");
  app.vars.required_count_var.set_number(3);
  app.vars.interval_var.set_number(40);
  app.vars.poe_only_var.set(false);
  const ProfilePayload before = app.profiles.profile_payload();

  const std::filesystem::path file = folder() / "setup.halvornprofile.json";
  dialogs_.files.push_back(file);
  press("Export...");
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_FALSE(dialogs_.boxes.empty());
  EXPECT_EQ(dialogs_.boxes.back().kind, "save file");
  EXPECT_EQ(dialogs_.boxes.back().title, "Export Halvorn profile");

  profile_selector()->choose("Recommended - Safe");
  press("Apply Profile");
  app.targets.replace_all({}, /*follow_up=*/false);
  ASSERT_NE(app.profiles.profile_payload(), before);

  dialogs_.files.push_back(file);
  press("Import...");
  EXPECT_EQ(dialogs_.boxes.back().kind, "open file");
  EXPECT_EQ(dialogs_.boxes.back().title, "Import Halvorn profile");
  EXPECT_EQ(app.profiles.profile_payload(), before);
  ASSERT_EQ(app.targets.selected_targets().size(), 1u);
  EXPECT_EQ(app.targets.selected_targets()[0].min_value(), 60);
  EXPECT_EQ(dialogs_.count("Import profile"), 0);
}

TEST_F(ProfilesPageTest, ImportFailureShowsTheImportProfileBoxAndChangesNothing) {
  Controller& app = make_app();
  const std::filesystem::path settings_like = folder() / "not-a-profile.json";
  std::ofstream(settings_like) << R"({"interval_ms": 90, "dark_mode": false})";
  const ProfilePayload before = app.profiles.profile_payload();

  dialogs_.files.push_back(settings_like);
  press("Import...");
  ASSERT_EQ(dialogs_.count("Import profile"), 1);
  EXPECT_EQ(dialogs_.boxes.back().kind, "error");
  EXPECT_EQ(dialogs_.boxes.back().text, "Not a Halvorn profile file");
  EXPECT_EQ(app.profiles.profile_payload(), before);

  press("Import...");  // cancelled: nothing is read, no box
  EXPECT_EQ(dialogs_.count("Import profile"), 1);
}

TEST_F(ProfilesPageTest, AnImportIsNamedAndAChangeAfterItShowsCustom) {
  Controller& app = make_app();
  profile_selector()->choose("Fast Clipboard");
  press("Apply Profile");
  const std::filesystem::path file = folder() / "setup.halvornprofile.json";
  dialogs_.files.push_back(file);
  press("Export...");

  dialogs_.files.push_back(file);
  press("Import...");
  // The open dialog starts where the profile was just saved.
  ASSERT_EQ(dialogs_.start_folders.size(), 2u);
  EXPECT_EQ(dialogs_.start_folders[1], folder());
  run_event_loop_for(3 * UI_TICK_MS);
  EXPECT_EQ(app.run.status_var.get(), "Profile imported: setup from setup.halvornprofile.json");
  EXPECT_EQ(profile_selector()->text(), "setup");

  ToggleCheck* hold_shift = switch_named("Keep Shift held until stopped");
  ASSERT_NE(hold_shift, nullptr);
  hold_shift->toggle();
  run_event_loop_for(3 * UI_TICK_MS);
  EXPECT_EQ(profile_selector()->text(), "Custom");
  EXPECT_EQ(app.run.status_var.get(), "Profile: Custom (changed since setup)");
}

}  // namespace
}  // namespace halvorn
