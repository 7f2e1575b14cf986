// The settings store: every change reaches the file soon, once per burst (timed on a clock and
// timers of the test's own), and a file that cannot be read is moved aside, unchanged, before
// anything can replace it, with one message that names both files and what was wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/player_file.h"
#include "settings/settings_store.h"
#include "settings/settings_vars.h"
#include "support/fake_timers.h"
#include "support/file_access.h"
#include "support/temp_folder.h"
#include "support/file_bytes.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

using testing_support::FakeTimers;

// A store over the values of `vars`, saving every change through the fake timers.
struct Bench {
  TempFolder folder;
  fs::path file = folder.path() / "settings.json";
  SettingsVars vars;
  FakeTimers timers;
  int writes_seen = 0;
  SettingsStore store{file, [this] { return collect_settings_values(vars); },
                      [this](milliseconds delay, std::function<void()> step) {
                        timers.schedule(delay, std::move(step));
                      },
                      SettingsStoreClocks{[this] { return timers.now(); }, {}}};

  SettingsValues on_disk() const { return read_settings(SettingsJson::parse(read_file_bytes(file))); }
};

TEST(SettingsStoreSaving, AChangeIsInTheFileWithinASecond) {
  Bench b;
  b.store.load_settings();
  watch_settings_vars(b.vars, [&] { b.store.save_soon(); });

  // A switch and a typed-in interval, as from the Craft Studio and Settings pages.
  b.vars.hold_shift_var.set(false);
  EXPECT_FALSE(fs::exists(b.file));  // not at once
  b.timers.advance(milliseconds(1000));
  ASSERT_TRUE(fs::exists(b.file));
  EXPECT_FALSE(b.on_disk().hold_shift);

  b.vars.interval_var.set("60");
  b.timers.advance(milliseconds(1000));
  EXPECT_EQ(b.on_disk().interval_ms, 60);
  EXPECT_EQ(b.timers.waiting(), 0u);
  EXPECT_FALSE(b.store.save_pending());
}

TEST(SettingsStoreSaving, AFieldBeingTypedIntoIsWrittenOnceThePauseComes) {
  Bench b;
  b.store.load_settings();
  watch_settings_vars(b.vars, [&] { b.store.save_soon(); });
  // One keystroke every 100 ms: "4", "40", "400".
  std::vector<std::string> seen_on_disk;
  for (const char* text : {"4", "40", "400"}) {
    b.vars.interval_var.set(text);
    b.timers.advance(milliseconds(100));
    if (fs::exists(b.file)) seen_on_disk.push_back(std::to_string(b.on_disk().interval_ms));
  }
  EXPECT_EQ(seen_on_disk, std::vector<std::string>{});  // nothing while typing
  b.timers.advance(milliseconds(1000));
  EXPECT_EQ(b.on_disk().interval_ms, 400);
}

TEST(SettingsStoreSaving, EndlessTypingIsStillWrittenWithinASecond) {
  Bench b;
  b.store.load_settings();
  watch_settings_vars(b.vars, [&] { b.store.save_soon(); });
  // A change every 50 ms for two seconds, never pausing long enough.
  milliseconds first_write{-1};
  for (int step = 0; step < 40; ++step) {
    b.vars.exchange_budget_var.set_number(100.0 + step);
    b.timers.advance(milliseconds(50));
    if (first_write.count() < 0 && fs::exists(b.file)) first_write = milliseconds(50 * (step + 1));
  }
  ASSERT_GE(first_write.count(), 0);
  EXPECT_LE(first_write, milliseconds(1000));
  b.timers.advance(milliseconds(1000));
  EXPECT_EQ(b.on_disk().exchange_budget, 139.0);
}

