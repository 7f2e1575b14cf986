// Which window is in front and whether it is the game's.

#include <gtest/gtest.h>

#include "platform/foreground_window.h"
#include "platform/recording_backend.h"

namespace halvorn {
namespace {

using testing::RecordingBackend;

TEST(PlatformLayerWindow, ForegroundWindowGivesTitleAndExecutableFileName) {
  struct Case {
    ForegroundWindowInfo info;
    std::string title;
    std::string process;
  };
  const Case cases[] = {
      {{true, "Path of Exile 2", true, R"(C:\Games\PoE2\PathOfExile.exe)"},
       "Path of Exile 2",
       "PathOfExile.exe"},
      {{true, "Notes", true, "notepad.exe"}, "Notes", "notepad.exe"},
      // A process running with higher rights cannot be opened: its name stays empty.
      {{true, "Path of Exile 2", false, ""}, "Path of Exile 2", ""},
      {{false, "", false, ""}, "", ""},
  };
  for (const Case& c : cases) {
    RecordingBackend backend;
    backend.window = c.info;
    ScopedPlatformBackend scope(backend);
    const ForegroundWindow window = foreground_window();
    EXPECT_EQ(window.title, c.title);
    EXPECT_EQ(window.process_name, c.process);
  }
}

TEST(PlatformLayerWindow, IsPoeWindowNeedsTheTitleAndTheProcess) {
  struct Case {
    const char* title;
    const char* process;
    bool is_game;
  };
  const Case cases[] = {
      {"Path of Exile 2", "PathOfExile.exe", true},
      {"Path of Exile 2", "PATHOFEXILE_X64.EXE", true},
      {"PATH OF EXILE", "pathofexilesteam.exe", true},
      {"Path of Exile 2 - Mozilla Firefox", "firefox.exe", false},  // a browser on the site
      {"", "PathOfExile.exe", false},                               // no title
      {"Path of Exile 2", "", false},                               // unopenable process
      {"Path of Exile 2", "PathOfExile.exe.log", false},
      {"Path of Exile 2", "MyPathOfExile.exe", false},
      {"Path of Exiles", "PathOfExile.exe", true},  // contains the marker
      {"Path ofExile", "PathOfExile.exe", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_poe_window(c.title, c.process), c.is_game) << c.title << " / " << c.process;
  }
}

TEST(PlatformLayerWindow, ForegroundGameWithUnopenableProcessIsNeverTheGame) {
  RecordingBackend backend;
  backend.window = {true, "Path of Exile 2", false, ""};
  ScopedPlatformBackend scope(backend);
  const ForegroundWindow window = foreground_window();
  EXPECT_FALSE(is_poe_window(window.title, window.process_name));
}

}  // namespace
}  // namespace halvorn
