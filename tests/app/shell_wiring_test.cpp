// The shell as the controller wires it: every selector, switch and button reaches the component
// that owns its action.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <QLabel>
#include <QSpinBox>

#include "app_fixture.h"
#include "shell/application_shell.h"
#include "ui/widgets/icon_menu_select.h"
#include "ui/widgets/toggle_check.h"

namespace halvorn {
namespace {

class ShellWiringTest : public AppFixture {
 protected:
  Controller& make_app_with_data() {
    AppEnvironment env = environment();
    const std::filesystem::path data = HALVORN_GAME_DATA_DIR;
    env.paths.REPOE_MODS_FILE = data / "repoe_mods.min.json";
    env.paths.BASE_ITEMS_FILE = data / "base_items.min.json";
    return make_app(std::move(env));
  }

  ApplicationShell& shell() { return *app_->shell; }
  IconMenuSelect& selector(const char* caption) {
    static const std::vector<std::string> captions = {"MODE", "CURRENCY", "ITEM CLASS", "RULE"};
    auto at = std::find(captions.begin(), captions.end(), caption) - captions.begin();
    return *shell().selectors.at(static_cast<size_t>(at));
  }
};

TEST_F(ShellWiringTest, ItemClassNarrowsTheLibraryAndAnyItemRestoresIt) {
  Controller& app = make_app_with_data();
  app.library.catalog_search_var.set("");
  app.library.search_catalog();
  const std::string everything = app.library.catalog_count_var.get();
  ASSERT_FALSE(app.library.catalog_results().empty());

  selector("ITEM CLASS").choose("Ring");
  EXPECT_NE(app.library.catalog_count_var.get(), everything);
  EXPECT_EQ(app.capture.captured_item_var.get(), "Manual filter \u00b7 Ring \u00b7 ilvl up to 100");
  ASSERT_TRUE(app.capture.captured_snapshot().has_value());
  EXPECT_TRUE(app.capture.captured_snapshot()->tags.count("ring"));
  EXPECT_TRUE(std::filesystem::exists(settings_file()));  // the choice is saved

  selector("ITEM CLASS").choose("Any item");
  EXPECT_EQ(app.library.catalog_count_var.get(), everything);
  EXPECT_EQ(app.capture.captured_item_var.get(), "No item captured");
  EXPECT_FALSE(app.capture.captured_snapshot().has_value());
}

TEST_F(ShellWiringTest, EverySelectorAndSwitchReachesItsValueOrAction) {
  Controller& app = make_app();
  selector("MODE").choose("Prefix Focus");
  EXPECT_EQ(app.vars.craft_mode_var.get(), "Prefix Focus");
  EXPECT_EQ(app.vars.affix_filter_var.get(), "Prefix");  // the mode's side effect ran
  EXPECT_NE(app.modes.craft_mode_description_var.get().find("prefix"), std::string::npos);

  selector("CURRENCY").choose("Exalted Orb");
  EXPECT_EQ(app.vars.currency_var.get(), "Exalted Orb");
  selector("RULE").choose("At least");
  EXPECT_EQ(app.vars.match_rule_var.get(), "At least");
  shell().required_count_spin->setValue(3);
  EXPECT_EQ(app.vars.required_count_var.get(), "3");

  std::filesystem::remove(settings_file());
  shell().dark_mode_switch->toggle();
  EXPECT_FALSE(app.vars.dark_mode_var.get());
  EXPECT_TRUE(std::filesystem::exists(settings_file()));  // the flip is saved

  app.run.status_var.set("ITEM CAPTURED");
  EXPECT_EQ(shell().status_label->text(), "ITEM CAPTURED");
}

}  // namespace
}  // namespace halvorn
