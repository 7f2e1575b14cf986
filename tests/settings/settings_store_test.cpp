// The settings store: every change reaches the file soon, once per burst (timed on a clock and
// timers of the test's own), and the temporary files of interrupted saves are tidied at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "settings/settings_vars.h"
#include "support/fake_timers.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
                      SettingsStoreClocks{[this] { return timers.now(); }}};

  SettingsValues on_disk() const { return read_settings(SettingsJson::parse(bytes(file))); }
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
