// halvorn-inspect profile FILE [--settings SETTINGS.json], as a player checking a profile file
// before importing it would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/temp_folder.h"
#include "support/command_output.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class InspectProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(HALVORN_BUILD_DIR) / "halvorn-inspect")) {
      GTEST_SKIP() << "halvorn-inspect is not built in " << HALVORN_BUILD_DIR;
    }
  }
  fs::path write(const char* name, const std::string& text) {
    fs::path file = folder_.path() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  testing_support::CommandOutput inspect(const std::string& args) {
    return testing_support::run_command(std::string(HALVORN_BUILD_DIR) +
                                        "/halvorn-inspect profile " + args + " 2>/dev/null");
  }
  TempFolder folder_;
};

TEST_F(InspectProfile, ShowsThePayloadAndTheSettingsAfterApplyingIt) {
  fs::path profile = write("p.halvornprofile.json", R"({"format": "halvorn-profile",
      "profile": {"craft_mode": "Fracture Scout", "required_count": 3,
                  "auto_click_min_seconds": 5, "auto_click_max_seconds": 2}})");
  fs::path settings = write("settings.json", R"({"interval_ms": 40, "selected_targets": []})");
  auto result = inspect("'" + profile.string() + "' --settings '" + settings.string() + "'");
  ASSERT_EQ(result.exit_code, 0) << result.out;
  Json out = Json::parse(result.out);
  EXPECT_EQ(out["check"], "ok");
  EXPECT_EQ(out["payload"]["required_count"], 3);
  const Json& applied = out["applied"];
  EXPECT_EQ(applied.begin().key(), "interval_ms");  // the settings file's order
  EXPECT_EQ(applied["interval_ms"], 40);            // from the settings file
  EXPECT_EQ(applied["required_count"], 3);
  EXPECT_EQ(applied["craft_mode"], "Fracture Scout");
  EXPECT_EQ(applied["target_state"], "Fractured");  // the mode's handling
  EXPECT_EQ(applied["auto_click_min_seconds"], 2.0);  // the delays as a save writes them
  EXPECT_EQ(applied["auto_click_max_seconds"], 5.0);
  EXPECT_TRUE(applied["selected_targets"].empty());
}

TEST_F(InspectProfile, AFailedCheckAndAFileThatIsNoProfileExitWith2) {
  fs::path bad = write("bad.json",
                       R"({"format": "halvorn-profile", "profile": {"hold_shift": "yes"}})");
  auto failed = inspect("'" + bad.string() + "'");
  EXPECT_EQ(failed.exit_code, 2);
  Json out = Json::parse(failed.out);
  EXPECT_EQ(out["check"], "failed");
  EXPECT_NE(out["message"].get<std::string>().find("\"hold_shift\""), std::string::npos);
  EXPECT_FALSE(out.contains("applied"));

  fs::path settings = write("settings.json", R"({"interval_ms": 25})");
  auto not_profile = inspect("'" + settings.string() + "'");
  EXPECT_EQ(not_profile.exit_code, 2);
  EXPECT_EQ(Json::parse(not_profile.out),
            Json::parse(R"({"error": "profile", "message": "Not a Halvorn profile file"})"));
}

}  // namespace
}  // namespace halvorn
