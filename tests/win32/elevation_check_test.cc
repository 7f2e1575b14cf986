// Whether a run may start against the game's rights: the decision over a desktop whose answers
// the test sets, and the win32 backend's own reading of the two access tokens.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/win32/win32_backend.h"
#include "win32_fixtures.h"

namespace halvorn {
namespace {

// The real Windows desktop, except for the window in front and the elevation answer, which
// the test sets (the game cannot be started elevated here).
class GameWindowBackend final : public PlatformBackend {
 public:
  ForegroundWindowInfo window;

  ForegroundWindowInfo foreground_window_info() override { return window; }
  InsertResult insert_events(std::span<const InputEvent> events) override {
    ++insertions;
    return real().insert_events(events);
  }
  std::optional<SystemError> set_pointer_position(ScreenPoint p) override {
    return real().set_pointer_position(p);
  }
  std::optional<ScreenPoint> pointer_position() override { return real().pointer_position(); }
  bool open_clipboard() override { return real().open_clipboard(); }
  std::optional<std::string> clipboard_text() override { return real().clipboard_text(); }
  bool empty_clipboard() override { return real().empty_clipboard(); }
  bool set_clipboard_text(std::string_view text) override {
    return real().set_clipboard_text(text);
  }
  void close_clipboard() override { real().close_clipboard(); }
  std::uint32_t send_mci_command(std::string_view c) override { return real().send_mci_command(c); }
  bool beep_asterisk() override { return real().beep_asterisk(); }
  bool call_set_process_dpi_awareness(int v) override {
    return real().call_set_process_dpi_awareness(v);
  }
  bool call_set_process_dpi_aware() override { return real().call_set_process_dpi_aware(); }

  int insertions = 0;

 private:
  static PlatformBackend& real() { return win32_platform_backend(); }
};

ForegroundWindowInfo window_of(std::string title, std::string path, bool opened = true) {
  ForegroundWindowInfo info;
  info.has_window = true;
  info.title = std::move(title);
  info.process_opened = opened;
  if (opened) info.process_image_path = std::move(path);
  return info;
}

constexpr const char* GAME_PATH =
    "C:\\Program Files (x86)\\Grinding Gear Games\\Path of Exile 2\\PathOfExile.exe";

TEST(ElevationCheck, RefusesOnlyAnElevatedGameInFrontOfAHalvornWithoutElevation) {
  using E = ProcessElevation;
  struct Case {
    const char* what;
    ForegroundWindowInfo window;
    ElevationAnswer answer;
    bool refused;
  };
  const Case cases[] = {
      {"elevated game", window_of("Path of Exile 2", GAME_PATH), {E::elevated, false}, true},
      {"elevated game whose process cannot be opened",
       window_of("Path of Exile 2", "", false),
       {E::elevated, false},
       true},
      {"both elevated", window_of("Path of Exile 2", GAME_PATH), {E::elevated, true}, false},
      {"game not elevated",
       window_of("Path of Exile 2", GAME_PATH),
       {E::not_elevated, false},
       false},
      {"elevation unreadable", window_of("Path of Exile 2", GAME_PATH), {E::unknown, false}, false},
      {"elevated other program",
       window_of("Administrator: Command Prompt", "C:\\Windows\\System32\\cmd.exe"),
       {E::elevated, false},
       false},
      {"elevated browser on the game's site",
       window_of("Path of Exile 2 - Wiki", "C:\\Program Files\\Mozilla Firefox\\firefox.exe"),
       {E::elevated, false},
       false},
      {"no window", ForegroundWindowInfo{}, {E::elevated, false}, false},
  };
  for (const Case& c : cases) {
    GameWindowBackend backend;
    ScopedPlatformBackend scope(backend);
    backend.window = c.window;
    backend.set_elevation_answer(c.answer);
    const std::optional<std::string> refusal = elevated_game_refusal();
    EXPECT_EQ(refusal.has_value(), c.refused) << c.what;
    if (refusal) {
      EXPECT_EQ(*refusal, "Path of Exile 2 runs as administrator; start Halvorn the same way");
    }
    EXPECT_EQ(backend.insertions, 0) << c.what << ": the check sends nothing";
  }
}

TEST(ElevationCheck, TheWindowsBackendComparesTheWindowsTokenWithItsOwn) {
  PlatformBackend& backend = win32_platform_backend();
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  TOKEN_ELEVATION own{};
  DWORD size = 0;
  ASSERT_TRUE(GetTokenInformation(token, TokenElevation, &own, sizeof(own), &size));
  CloseHandle(token);

  TestWindow window(L"Path of Exile 2");
  ASSERT_NE(window.handle(), nullptr);
  ShowWindow(window.handle(), SW_SHOW);
  SetForegroundWindow(window.handle());
  pump_messages();

  const ElevationAnswer answer = backend.foreground_elevation();
  EXPECT_EQ(answer.own_process_elevated, own.TokenIsElevated != 0);
  if (GetForegroundWindow() != window.handle()) {
    GTEST_SKIP() << "the desktop did not bring the test window to the front";
  }
  // A window of this process has this process's rights: never a refusal.
  EXPECT_EQ(answer.window_process,
            own.TokenIsElevated ? ProcessElevation::elevated : ProcessElevation::not_elevated);
  ScopedPlatformBackend scope(backend);
  EXPECT_EQ(elevated_game_refusal(), std::nullopt);
}

}  // namespace
}  // namespace halvorn
