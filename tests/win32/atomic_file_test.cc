// The settings file's atomic replacement on Windows: wide paths, a temporary file of its own
// (CREATE_NEW), MoveFileExW over an existing file, the old file kept byte for byte when a step
// fails, and only our own leftover temporary files tidied away.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/atomic_file.h"
#include "common/durable_file.h"
#include "win32_fixtures.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

const std::string OLD_TEXT = "{\n  \"interval_ms\": 25,\n  \"dark_mode\": true\n}";

std::size_t entries_in(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

TEST(AtomicFile, ReplacesAnExistingFileInAFolderWithAWideName) {
  Win32TempFolder folder(L"Einstellungen \u00fc \u65e5\u672c");
  const fs::path file = folder.path() / "settings.json";
  write_file_bytes(file, OLD_TEXT);

  ASSERT_TRUE(replace_file_atomically(file, "{\n  \"dark_mode\": false\n}"));
  EXPECT_EQ(read_file_bytes(file), "{\n  \"dark_mode\": false\n}");
  EXPECT_EQ(entries_in(folder.path()), 1u);  // no temporary file left behind

  // A second save replaces the file that the first one put there.
  ASSERT_TRUE(replace_file_atomically(file, "{}"));
  EXPECT_EQ(read_file_bytes(file), "{}");
}

TEST(AtomicFile, CreatesTheFileWhenThereIsNone) {
  Win32TempFolder folder;
  const fs::path file = folder.path() / "settings.json";
  ASSERT_TRUE(replace_file_atomically(file, OLD_TEXT));
  EXPECT_EQ(read_file_bytes(file), OLD_TEXT);
}

TEST(AtomicFile, WhatSitsUnderTheOldFixedTemporaryNameIsLeftAsItIs) {
  Win32TempFolder folder;
  const fs::path file = folder.path() / "settings.json";
  write_file_bytes(file, OLD_TEXT);
  fs::create_directory(folder.path() / "settings.json.tmp");
  write_file_bytes(folder.path() / "settings.json.tmp" / "inside", "its own");

  // The save writes a temporary file of its own, created with CREATE_NEW.
  EXPECT_TRUE(replace_file_atomically(file, "{\"new\": 1}"));
  EXPECT_EQ(read_file_bytes(file), "{\"new\": 1}");
  EXPECT_EQ(read_file_bytes(folder.path() / "settings.json.tmp" / "inside"), "its own");
  EXPECT_EQ(entries_in(folder.path()), 2u);  // the file and the folder, no temporary file
}

TEST(AtomicFile, OnlyOurOwnLeftoverTemporaryFilesAreRemoved) {
  Win32TempFolder folder;
  write_file_bytes(folder.path() / "settings.json", OLD_TEXT);
  write_file_bytes(folder.path() / "settings.json.0123456789abcdef.halvorn-tmp", "{\"cut");
  write_file_bytes(folder.path() / "settings.json.tmp", "not ours");
  EXPECT_EQ(remove_leftover_temporary_files(folder.path()), 1);
  EXPECT_EQ(entries_in(folder.path()), 2u);
  EXPECT_EQ(read_file_bytes(folder.path() / "settings.json.tmp"), "not ours");
}

TEST(AtomicFile, AFileLockedByAnotherProgramFailsAndKeepsTheOldFile) {
  Win32TempFolder folder;
  const fs::path file = folder.path() / "settings.json";
  write_file_bytes(file, OLD_TEXT);
  // Open without FILE_SHARE_DELETE, as an editor or a backup tool may: it cannot be replaced.
  HANDLE lock = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);

  const bool replaced = replace_file_atomically(file, "{\"new\": 1}");
  CloseHandle(lock);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(read_file_bytes(file), OLD_TEXT);
  EXPECT_EQ(entries_in(folder.path()), 1u);  // the temporary file was cleaned up

  EXPECT_TRUE(replace_file_atomically(file, "{\"new\": 1}"));
  EXPECT_EQ(read_file_bytes(file), "{\"new\": 1}");
}

TEST(AtomicFile, MovingAsideNeverReplacesAnExistingFile) {
  Win32TempFolder folder;
  const fs::path file = folder.path() / "settings.json";
  const fs::path aside = folder.path() / "settings.unreadable-2026-12-16-1030.json";
  write_file_bytes(file, "{\"cut");
  write_file_bytes(aside, "an earlier one");

  EXPECT_EQ(rename_without_replacing(file, aside), RenameOutcome::name_taken);
  EXPECT_EQ(read_file_bytes(aside), "an earlier one");
  EXPECT_EQ(read_file_bytes(file), "{\"cut");

  const fs::path second = folder.path() / "settings.unreadable-2026-12-16-1030-2.json";
  EXPECT_EQ(rename_without_replacing(file, second), RenameOutcome::renamed);
  EXPECT_EQ(read_file_bytes(second), "{\"cut");
  EXPECT_FALSE(fs::exists(file));
}

TEST(AtomicFile, AMissingFolderFailsQuietly) {
  Win32TempFolder folder;
  EXPECT_FALSE(replace_file_atomically(folder.path() / "gone" / "settings.json", "{}"));
  EXPECT_FALSE(fs::exists(folder.path() / "gone"));
}

}  // namespace
}  // namespace halvorn
