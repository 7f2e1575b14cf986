// Where the program keeps its files: the two folders, the development-tree rule and the
// start-up window size.
#include <gtest/gtest.h>

#include <fstream>

#include "app/paths.h"
#include "support/temp_folder.h"
#include "platform/window_geometry.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

TEST(AppPaths, DevelopmentTreeCodeFolderNamedSourceGivesItsParent) {
  struct Case {
    const char* code_folder;
    bool development_tree;
    const char* expected;
  };
  const Case cases[] = {
      {"/home/p/halvorn/Source", true, "/home/p/halvorn"},
      {"/home/p/halvorn/SOURCE", true, "/home/p/halvorn"},
      {"/home/p/halvorn/source/", true, "/home/p/halvorn"},
      {"/home/p/halvorn/build", true, "/home/p/halvorn/build"},
      {"/home/p/halvorn/sources", true, "/home/p/halvorn/sources"},
      {"/opt/Halvorn/Source", false, "/opt/Halvorn/Source"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(application_folder(c.code_folder, c.development_tree), fs::path(c.expected))
        << c.code_folder;
  }
}

TEST(AppPaths, EveryPathLiesUnderItsFolder) {
  AppPaths paths = AppPaths::under("/app", "/pkg");
  EXPECT_EQ(paths.SETTINGS_FILE, fs::path("/app/settings.json"));
  EXPECT_EQ(paths.CRASH_LOG_FILE, fs::path("/app/Halvorn-crash.log"));
  EXPECT_EQ(paths.EXCHANGE_CACHE_FILE, fs::path("/app/cache/exchange-live.json"));
  EXPECT_EQ(paths.ITEM_ART_CACHE_DIR, fs::path("/app/cache/item-art"));
  EXPECT_EQ(paths.REPOE_MODS_FILE, fs::path("/pkg/assets/data/repoe_mods.min.json"));
  EXPECT_EQ(paths.BASE_ITEMS_FILE, fs::path("/pkg/assets/data/base_items.min.json"));
  EXPECT_EQ(paths.DING_SOUND_FILE, fs::path("/pkg/assets/audio/ding.mp3"));
  EXPECT_EQ(paths.BRAND_HEADER_FILE, fs::path("/pkg/assets/icons/brand-header.png"));
  EXPECT_EQ(paths.WINDOW_ICON_PNG, fs::path("/pkg/assets/icons/window-icon.png"));
  EXPECT_EQ(paths.WINDOW_ICON_ICO, fs::path("/pkg/assets/icons/window-icon.ico"));
  EXPECT_EQ(paths.CURRENCY_ICON_DIR, fs::path("/pkg/assets/icons/currency"));
}

TEST(AppPaths, ABuildFolderIsADevelopmentTree) {
  TempFolder folder;
  EXPECT_FALSE(is_development_tree(folder.path()));
  std::ofstream(folder.path() / "CMakeCache.txt") << "# cache\n";
  EXPECT_TRUE(is_development_tree(folder.path()));
}

TEST(AppPaths, TheTestProgramFindsItsOwnFolder) {
  fs::path folder = executable_folder();
  ASSERT_FALSE(folder.empty());
#if defined(HALVORN_BUILD_DIR)
  EXPECT_TRUE(fs::equivalent(folder, fs::path(HALVORN_BUILD_DIR) / "tests"));
#endif
}

TEST(AppWindowGeometry, StartUpSizeFollowsTheScreenWithAFloor) {
  EXPECT_EQ(startup_window_geometry(1920, 1080), (WindowGeometry{20, 20, 1440, 900}));
  EXPECT_EQ(startup_window_geometry(1280, 720), (WindowGeometry{20, 20, 1240, 740}));
  EXPECT_EQ(startup_window_geometry(1024, 768), (WindowGeometry{20, 20, 1180, 740}));
  EXPECT_EQ(startup_window_geometry(3840, 2160), (WindowGeometry{20, 20, 1440, 900}));
}

}  // namespace
}  // namespace halvorn
