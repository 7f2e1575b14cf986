// The application folder and the crash log on Windows: the executable's folder from
// GetModuleFileNameW, and the log written and replaced under a wide path.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/crash_log.h"
#include "app/paths.h"
#include "win32_fixtures.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

TEST(AppPathsWin32, TheExecutableFolderHoldsThisProgram) {
  const fs::path folder = executable_folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(folder.is_absolute());
  EXPECT_TRUE(fs::is_regular_file(folder / "halvorn_tests_win32.exe"));
}

TEST(AppPathsWin32, TheCrashLogAndSettingsLieInTheApplicationFolder) {
  const fs::path folder = executable_folder();
  const AppPaths& paths = process_paths();
  // The program sits in a build folder (beside CMakeCache.txt) that is not named "source".
  EXPECT_EQ(paths.APP_DIR, application_folder(folder, is_development_tree(folder)));
  EXPECT_EQ(paths.CRASH_LOG_FILE, paths.APP_DIR / "Halvorn-crash.log");
  EXPECT_EQ(paths.SETTINGS_FILE, paths.APP_DIR / "settings.json");
}

TEST(AppPathsWin32, ACodeFolderNamedSourceGivesItsParentWhateverTheCase) {
  EXPECT_EQ(application_folder(fs::path(L"C:\\Games\\Halvorn\\Source"), true),
            fs::path(L"C:\\Games\\Halvorn"));
  EXPECT_EQ(application_folder(fs::path(L"C:\\Games\\Halvorn\\SOURCE\\"), true),
            fs::path(L"C:\\Games\\Halvorn"));
  EXPECT_EQ(application_folder(fs::path(L"C:\\Games\\Halvorn\\Source"), false),
            fs::path(L"C:\\Games\\Halvorn\\Source"));
}

TEST(CrashLogWin32, TheLogIsWrittenUnderAWidePathAndReplacesAnEarlierOne) {
  Win32TempFolder folder(L"Halvorn \u00fc\u00e9 \u65e5\u672c");
  const fs::path file = folder.path() / "Halvorn-crash.log";
  write_file_bytes(file, std::string(4096, 'x'));  // an earlier, longer log

  const std::string report = crash_report_text(
      std::runtime_error("settings.json: \"interval_ms\" is no number"), "reading the settings");
  ASSERT_TRUE(write_crash_log(file, report));
  EXPECT_EQ(read_file_bytes(file), report);
  EXPECT_NE(report.find("Error: std::runtime_error\n"), std::string::npos);
  EXPECT_NE(report.find(" UTC)"), std::string::npos);
}

TEST(CrashLogWin32, AFolderThatIsMissingFailsTheWrite) {
  Win32TempFolder folder;
  EXPECT_FALSE(write_crash_log(folder.path() / "gone" / "Halvorn-crash.log", "report"));
}

}  // namespace
}  // namespace halvorn
