// The scripted demo on a virtual X display: the fast demo finds its target and ends with the
// status line; options that name no usable target are refused with exit status 2.
#include <gtest/gtest.h>

#include <fstream>

#include "practice/practice_process.h"

namespace halvorn::testing {
namespace {

class PracticeDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!program_available("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    display.emplace(folder.path());
    ASSERT_TRUE(display->started()) << "Xvfb did not start";
  }
  CommandResult demo(std::vector<std::string> options) {
    std::vector<std::string> arguments{sandbox_program().string(), "--demo", "--fast"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return run_on_display(*display, arguments, folder.path());
  }

  TempFolder folder;
  std::optional<VirtualDisplay> display;
};

struct DemoCase {
  const char* name;
  std::vector<std::string> options;
  const char* goal;  // in the status line after "STOPPED · TARGET FOUND: "
};

class PracticeDemoFindsTarget : public PracticeDemoTest,
                                public ::testing::WithParamInterface<DemoCase> {};

TEST_P(PracticeDemoFindsTarget, ExitsZeroWithTheStatusLineLast) {
  std::vector<std::string> options = GetParam().options;
  for (auto& option : options) {
    if (option.rfind("scenes/", 0) == 0)
      option = (std::filesystem::path(HALVORN_SOURCE_DIR) / "sandbox" / option).string();
  }
  const CommandResult result = demo(options);
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  const std::string last = last_line(result.out);
  EXPECT_EQ(last.rfind("STOPPED \u00b7 TARGET FOUND: ", 0), 0u) << result.out;
  EXPECT_NE(last.find(GetParam().goal), std::string::npos) << last;
  // The steps come first, in order.
  const auto capture = result.out.find("Press F7");
  const auto add = result.out.find("Add the target");
  const auto pick = result.out.find("Right-click the");
  const auto start = result.out.find("press F2");
  ASSERT_NE(capture, std::string::npos) << result.out;
  EXPECT_LT(capture, add);
  EXPECT_LT(add, pick);
  EXPECT_LT(pick, start);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PracticeDemoFindsTarget,
                         ::testing::Values(DemoCase{"DefaultScene", {}, "+# to maximum Life"},
                                           DemoCase{"MagicRingWithAugmentation",
                                                    {"--scene", "scenes/magic-ring.json",
                                                     "--currency", "Orb of Augmentation",
                                                     "--target", "+# to maximum Life"},
                                                    "+# to maximum Life"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game takes an Exalted Orb on rare items only: the refused click changes nothing, so
// Halvorn stops after that one click instead of spending more.
TEST_F(PracticeDemoTest, ExaltedOrbOnAMagicItemStopsSafelyAfterOneClick) {
  const auto scene = std::filesystem::path(HALVORN_SOURCE_DIR) / "sandbox/scenes/magic-ring.json";
  const CommandResult result = demo({"--scene", scene.string(), "--currency", "Exalted Orb",
                                     "--target", "+# to maximum Life", "--game-log"});
  EXPECT_EQ(result.status, 1) << result.out << result.err;
  EXPECT_EQ(last_line(result.out), "STOPPED \u00b7 VERIFICATION SAFETY") << result.out;
  const auto refused = lines_with(result.out, "Exalted Orb not applied to cell 0,0");
  ASSERT_EQ(refused.size(), 1u) << result.out;
  EXPECT_NE(refused[0].find("Requires a Rare item."), std::string::npos);
  EXPECT_TRUE(lines_with(result.out, "Exalted Orb applied to").empty()) << result.out;
}

TEST_F(PracticeDemoTest, ATargetThatNamesNoRecordIsABadOption) {
  const CommandResult result = demo({"--target", "+# to Shininess"});
  EXPECT_EQ(result.status, 2) << result.out << result.err;
  EXPECT_EQ(result.out.find("STOPPED"), std::string::npos) << result.out;
}

TEST_F(PracticeDemoTest, SavesBothWindowsAtTheCaptureMidRunAndTheStop) {
  const auto shots = folder.path() / "shots";
  const CommandResult result = demo({"--screenshots", shots.string()});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_TRUE(std::filesystem::exists(shots / "1-capture.png"));
  EXPECT_TRUE(std::filesystem::exists(shots / "3-stopped.png"));
  EXPECT_GT(std::filesystem::file_size(shots / "3-stopped.png"), 10000u);
}

}  // namespace
}  // namespace halvorn::testing
