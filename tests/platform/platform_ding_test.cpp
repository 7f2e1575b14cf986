// The notification sound: single flight on its own thread, the MCI commands, the fallback;
// and DPI awareness.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/ding.h"
#include "platform/dpi_awareness.h"
#include "platform/recording_backend.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;
using testing::RecordingBackend;

bool wait_until_quiet() {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (ding_is_playing()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

class PlatformLayerDing : public ::testing::Test {
 protected:
  void SetUp() override {
    sound_ = folder_.path() / "ding.mp3";
    std::ofstream(sound_) << "ID3";
  }
  void TearDown() override {
    ASSERT_TRUE(wait_until_quiet());
    set_ding_sound_file({});
  }
  TempFolder folder_;  // one per test process, so tests running side by side share no file
  std::filesystem::path sound_;
};

std::vector<std::string> mci_commands(const RecordingBackend& backend) {
  std::vector<std::string> out;
  for (const auto& call : backend.calls()) {
    if (call.starts_with("mci ")) out.push_back(call.substr(4));
  }
  return out;
}

TEST_F(PlatformLayerDing, PlaysTheFileThroughThreeMciCommandsAndClosesTheAlias) {
  RecordingBackend backend;
  ScopedPlatformBackend scope(backend);
  set_ding_sound_file(sound_);
  play_ding();
  ASSERT_TRUE(wait_until_quiet());

  const auto commands = mci_commands(backend);
  ASSERT_EQ(commands.size(), 4u);
  const std::string alias = commands[0].substr(std::string("close ").size());
  EXPECT_TRUE(alias.starts_with("halvorn_ding_")) << alias;
  EXPECT_EQ(commands[1], "open \"" + std::filesystem::absolute(sound_).string() +
                             "\" type mpegvideo alias " + alias);
  EXPECT_EQ(commands[2], "play " + alias + " from 0 wait");
  EXPECT_EQ(commands[3], "close " + alias);
  EXPECT_EQ(backend.count("beep"), 0);
  EXPECT_EQ(backend.play_thread, "modifier-ding");
}

TEST_F(PlatformLayerDing, ASecondRequestWhileOnePlaysIsDroppedAndOneAfterItPlaysAgain) {
  RecordingBackend backend;
  backend.hold_play = true;
  ScopedPlatformBackend scope(backend);
  set_ding_sound_file(sound_);

  play_ding();
  const auto first_play = [&] {
    for (const auto& c : mci_commands(backend)) {
      if (c.starts_with("play ")) return "mci " + c;
    }
    return std::string();
  };
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (first_play().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_FALSE(first_play().empty());
  EXPECT_TRUE(ding_is_playing());
  play_ding();  // dropped: the first sound still plays
  backend.release_play();
  ASSERT_TRUE(wait_until_quiet());
  int opens = 0;
  for (const auto& c : mci_commands(backend)) opens += c.starts_with("open ") ? 1 : 0;
  EXPECT_EQ(opens, 1);

  play_ding();
  ASSERT_TRUE(wait_until_quiet());
  opens = 0;
  for (const auto& c : mci_commands(backend)) opens += c.starts_with("open ") ? 1 : 0;
  EXPECT_EQ(opens, 2);
}

// The program's end waits for a sound still playing, within its limit, and not at all when none
// plays.
TEST_F(PlatformLayerDing, WaitForDingReturnsOnceTheSoundHasClosedOrAtItsLimit) {
  EXPECT_TRUE(wait_for_ding(0ms));
  RecordingBackend backend;
  backend.hold_play = true;
  ScopedPlatformBackend scope(backend);
  set_ding_sound_file(sound_);
  play_ding();
  EXPECT_FALSE(wait_for_ding(20ms));  // held in its play command
  std::thread release([&] {
    std::this_thread::sleep_for(50ms);
    backend.release_play();
  });
  EXPECT_TRUE(wait_for_ding(10s));
  release.join();
  EXPECT_FALSE(ding_is_playing());
  EXPECT_EQ(mci_commands(backend).back().substr(0, 6), "close ");
}

TEST_F(PlatformLayerDing, MissingOrUnplayableSoundGivesTheAsteriskBeep) {
  struct Case {
    bool file_present;
    std::uint32_t open_result;
    int opens;
  };
  const Case cases[] = {{false, 0, 0}, {true, 263, 1}};
  for (const Case& c : cases) {
    RecordingBackend backend;
    backend.mci_open_result = c.open_result;
    ScopedPlatformBackend scope(backend);
    set_ding_sound_file(c.file_present ? sound_ : sound_.parent_path() / "no-such-ding.mp3");
    play_ding();
    ASSERT_TRUE(wait_until_quiet());
    EXPECT_EQ(backend.count("beep"), 1);
    const auto commands = mci_commands(backend);
    ASSERT_FALSE(commands.empty());
    EXPECT_TRUE(commands.back().starts_with("close halvorn_ding_"));  // always closed at the end
    int opens = 0;
    for (const auto& command : commands) opens += command.starts_with("open ") ? 1 : 0;
    EXPECT_EQ(opens, c.opens);
  }
}

TEST(PlatformLayerDpi, PerMonitorAwarenessWithTheSystemAwareFallback) {
  RecordingBackend with_shcore;
  {
    ScopedPlatformBackend scope(with_shcore);
    enable_dpi_awareness();
  }
  EXPECT_EQ(with_shcore.calls(), (std::vector<std::string>{"SetProcessDpiAwareness 2"}));

  RecordingBackend without_shcore;
  without_shcore.shcore_available = false;
  {
    ScopedPlatformBackend scope(without_shcore);
    enable_dpi_awareness();
  }
  EXPECT_EQ(without_shcore.calls(),
            (std::vector<std::string>{"SetProcessDpiAwareness 2", "SetProcessDPIAware"}));
}

}  // namespace
}  // namespace halvorn
