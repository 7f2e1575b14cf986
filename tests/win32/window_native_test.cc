// The main window's native placement on real Win32 windows: topmost without activation, the
// focus handed back, hidden and shown again, and the native icons from an .ico file.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/window_native.h"
#include "win32_fixtures.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// Brings `window` to the front; false when the desktop will not (the test then has no
// foreground window of its own to watch).
bool bring_to_front(HWND window) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  pump_messages();
  return GetForegroundWindow() == window;
}

// What the toolkit does before the native calls (the window shown without activation).
void show_without_activating(HWND window) {
  ShowWindow(window, SW_SHOWNOACTIVATE);
  pump_messages();
}

TEST(WindowNative, RunsOnNativeWindows) { EXPECT_TRUE(has_native_windows()); }

TEST(WindowNative, TheTopLevelWindowOfAChildIsItsRoot) {
  TestWindow main(L"Halvorn");
  TestWindow child(L"page", main.handle());
  ASSERT_NE(child.handle(), nullptr);
  EXPECT_EQ(native_top_level_window(child.native()), main.native());
  EXPECT_EQ(native_top_level_window(main.native()), main.native());
  EXPECT_EQ(native_top_level_window(0), 0u);  // no window gives no ancestor
}

TEST(WindowNative, PinShowsTheWindowTopmostWithoutTakingTheFocus) {
  TestWindow game(L"Path of Exile 2");
  TestWindow main(L"Halvorn");
  if (!bring_to_front(game.handle())) GTEST_SKIP() << "the desktop gives no window the focus";
  show_without_activating(main.handle());
  ASSERT_EQ(GetForegroundWindow(), game.handle());
  ASSERT_FALSE(is_topmost(main.handle()));

  EXPECT_TRUE(pin_native_window_without_focus(main.native(), 0));
  pump_messages();
  EXPECT_TRUE(IsWindowVisible(main.handle()));
  EXPECT_TRUE(is_topmost(main.handle()));
  EXPECT_FALSE(is_topmost(game.handle()));
  EXPECT_EQ(GetForegroundWindow(), game.handle());
  EXPECT_EQ(native_foreground_window(), game.native());
}

TEST(WindowNative, HiddenAndShownAgainTheWindowStaysTopmostAndTheGameKeepsTheFocus) {
  TestWindow game(L"Path of Exile 2");
  TestWindow main(L"Halvorn");
  if (!bring_to_front(game.handle())) GTEST_SKIP() << "the desktop gives no window the focus";
  show_without_activating(main.handle());
  pin_native_window_without_focus(main.native(), 0);
  pump_messages();

  // F3 on a shown window hides it (the toolkit's hide); the next F3 pins it again and hands
  // the focus back to the window that was in front.
  ShowWindow(main.handle(), SW_HIDE);
  pump_messages();
  ASSERT_FALSE(IsWindowVisible(main.handle()));
  const NativeWindowHandle in_front = native_foreground_window();
  EXPECT_EQ(in_front, game.native());

  show_without_activating(main.handle());
  EXPECT_TRUE(pin_native_window_without_focus(main.native(), in_front));
  pump_messages();
  EXPECT_TRUE(IsWindowVisible(main.handle()));
  EXPECT_TRUE(is_topmost(main.handle()));
  EXPECT_EQ(GetForegroundWindow(), game.handle());
}

TEST(WindowNative, PinHandsTheFocusBackToTheNamedWindow) {
  TestWindow game(L"Path of Exile 2");
  TestWindow main(L"Halvorn");
  if (!bring_to_front(game.handle()) || !bring_to_front(main.handle())) {
    GTEST_SKIP() << "the desktop gives no window the focus";
  }
  EXPECT_TRUE(pin_native_window_without_focus(main.native(), game.native()));
  pump_messages();
  EXPECT_EQ(GetForegroundWindow(), game.handle());
  EXPECT_TRUE(is_topmost(main.handle()));

  // Naming the main window itself changes nothing about the focus.
  ASSERT_TRUE(bring_to_front(main.handle()));
  pin_native_window_without_focus(main.native(), main.native());
  pump_messages();
  EXPECT_EQ(GetForegroundWindow(), main.handle());
}

