// The native window calls and the native platform where the program is not on Windows: each
// says that it did nothing, so the toolkit's own behaviour stands in, and the Windows program
// only says where it runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/native_title_bar.h"
#include "platform/native_platform.h"
#include "support/temp_folder.h"
#include "platform/window_native.h"
#include "support/command_output.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

TEST(WindowNative, WithoutNativeWindowsEveryCallDoesNothing) {
  EXPECT_FALSE(has_native_windows());
  EXPECT_FALSE(pin_native_window_without_focus(42, 7));
  EXPECT_EQ(native_foreground_window(), 0u);
  EXPECT_EQ(native_top_level_window(42), 42u);

  TempFolder folder;
  const fs::path icon = folder.path() / "window-icon.ico";
  std::ofstream(icon) << "icon";
  EXPECT_FALSE(apply_native_window_icon(42, icon));
}

TEST(NativeTitleBar, WithoutNativeWindowsNoAttributeIsSet) {
  EXPECT_EQ(apply_native_title_bar(42, true), 0);
  EXPECT_EQ(apply_native_title_bar(42, false), 0);
}

TEST(NativePlatform, ThereIsNoNativeBackendHere) {
  const NativePlatform platform = native_platform();
  EXPECT_EQ(platform.backend, nullptr);
  EXPECT_FALSE(platform.make_guard_source);
}

TEST(NativePlatform, TheWindowsProgramSaysWhereItRunsAndExitsWithOne) {
  const fs::path program = fs::path(HALVORN_BUILD_DIR) / "halvorn";
  if (!fs::exists(program)) GTEST_SKIP() << "halvorn is not built in " << HALVORN_BUILD_DIR;
  const auto run = testing_support::run_command("'" + program.string() + "' 2>&1");
  EXPECT_EQ(run.out, "This application runs on Windows only.\n");
  EXPECT_EQ(run.exit_code, 1);
}

}  // namespace
}  // namespace halvorn
