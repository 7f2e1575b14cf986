// The win32 backend on a real (Wine) desktop: input goes in, the clipboard round-trips, the
// foreground window is read, and the input guard's hook and hotkeys can be installed.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/platform.h"
#include "platform/win32/win32_backend.h"
#include "common/text.h"
#include "wait_until.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;

class Win32Backend : public ::testing::Test {
 protected:
  Win32Backend() : scope_(win32_platform_backend()) {}
  ScopedPlatformBackend scope_;
};

TEST_F(Win32Backend, TwoEventClickReportsTwoInserted) {
  move_pointer(40, 40);
  const InputEvent click[] = {{InputEventKind::left_down, 0, CLICK_GUARD_EXTRA_INFO},
                              {InputEventKind::left_up, 0, CLICK_GUARD_EXTRA_INFO}};
  const InsertResult result = platform_backend().insert_events(click);
  EXPECT_EQ(result.inserted, 2u) << result.error.code << " " << result.error.message;
  EXPECT_NO_THROW(send_left_click());
  EXPECT_NO_THROW(send_key(VK_SHIFT_KEY));
  EXPECT_NO_THROW(release_all_inputs());
}

TEST_F(Win32Backend, PointerMovesAndReadsBack) {
  move_pointer(123, 77);
  EXPECT_EQ(read_pointer_position(), (ScreenPoint{123, 77}));
}

TEST_F(Win32Backend, ClipboardTextWrittenIsReadBack) {
  const std::string text = "Item Class: Rings\r\nRarity: Rare\r\nGrün Ring — ünïcödé\r\n";
  PlatformBackend& backend = platform_backend();
  ASSERT_TRUE(wait_until([&] { return backend.open_clipboard(); }, 10s));
  const bool written = backend.set_clipboard_text(text);
  backend.close_clipboard();
  ASSERT_TRUE(written);

  EXPECT_EQ(read_clipboard_text(), text);
  clear_clipboard();
  EXPECT_EQ(read_clipboard_text(), "");
}

LRESULT CALLBACK plain_window_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcW(window, message, w, l);
}

TEST_F(Win32Backend, ForegroundWindowAnswersWithTitleAndExecutable) {
  EXPECT_NO_THROW(foreground_window());

  WNDCLASSW window_class{};
  window_class.lpfnWndProc = plain_window_proc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"HalvornForegroundTest";
  RegisterClassW(&window_class);
  HWND window = CreateWindowExW(0, L"HalvornForegroundTest", L"Path of Exile 2 — test window",
                                WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);

  const ForegroundWindow front = foreground_window();
  if (GetForegroundWindow() == window) {
    EXPECT_EQ(front.title, "Path of Exile 2 — test window");
    EXPECT_EQ(fold(front.process_name), "halvorn_tests_win32.exe");
    EXPECT_FALSE(is_poe_window(front.title, front.process_name));  // the title alone is not it
  } else {
    std::cout << "[ note ] the desktop did not bring the test window to the front\n";
  }
  DestroyWindow(window);
}

TEST_F(Win32Backend, CopyOverNothingReturnsNoItemText) {
  std::string text;
  EXPECT_NO_THROW(text = copy_hovered_item_text());
  EXPECT_EQ(text.find("Item Class:"), std::string::npos);
}

std::atomic<int> marked_button_events{0};

LRESULT CALLBACK count_marked_buttons(int code, WPARAM w, LPARAM l) {
  if (code >= 0 && (w == WM_LBUTTONDOWN || w == WM_LBUTTONUP)) {
    const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(l);
    if (event->dwExtraInfo == CLICK_GUARD_EXTRA_INFO) ++marked_button_events;
  }
  return CallNextHookEx(nullptr, code, w, l);
}

TEST_F(Win32Backend, LowLevelMouseHookInstallsSeesTheMarkerAndIsRemoved) {
  std::atomic<int> installed{0};  // 0 pending, 1 installed, -1 failed
  std::atomic<bool> done{false};
  std::atomic<bool> removed{false};
  std::thread guard([&] {
    HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, count_marked_buttons, GetModuleHandleW(nullptr), 0);
    installed = hook != nullptr ? 1 : -1;
    while (!done) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    if (hook != nullptr) removed = UnhookWindowsHookEx(hook) != 0;
  });
  ASSERT_TRUE(wait_until([&] { return installed != 0; }, 10s));
  EXPECT_EQ(installed, 1);

  marked_button_events = 0;
  move_pointer(50, 50);
  send_left_click();
  EXPECT_TRUE(wait_until([] { return marked_button_events >= 2; }, 10s))
      << "the hook saw " << marked_button_events << " marked button events";
  done = true;
  guard.join();
  EXPECT_TRUE(removed);
}

TEST_F(Win32Backend, HotkeysRegisterForTheThreadAndUnregister) {
  constexpr int HOTKEY_TOGGLE = 1001;
  constexpr int HOTKEY_TOGGLE_SHIFT = 1101;
  EXPECT_TRUE(RegisterHotKey(nullptr, HOTKEY_TOGGLE, 0, VK_F2_KEY));
  EXPECT_TRUE(RegisterHotKey(nullptr, HOTKEY_TOGGLE_SHIFT, MOD_SHIFT, VK_F2_KEY));
  EXPECT_TRUE(UnregisterHotKey(nullptr, HOTKEY_TOGGLE));
  EXPECT_TRUE(UnregisterHotKey(nullptr, HOTKEY_TOGGLE_SHIFT));
}

TEST_F(Win32Backend, DingWithoutItsFileBeepsAndFinishes) {
  set_ding_sound_file(std::filesystem::path("no-such-folder") / "ding.mp3");
  play_ding();
  EXPECT_TRUE(wait_until([] { return !ding_is_playing(); }, 30s));
}

TEST_F(Win32Backend, DpiAwarenessReturns) { EXPECT_NO_THROW(enable_dpi_awareness()); }

}  // namespace
}  // namespace halvorn

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
