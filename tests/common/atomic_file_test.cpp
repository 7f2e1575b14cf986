// The atomic file replacement: the old file survives a save that cannot finish, every save
// writes a temporary file of its own (whatever sits under another name is left alone), two
// saves at once never mix, and only our own leftover temporary files are tidied away.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/process_tag.h"

#include "common/atomic_file.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  AtomicFile() {
    static std::atomic<int> counter{0};
    folder_ = fs::temp_directory_path() /
              ("halvorn-atomic-" + test_process_tag() + "-" + std::to_string(counter++));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~AtomicFile() override {
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  static std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  // The names in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  fs::path folder_;
};

TEST_F(AtomicFile, WhatSitsUnderTheOldFixedTemporaryNameIsLeftAsItIs) {
  struct Case {
    const char* what;
    bool folder;  // a folder, else a file of another program
  };
  for (const Case c : {Case{"a file", false}, Case{"a folder", true}}) {
    SCOPED_TRACE(c.what);
    const fs::path file = folder_ / "settings.json";
    const fs::path fixed = folder_ / "settings.json.tmp";
    write(file, "old");
    if (c.folder) {
      fs::create_directory(fixed);
      write(fixed / "inside", "its own");
    } else {
      write(fixed, "another program's");
    }

    EXPECT_TRUE(replace_file_atomically(file, "new"));
    EXPECT_EQ(bytes(file), "new");
    if (c.folder) {
      EXPECT_EQ(bytes(fixed / "inside"), "its own");
    } else {
      EXPECT_EQ(bytes(fixed), "another program's");
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"settings.json", "settings.json.tmp"}));
    fs::remove_all(fixed);
  }
}

TEST_F(AtomicFile, ATargetThatIsAFolderFailsAndLeavesNoTemporaryFile) {
  const fs::path file = folder_ / "settings.json";
  fs::create_directories(file / "inside");  // a non-empty folder cannot be renamed over

  EXPECT_FALSE(replace_file_atomically(file, "new"));
  EXPECT_TRUE(fs::is_directory(file / "inside"));
  EXPECT_EQ(names(), std::vector<std::string>{"settings.json"});
}

TEST_F(AtomicFile, TwoSavesAtOnceEndWithExactlyOneOfTheirTexts) {
  const fs::path file = folder_ / "settings.json";
  // Large enough that a write through a shared name would interleave.
  std::vector<std::string> texts = {std::string(200000, 'a'), std::string(150000, 'b')};
  texts[0].back() = '}';
  texts[1].back() = ']';
  write(file, texts[0]);
  std::atomic<bool> go{false};
  std::atomic<int> saved{0};
  std::atomic<int> mixed_reads{0};
  std::vector<std::thread> savers;
  for (int who = 0; who < 2; ++who) {
    savers.emplace_back([&, who] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < 40; ++i) {
        // On Windows a save may fail while the reader holds the file open; it never mixes.
        if (replace_file_atomically(file, texts[who])) ++saved;
      }
    });
  }
  std::thread reader([&] {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < 200; ++i) {
      const std::string seen = bytes(file);
      if (seen != texts[0] && seen != texts[1]) ++mixed_reads;
    }
  });
  go = true;
  for (auto& saver : savers) saver.join();
  reader.join();

  EXPECT_GT(saved, 0);
  EXPECT_EQ(mixed_reads, 0);
  const std::string last = bytes(file);
  EXPECT_TRUE(last == texts[0] || last == texts[1]);
  EXPECT_EQ(names(), std::vector<std::string>{"settings.json"});  // no temporary file left
}

TEST_F(AtomicFile, OnlyOurOwnLeftoverTemporaryFilesAreRemoved) {
  const std::vector<std::string> ours = {"settings.json.0123456789abcdef.halvorn-tmp",
                                         "setup.halvornprofile.json.fedcba9876543210.halvorn-tmp"};
  const std::vector<std::string> others = {
      "settings.json",
      "settings.json.tmp",
      "settings.json.0123456789ABCDEF.halvorn-tmp",  // not our digits
      "settings.json.0123456789abcde.halvorn-tmp",   // one digit short
      "settings.json.0123456789abcdef.halvorn-tmp.bak",
      ".0123456789abcdef.halvorn-tmp",  // no file name before it
      "notes.txt"};
  for (const std::string& name : ours) write(folder_ / name, "{\"cut");
  for (const std::string& name : others) write(folder_ / name, "keep");
  // A folder under one of our names is no file of ours.
  fs::create_directory(folder_ / "x.json.00000000000000aa.halvorn-tmp");

  EXPECT_EQ(remove_leftover_temporary_files(folder_), 2);
  std::vector<std::string> expected = others;
  expected.push_back("x.json.00000000000000aa.halvorn-tmp");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(remove_leftover_temporary_files(folder_ / "gone"), 0);
}

TEST(TemporaryFileName, OnlyTheNamesOurSavesGive) {
  EXPECT_TRUE(is_temporary_file_name("settings.json.0123456789abcdef.halvorn-tmp"));
  EXPECT_TRUE(is_temporary_file_name("a.0000000000000000.halvorn-tmp"));
  EXPECT_FALSE(is_temporary_file_name("settings.json.tmp"));
  EXPECT_FALSE(is_temporary_file_name("0123456789abcdef.halvorn-tmp"));
  EXPECT_FALSE(is_temporary_file_name("settings.json.0123456789abcdeg.halvorn-tmp"));
  EXPECT_FALSE(is_temporary_file_name("settings.json-0123456789abcdef.halvorn-tmp"));
}

}  // namespace
}  // namespace halvorn