TEST(SettingsStoreSaving, NoWriteWhenNothingChangedAndASaveAtOnceCoversWhatWaits) {
  Bench b;
  b.store.load_settings();
  watch_settings_vars(b.vars, [&] { b.store.save_soon(); });
  b.vars.hold_shift_var.set(b.vars.hold_shift_var.get());  // written again, the same value
  b.timers.advance(milliseconds(2000));
  EXPECT_FALSE(fs::exists(b.file));

  b.vars.dark_mode_var.set(false);
  EXPECT_TRUE(b.store.save_pending());
  b.store.save_settings();
  EXPECT_FALSE(b.store.save_pending());
  EXPECT_FALSE(b.on_disk().dark_mode);
  fs::remove(b.file);
  b.timers.advance(milliseconds(2000));
  EXPECT_FALSE(fs::exists(b.file));  // the waiting save was covered and does not come
}

// ---- a file that cannot be read -------------------------------------------------------------

// 2026-12-16 10:30 in local time, as the moved-aside name shows it.
std::chrono::system_clock::time_point half_past_ten() {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 16;
  local.tm_hour = 10;
  local.tm_min = 30;
  local.tm_sec = 12;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

struct UnreadableCase {
  const char* what;
  // Puts the unreadable thing under the name; returns the bytes that must survive (for a
  // folder, those of the file inside it).
  std::function<std::string(const fs::path& file)> make;
  const char* problem;  // a part of the message
  bool needs_unprivileged = false;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.what; }

std::string put(const fs::path& file, const std::string& text) {
  write_file_bytes(file, text);
  return text;
}

const std::string CUT_SHORT = "{\n  \"interval_ms\": 40,\n  \"hold_sh";

class SettingsStoreUnreadableFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(SettingsStoreUnreadableFile, IsMovedAsideUnchangedAndTheNextSaveWritesAFreshFile) {
  const UnreadableCase& c = GetParam();
  if (c.needs_unprivileged && !testing_support::reading_can_be_denied()) {
    GTEST_SKIP() << "this user reads any file (root), or permissions cannot deny reading here";
  }
  TempFolder folder;
  const fs::path file = folder.path() / "settings.json";
  const std::string original = c.make(file);
  const bool was_folder = fs::is_directory(file);
  // An earlier file moved aside in the same minute is never replaced.
  const fs::path earlier = folder.path() / "settings.unreadable-2026-12-16-1030.json";
  write_file_bytes(earlier, "an earlier one");

  SettingsValues values;
  values.interval_ms = 70;
  SettingsStore store(
      file, [&] { return values; }, {}, SettingsStoreClocks{{}, [] { return half_past_ten(); }});
  EXPECT_EQ(store.load_settings(), SettingsJson::object());  // the defaults, as before

  const fs::path kept = folder.path() / "settings.unreadable-2026-12-16-1030-2.json";
  EXPECT_EQ(read_file_bytes(earlier), "an earlier one");
  if (was_folder) {
    EXPECT_EQ(read_file_bytes(kept / "inside.txt"), original);
  } else {
    fs::permissions(kept, fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(read_file_bytes(kept), original);
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(file)));  // nothing can replace it now

  const std::string& message = store.load_problem();
  EXPECT_EQ(message.rfind("The settings file could not be read:\n" + file.string() + "\n", 0), 0u)
      << message;
  EXPECT_NE(message.find(c.problem), std::string::npos) << message;
  EXPECT_NE(message.find("It was kept, unchanged, as\n" + kept.string() + "\n"), std::string::npos)
      << message;

  store.save_settings();
  EXPECT_EQ(read_settings(SettingsJson::parse(read_file_bytes(file))).interval_ms, 70);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreUnreadableFile,
    ::testing::Values(
        UnreadableCase{"cut short", [](const fs::path& f) { return put(f, CUT_SHORT); },
                       "\nJSON error at line 3, column"},
        UnreadableCase{
            "not UTF-8",
            [](const fs::path& f) { return put(f, "{\"item_base\": \"Ring \xC3\x28\"}"); },
            "\nIt is not UTF-8 text (the first byte that is not is at line 1, byte 21)."},
        UnreadableCase{"a JSON syntax error",
                       [](const fs::path& f) { return put(f, "{\n  \"dark_mode\": tru,\n}"); },
                       "\nJSON error at line 2, column"},
        UnreadableCase{"an empty file", [](const fs::path& f) { return put(f, ""); },
                       "\nThe file is empty.\n"},
        UnreadableCase{"a folder under the name",
                       [](const fs::path& f) {
                         fs::create_directory(f);
                         return put(f / "inside.txt", "someone's notes");
                       },
                       "\nIt is a folder, not a file.\n"},
        UnreadableCase{"a file that cannot be opened",
                       [](const fs::path& f) {
                         const std::string text = put(f, "{\"dark_mode\": false}");
                         fs::permissions(f, fs::perms::none);
                         return text;
                       },
                       "\nIt cannot be opened (Permission denied).\n", true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Every name the file could be moved aside to is taken (100 of them, as when the same broken
// file meets many starts in one minute): the file stays, and no save may replace it until the
// program starts again.
TEST(SettingsStoreUnreadableFileThatStays, SavesAreHeldForTheSession) {
  TempFolder folder;
  const fs::path file = folder.path() / "settings.json";
  write_file_bytes(file, CUT_SHORT);
  for (int attempt = 1; attempt <= 100; ++attempt) {
    write_file_bytes(moved_aside_name(file, local_minute(half_past_ten()), attempt), "taken");
  }
  SettingsValues values;
  values.interval_ms = 70;
  FakeTimers timers;
  SettingsStore store(
      file, [&] { return values; },
      [&](milliseconds delay, std::function<void()> step) { timers.schedule(delay, std::move(step)); },
      SettingsStoreClocks{[&] { return timers.now(); }, [] { return half_past_ten(); }});
  EXPECT_EQ(store.load_settings(), SettingsJson::object());
  const std::string& message = store.load_problem();
  EXPECT_NE(message.find("It could not be moved aside (every name for it is taken), so it stays "
                         "as it is.\n\nHalvorn starts with the default settings and saves nothing "
                         "until it is restarted, so the file is not replaced."),
            std::string::npos)
      << message;

  store.save_settings();
  store.save_soon();
  timers.advance(milliseconds(5000));
  EXPECT_EQ(read_file_bytes(file), CUT_SHORT);
  EXPECT_EQ(names_in(folder.path()).size(), 101u);  // nothing written beside it either
}

TEST(SettingsStoreReadableFile, WrongValuesKeepTheirRulesAndTheFileStays) {
  TempFolder folder;
  const fs::path file = folder.path() / "settings.json";
  const std::string text = R"({"craft_mode": "Yolo", "required_count": 0, "hold_shift": false})";
  write_file_bytes(file, text);
  SettingsStore store(file, [] { return SettingsValues{}; });
  const SettingsValues values = read_settings(store.load_settings());
  EXPECT_EQ(values.craft_mode, "Explicit Spam");
  EXPECT_EQ(values.required_count, 1);
  EXPECT_FALSE(values.hold_shift);
  EXPECT_TRUE(store.load_problem().empty());
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(read_file_bytes(file), text);
}

TEST(SettingsStoreReadableFile, AMissingFileIsSilent) {
  TempFolder folder;
  SettingsStore store(folder.path() / "settings.json", [] { return SettingsValues{}; });
  EXPECT_EQ(store.load_settings(), SettingsJson::object());
  EXPECT_TRUE(store.load_problem().empty());
  EXPECT_TRUE(names_in(folder.path()).empty());
}

TEST(SettingsStoreReadableFile, LeftoverTemporaryFilesOfOurOwnAreRemovedAtStart) {
  TempFolder folder;
  const fs::path file = folder.path() / "settings.json";
  write_file_bytes(file, R"({"dark_mode": false})");
  write_file_bytes(folder.path() / "settings.json.00c0ffee00c0ffee.halvorn-tmp", R"({"dark_mo)");
  write_file_bytes(folder.path() / "settings.json.tmp", "not ours to remove");
  SettingsStore store(file, [] { return SettingsValues{}; });
  EXPECT_FALSE(read_settings(store.load_settings()).dark_mode);
  EXPECT_EQ(names_in(folder.path()),
            (std::vector<std::string>{"settings.json", "settings.json.tmp"}));
}

}  // namespace
}  // namespace halvorn
