// The atomic file replacement on POSIX: a link under the old fixed temporary name, or under one
// of our own temporary names, is never written through, replaced or removed; and two saves at
// once both go through (on Windows one may fail while the other replaces the file).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "common/atomic_file.h"
#include "support/temp_folder.h"
#include "support/file_bytes.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFileLinks, ALinkUnderTheOldFixedTemporaryNameIsNeitherFollowedNorTouched) {
  struct Case {
    const char* what;
    bool dangling;
  };
  for (const Case c : {Case{"a link to another file", false}, Case{"a link to nothing", true}}) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    const fs::path elsewhere = folder.path() / "elsewhere.txt";
    const fs::path link = folder.path() / "settings.json.tmp";
    write_file_bytes(file, "old");
    if (!c.dangling) write_file_bytes(elsewhere, "not for Halvorn");
    fs::create_symlink(elsewhere, link);

    EXPECT_TRUE(replace_file_atomically(file, "new"));
    EXPECT_EQ(read_file_bytes(file), "new");
    EXPECT_FALSE(fs::is_symlink(file));
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), elsewhere);
    EXPECT_EQ(fs::exists(elsewhere), !c.dangling);  // nothing was created through it
    if (!c.dangling) {
      EXPECT_EQ(read_file_bytes(elsewhere), "not for Halvorn");
    }
  }
}

TEST(AtomicFileLinks, ALinkUnderOneOfOurNamesIsNotTidiedAway) {
  TempFolder folder;
  const fs::path target = folder.path() / "precious.txt";
  write_file_bytes(target, "mine");
  const fs::path link = folder.path() / "settings.json.0123456789abcdef.halvorn-tmp";
  fs::create_symlink(target, link);

  EXPECT_EQ(remove_leftover_temporary_files(folder.path()), 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_file_bytes(target), "mine");
}

TEST(AtomicFileThreads, TwoSavesAtOnceBothGoThroughAndLeaveNothingBehind) {
  TempFolder folder;
  const fs::path file = folder.path() / "settings.json";
  std::atomic<bool> go{false};
  std::atomic<int> failed{0};
  std::vector<std::thread> savers;
  for (char who : {'a', 'b'}) {
    savers.emplace_back([&, who] {
      const std::string text(50000, who);
      while (!go) std::this_thread::yield();
      for (int i = 0; i < 100; ++i) {
        if (!replace_file_atomically(file, text)) ++failed;
      }
    });
  }
  go = true;
  for (auto& saver : savers) saver.join();
  EXPECT_EQ(failed, 0);
  const std::string last = read_file_bytes(file);
  EXPECT_TRUE(last == std::string(50000, 'a') || last == std::string(50000, 'b'));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace halvorn
