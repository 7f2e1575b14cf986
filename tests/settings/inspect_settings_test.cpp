// halvorn-inspect settings FILE, run as a player checking a settings file would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/settings_file.h"
#include "support/temp_folder.h"
#include "support/command_output.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

using Outcome = testing_support::CommandOutput;

Outcome inspect_settings(const fs::path& file) {
  return testing_support::run_command(std::string(HALVORN_BUILD_DIR) +
                                      "/halvorn-inspect settings '" + file.string() +
                                      "' 2>/dev/null");
}

class InspectSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(HALVORN_BUILD_DIR) / "halvorn-inspect")) {
      GTEST_SKIP() << "halvorn-inspect is not built in " << HALVORN_BUILD_DIR;
    }
  }
  fs::path write(const std::string& text) {
    fs::path file = folder_.path() / "settings.json";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  TempFolder folder_;
};

TEST_F(InspectSettings, PrintsWhatASaveWouldWrite) {
  Outcome run = inspect_settings(
      write(R"({"interval_ms": 3, "old_key": 1, "selected_targets": [{"text": "é"}]})"));
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.back(), '}');  // exactly the file: no final line break
  EXPECT_NE(run.out.find(R"("text": "\u00e9")"), std::string::npos);
  SettingsJson printed = SettingsJson::parse(run.out);
  EXPECT_EQ(printed["interval_ms"], 5);
  EXPECT_FALSE(printed.contains("old_key"));
}

TEST_F(InspectSettings, AMissingOrBrokenFileGivesTheDefaults) {
  const std::string defaults = settings_text(SettingsValues{});
  EXPECT_EQ(inspect_settings(folder_.path() / "none.json").out, defaults);
  EXPECT_EQ(inspect_settings(write("{not json")).out, defaults);
}

TEST_F(InspectSettings, AFileThatStopsStartUpExitsWith2) {
  Outcome run = inspect_settings(write(R"({"smart_item_positions": null})"));
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_TRUE(run.out.empty());
}

}  // namespace
}  // namespace halvorn
