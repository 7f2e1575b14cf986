// The settings store: what it does with the folder and the file when it reads the file at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SettingsStoreReadableFile, LeftoverTemporaryFilesOfOurOwnAreRemovedAtStart) {
  TempFolder folder;
  const fs::path file = folder.path() / "settings.json";
  write(file, R"({"dark_mode": false})");
  write(folder.path() / "settings.json.00c0ffee00c0ffee.halvorn-tmp", R"({"dark_mo)");
  write(folder.path() / "settings.json.tmp", "not ours to remove");
  SettingsStore store(file, [] { return SettingsValues{}; });
  EXPECT_FALSE(read_settings(store.load_settings()).dark_mode);
  EXPECT_EQ(names_in(folder.path()),
            (std::vector<std::string>{"settings.json", "settings.json.tmp"}));
}

}  // namespace
}  // namespace halvorn
