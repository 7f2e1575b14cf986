// The game window worked with real X input (xdotool on a virtual display): currency picked up
// with a right click and applied with a left click, Shift keeping it on the cursor, F7 in the
// game window and Halvorn's capture button (its countdown leaves the game in front) capturing
// in Halvorn, and Halvorn's window in front pausing a run.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "practice/practice_process.h"

namespace halvorn::testing {
namespace {

using std::chrono::seconds;

class PracticeGameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!program_available("Xvfb") || !program_available("xdotool"))
      GTEST_SKIP() << "Xvfb or xdotool is not installed";
    display.emplace(folder.path());
    ASSERT_TRUE(display->started()) << "Xvfb did not start";
  }

  void start(std::vector<std::string> options) {
    std::vector<std::string> arguments{sandbox_program().string(), "--game-log"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    program.emplace(arguments, display->environment(), folder.path());
    ASSERT_TRUE(program->wait_for_output("game: in front: Path of Exile 2", seconds(60)))
        << program->out() << program->err();
    game = window_named("^Path of Exile 2$");
    ASSERT_FALSE(game.empty());
    // Halvorn's start-up timers place its window first; then the game comes to the front.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    std::istringstream size(xdotool({"getwindowgeometry", "--shell", game}).out);
    std::string line;
    while (std::getline(size, line)) {
      if (line.rfind("WIDTH=", 0) == 0) width = std::stoi(line.substr(6));
      if (line.rfind("HEIGHT=", 0) == 0) height = std::stoi(line.substr(7));
    }
    ASSERT_GT(width, 0);
  }

  CommandResult xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    return run_on_display(*display, arguments, folder.path());
  }
  std::string window_named(const std::string& pattern) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      const std::string found =
          last_line(xdotool({"search", "--onlyvisible", "--name", pattern}).out);
      if (!found.empty()) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }
  // Moves the real pointer over a point of the game's 1920 x 1080 screen.
  void point_at(int x, int y) {
    xdotool({"mousemove", "--window", game, std::to_string(x * width / 1920),
             std::to_string(y * height / 1080)});
  }
  void focus(const std::string& window) { xdotool({"windowfocus", "--sync", window}); }

  // The default scene's first stash cell (Chaos Orb) and first inventory cell.
  static constexpr int CHAOS_X = 66, CHAOS_Y = 186;
  static constexpr int ITEM_X = 1296, ITEM_Y = 616;

  TempFolder folder;
  std::optional<VirtualDisplay> display;
  std::optional<Process> program;
  std::string game;
  int width = 0;
  int height = 0;
};

TEST_F(PracticeGameWindowTest, RightClickPicksUpAndLeftClickAppliesOneUnit) {
  start({});
  focus(game);
  point_at(CHAOS_X, CHAOS_Y);
  xdotool({"click", "3"});
  ASSERT_TRUE(program->wait_for_output("game: on the cursor: Chaos Orb (200)", seconds(10)))
      << program->out();
  point_at(ITEM_X, ITEM_Y);
  xdotool({"click", "1"});
  ASSERT_TRUE(
      program->wait_for_output("game: Chaos Orb applied to cell 0,0 (199 left)", seconds(10)))
      << program->out();
  ASSERT_TRUE(program->wait_for_output("game: nothing on the cursor", seconds(10)));
  EXPECT_EQ(lines_with(program->out(), "applied to").size(), 1u);

  // With Shift held the currency stays on the cursor for the next unit.
  point_at(CHAOS_X, CHAOS_Y);
  xdotool({"click", "3"});
  ASSERT_TRUE(program->wait_for_output("game: on the cursor: Chaos Orb (199)", seconds(10)));
  point_at(ITEM_X, ITEM_Y);
  xdotool({"keydown", "shift"});
  xdotool({"click", "1"});
  xdotool({"click", "1"});
  xdotool({"keyup", "shift"});
  ASSERT_TRUE(program->wait_for_output("(197 left)", seconds(10))) << program->out();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string out = program->out();
  EXPECT_EQ(lines_with(out, "applied to").size(), 3u) << out;
  EXPECT_EQ(lines_with(out, "game: nothing on the cursor").size(), 1u) << out;
}

TEST_F(PracticeGameWindowTest, F7InTheGameWindowCapturesTheHoveredItem) {
  start({});
  focus(game);
  point_at(ITEM_X, ITEM_Y);
  xdotool({"key", "F7"});
  ASSERT_TRUE(program->wait_for_output("halvorn: captured", seconds(15))) << program->out();
  EXPECT_NE(lines_with(program->out(), "halvorn: captured").back().find("Rune Loop"),
            std::string::npos)
      << program->out();
}

// The button hides Halvorn's window for its countdown: the game, below it, takes the focus as
// on Windows, and the countdown's badge over it does not take it away.
TEST_F(PracticeGameWindowTest, TheCaptureButtonsCountdownLeavesTheGameInFrontAndCaptures) {
  start({});
  const std::string halvorn = window_named("^Halvorn$");
  ASSERT_FALSE(halvorn.empty());
  // At the window's smallest size the capture button stands at a known place.
  xdotool({"windowsize", "--sync", halvorn, "900", "600"});
  xdotool({"windowmove", "--sync", halvorn, "0", "0"});
  xdotool({"windowraise", halvorn});
  focus(halvorn);
  ASSERT_TRUE(program->wait_for_output("game: in front: Halvorn", seconds(10))) << program->out();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  xdotool({"mousemove", "--window", halvorn, "374", "380", "click", "1"});
  point_at(ITEM_X, ITEM_Y);  // the player hovers the item during the countdown
  ASSERT_TRUE(program->wait_for_output("halvorn: captured", seconds(15))) << program->out();
  const std::string out = program->out();
  EXPECT_NE(lines_with(out, "halvorn: captured").back().find("Rune Loop"), std::string::npos)
      << out;
  // From the press to the capture the game was in front, and Halvorn never again.
  const auto pressed = out.rfind("game: in front: Halvorn");
  const auto game_back = out.find("game: in front: Path of Exile 2", pressed);
  ASSERT_NE(game_back, std::string::npos) << out;
  EXPECT_LT(game_back, out.find("halvorn: captured", pressed)) << out;
  EXPECT_EQ(out.find("game: in front: Halvorn", game_back), std::string::npos) << out;
}

TEST_F(PracticeGameWindowTest, HalvornInFrontPausesTheRunAndReleasesShift) {
  // A run that cannot reach its goal keeps clicking until the game is no longer in front.
  start({"--demo", "--target", "+# to maximum Life", "--min", "100000"});
  ASSERT_TRUE(program->wait_for_output("game: Shift held", seconds(60))) << program->out();
  ASSERT_TRUE(program->wait_for_output("applied to", seconds(30))) << program->out();
  const std::string halvorn = window_named("^Halvorn");
  ASSERT_FALSE(halvorn.empty());
  focus(halvorn);
  ASSERT_TRUE(program->wait_for_output("game: in front: Halvorn", seconds(10))) << program->out();
  ASSERT_TRUE(program->wait_for_output("game: Shift released", seconds(10))) << program->out();
  // A click already under way may still land; after that, none while Halvorn is in front.
  std::this_thread::sleep_for(seconds(2));
  const std::size_t clicks = lines_with(program->out(), "applied to").size();
  std::this_thread::sleep_for(seconds(4));
  const std::string out = program->out();
  EXPECT_EQ(lines_with(out, "applied to").size(), clicks) << out;
  const auto released = out.rfind("game: Shift released");
  EXPECT_EQ(out.find("game: Shift held", released), std::string::npos) << out;
}

}  // namespace
}  // namespace halvorn::testing
