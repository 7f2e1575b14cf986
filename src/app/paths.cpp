#include "app/paths.h"

#include <system_error>

#include "common/text.h"

namespace halvorn {

namespace fs = std::filesystem;

AppPaths AppPaths::under(const fs::path& app_dir, const fs::path& asset_dir) {
  AppPaths paths;
  paths.APP_DIR = app_dir;
  paths.ASSET_DIR = asset_dir;
  paths.SETTINGS_FILE = app_dir / "settings.json";
  paths.CRASH_LOG_FILE = app_dir / "Halvorn-crash.log";
  paths.EXCHANGE_CACHE_FILE = app_dir / "cache" / "exchange-live.json";
  paths.ITEM_ART_CACHE_DIR = app_dir / "cache" / "item-art";
  const fs::path assets = asset_dir / "assets";
  paths.REPOE_MODS_FILE = assets / "data" / "repoe_mods.min.json";
  paths.BASE_ITEMS_FILE = assets / "data" / "base_items.min.json";
  paths.DING_SOUND_FILE = assets / "audio" / "ding.mp3";
  paths.BRAND_HEADER_FILE = assets / "icons" / "brand-header.png";
  paths.WINDOW_ICON_PNG = assets / "icons" / "window-icon.png";
  paths.WINDOW_ICON_ICO = assets / "icons" / "window-icon.ico";
  paths.CURRENCY_ICON_DIR = assets / "icons" / "currency";
  return paths;
}

fs::path application_folder(const fs::path& code_folder, bool development_tree) {
  if (!development_tree) return code_folder;
  // A trailing separator gives an empty file name; look at the last real component.
  fs::path folder = code_folder.has_filename() ? code_folder : code_folder.parent_path();
  const std::u8string name = folder.filename().u8string();
  if (fold(std::string(name.begin(), name.end())) == "source") {
    return folder.parent_path();
  }
  return folder;
}

bool is_development_tree(const fs::path& executable_folder) {
  std::error_code error;
  return !executable_folder.empty() &&
         fs::is_regular_file(executable_folder / "CMakeCache.txt", error);
}

const AppPaths& process_paths() {
  static const AppPaths paths = [] {
    fs::path folder = executable_folder();
    std::error_code error;
    if (folder.empty()) folder = fs::current_path(error);
    fs::path app_dir = application_folder(folder, is_development_tree(folder));
    return AppPaths::under(app_dir);
  }();
  return paths;
}

}  // namespace halvorn
