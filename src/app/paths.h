#pragma once
// The two folders every file path of the program is derived from, and the paths themselves.
//
// APP_DIR is writable (settings, crash log, caches); ASSET_DIR holds the read-only data shipped
// beside the program under "assets". Both are fixed once at start-up; nothing configures them.

#include <filesystem>

namespace halvorn {

struct AppPaths {
  std::filesystem::path APP_DIR;
  std::filesystem::path ASSET_DIR;

  std::filesystem::path SETTINGS_FILE;        // APP_DIR/settings.json
  std::filesystem::path CRASH_LOG_FILE;       // APP_DIR/Halvorn-crash.log
  std::filesystem::path EXCHANGE_CACHE_FILE;  // APP_DIR/cache/exchange-live.json
  std::filesystem::path ITEM_ART_CACHE_DIR;   // APP_DIR/cache/item-art
  std::filesystem::path REPOE_MODS_FILE;      // ASSET_DIR/assets/data/repoe_mods.min.json
  std::filesystem::path BASE_ITEMS_FILE;      // ASSET_DIR/assets/data/base_items.min.json
  std::filesystem::path DING_SOUND_FILE;      // ASSET_DIR/assets/audio/ding.mp3
  std::filesystem::path BRAND_HEADER_FILE;    // ASSET_DIR/assets/icons/brand-header.png
  std::filesystem::path WINDOW_ICON_PNG;      // ASSET_DIR/assets/icons/window-icon.png
  std::filesystem::path WINDOW_ICON_ICO;      // ASSET_DIR/assets/icons/window-icon.ico
  std::filesystem::path CURRENCY_ICON_DIR;    // ASSET_DIR/assets/icons/currency

  // Every path of the table under the two folders.
  static AppPaths under(const std::filesystem::path& app_dir,
                        const std::filesystem::path& asset_dir);
  // Both folders the same (the development tree, or tests working in one temporary folder).
  static AppPaths under(const std::filesystem::path& folder) { return under(folder, folder); }
};

// The application folder for a program whose code lives in `code_folder`. In a development
// tree, a code folder named "source" (compared without case) gives its parent, so settings and
// caches land beside the source tree rather than inside it. The packaged program uses the
// folder of its executable as it is.
std::filesystem::path application_folder(const std::filesystem::path& code_folder,
                                         bool development_tree);

// A development tree is a build folder of the source tree: the executable sits beside the
// build system's cache file ("CMakeCache.txt").
bool is_development_tree(const std::filesystem::path& executable_folder);

// The folder of the running executable, links resolved; empty when it cannot be found.
std::filesystem::path executable_folder();

// The paths of this process, worked out on first use from the executable's folder. The
// packaged program keeps its assets beside the executable, so ASSET_DIR is APP_DIR.
const AppPaths& process_paths();

}  // namespace halvorn