TEST(WindowNative, PinRestoresAMinimisedWindow) {
  TestWindow main(L"Halvorn");
  ShowWindow(main.handle(), SW_SHOWMINNOACTIVE);
  pump_messages();
  ASSERT_TRUE(IsIconic(main.handle()));

  pin_native_window_without_focus(main.native(), 0);
  pump_messages();
  EXPECT_FALSE(IsIconic(main.handle()));
  EXPECT_TRUE(IsWindowVisible(main.handle()));
  EXPECT_TRUE(is_topmost(main.handle()));
}

// A one-image .ico file: 32 x 32 pixels, 32 bits, an all-opaque mask.
std::string icon_file_bytes() {
  constexpr std::uint32_t SIZE = 32;
  const std::uint32_t pixels = SIZE * SIZE * 4;
  const std::uint32_t mask = SIZE * 4;  // one bit per pixel, rows padded to 32 bits
  const std::uint32_t image = 40 + pixels + mask;
  std::string out;
  auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
  auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  // ICONDIR: reserved, type icon, one image.
  u16(0);
  u16(1);
  u16(1);
  // ICONDIRENTRY: width, height, no palette, reserved, planes, bits, size, offset.
  out += static_cast<char>(SIZE);
  out += static_cast<char>(SIZE);
  out += '\0';
  out += '\0';
  u16(1);
  u16(32);
  u32(image);
  u32(6 + 16);
  // BITMAPINFOHEADER: the height counts the colour image and the mask.
  for (std::uint32_t v : {40u, SIZE, SIZE * 2}) u32(v);
  u16(1);
  u16(32);
  for (std::uint32_t v : {0u, pixels, 0u, 0u, 0u, 0u}) u32(v);
  for (std::uint32_t i = 0; i < SIZE * SIZE; ++i) u32(0xff2a5fd6);  // opaque colour (BGRA)
  out.append(mask, '\0');
  return out;
}

TEST(WindowNative, IconsFromTheIcoFileAreSentToTheWindow) {
  Win32TempFolder folder(L"Symbole \u00e4");
  const fs::path icon = folder.path() / "window-icon.ico";
  write_file_bytes(icon, icon_file_bytes());
  TestWindow main(L"Halvorn");

  EXPECT_TRUE(apply_native_window_icon(main.native(), icon));
  EXPECT_NE(SendMessageW(main.handle(), WM_GETICON, ICON_SMALL, 0), 0);
  EXPECT_NE(SendMessageW(main.handle(), WM_GETICON, ICON_BIG, 0), 0);
}

TEST(WindowNative, IconsOfAChildWindowGoToItsParent) {
  Win32TempFolder folder;
  const fs::path icon = folder.path() / "window-icon.ico";
  write_file_bytes(icon, icon_file_bytes());
  TestWindow main(L"Halvorn");
  TestWindow child(L"page", main.handle());

  EXPECT_TRUE(apply_native_window_icon(child.native(), icon));
  EXPECT_NE(SendMessageW(main.handle(), WM_GETICON, ICON_BIG, 0), 0);
}

TEST(WindowNative, NoIconFileOrABrokenOneSendsNothing) {
  Win32TempFolder folder;
  TestWindow main(L"Halvorn");
  EXPECT_FALSE(apply_native_window_icon(main.native(), folder.path() / "window-icon.ico"));
  write_file_bytes(folder.path() / "broken.ico", "not an icon");
  EXPECT_FALSE(apply_native_window_icon(main.native(), folder.path() / "broken.ico"));
  EXPECT_EQ(SendMessageW(main.handle(), WM_GETICON, ICON_SMALL, 0), 0);
  EXPECT_EQ(SendMessageW(main.handle(), WM_GETICON, ICON_BIG, 0), 0);
}

}  // namespace
}  // namespace halvorn
