// The roll history: each verified roll becomes one line of the day's file, written off the
// clicking thread; a crash leaves earlier records readable, a damaged line is skipped, the
// oldest files go first past the limit, and a folder that refuses files is said once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "history/roll_history.h"
#include "history/roll_record.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ring_text() {
  return read_file_bytes(fs::path(HALVORN_ITEM_SAMPLES_DIR) /
                         "041-rare-rings-rune-loop-prismatic-ring-adv.txt");
}

std::chrono::system_clock::time_point moment() {
  // 2026-12-16 12:00:00 UTC: the same local day almost everywhere.
  return std::chrono::system_clock::time_point(std::chrono::seconds(1797422400));
}

VerifiedRoll verified_roll(std::string text, bool met = false, int seconds = 0) {
  return {moment() + std::chrono::seconds(seconds), "2026-12-16T11:59:58.000Z", "Chaos Orb",
          std::move(text), met, {}};
}

RollHistory::Options history_in(const fs::path& folder) {
  RollHistory::Options options;
  options.folder = folder;
  return options;
}

RollRecord record_at(const std::string& time, bool met = false) {
  return {time, "run-1", "Rune Loop", "Prismatic Ring", "Chaos Orb",
          {{"+12 to Strength", "suffix"}}, met, {}};
}

TEST(RollHistory, WritesEachRollInOrderAsALineOfItsDaysFile) {
  TempFolder folder;
  const fs::path history = folder.path() / "history";
  {
    RollHistory writer(history_in(history));
    writer.record(verified_roll(ring_text()));
    writer.record(verified_roll(ring_text(), true, 1));
  }  // the destructor writes what is queued
  const fs::path file = history / history_file_name(moment());
  const HistoryFileContent content = read_history_file(file);
  ASSERT_EQ(content.records.size(), 2u);
  EXPECT_TRUE(content.damaged_lines.empty());
  const RollRecord& first = content.records[0];
  EXPECT_EQ(first.time, "2026-12-16T12:00:00.000Z");
  EXPECT_EQ(content.records[1].time, "2026-12-16T12:00:01.000Z");
  EXPECT_EQ(first.run, "2026-12-16T11:59:58.000Z");
  EXPECT_EQ(first.item_name, "Rune Loop Prismatic Ring");
  EXPECT_EQ(first.item_base, "Prismatic Ring");
  EXPECT_EQ(first.currency, "Chaos Orb");
  EXPECT_FALSE(first.targets_met);
  EXPECT_TRUE(content.records[1].targets_met);
  const RollModifier strength{"+12(9-12) to Strength", "suffix"};  // as the advanced copy has it
  EXPECT_NE(std::find(first.modifiers.begin(), first.modifiers.end(), strength),
            first.modifiers.end());
  // One line per record, each ending its line.
  const std::string bytes = read_file_bytes(file);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2);
  EXPECT_EQ(bytes.back(), '\n');
}

// A crash in the middle of a record leaves a cut line: every earlier record reads back, the cut
// one is skipped with its line number, and the next start's records are whole after it.
TEST(RollHistory, ARecordCutShortIsSkippedAndTheRecordsAroundItStay) {
  TempFolder folder;
  const fs::path file = folder.path() / history_file_name(moment());
  const std::string whole = record_line(record_at("2026-12-16T11:00:00.000Z")) + "\n" +
                            record_line(record_at("2026-12-16T11:00:01.000Z")) + "\n";
  const std::string cut = record_line(record_at("2026-12-16T11:00:02.000Z"));
  write_file_bytes(file, whole + cut.substr(0, cut.size() / 2));

  HistoryFileContent before = read_history_file(file);
  EXPECT_EQ(before.records.size(), 2u);
  EXPECT_EQ(before.damaged_lines, std::vector<int>{3});

  {
    RollHistory writer(history_in(folder.path()));
    writer.record(verified_roll(ring_text(), true));
  }
  const HistoryFileContent after = read_history_file(file);
  ASSERT_EQ(after.records.size(), 3u);
  EXPECT_EQ(after.records[0], record_at("2026-12-16T11:00:00.000Z"));
  EXPECT_EQ(after.records[2].item_name, "Rune Loop Prismatic Ring");
  EXPECT_EQ(after.damaged_lines, std::vector<int>{3});
}

TEST(RollHistory, PastTheLimitTheOldestFilesGoFirstAndTheCurrentOneStays) {
  TempFolder folder;
  const std::string kilobyte(1023, 'x');
  for (const char* day : {"2026-12-01", "2026-12-02", "2026-12-03"}) {
    write_file_bytes(folder.path() / (std::string(day) + ".jsonl"), kilobyte + "\n");
  }
  write_file_bytes(folder.path() / "notes.txt", kilobyte);  // not ours: never counted or removed
  {
    RollHistory::Options options = history_in(folder.path());
    options.limit_bytes = 2 * 1024 + 512;
    RollHistory writer(options);
    writer.record(verified_roll(ring_text()));
  }
  std::vector<std::string> left;
  for (const fs::path& file : history_files(folder.path())) left.push_back(file.filename().string());
  EXPECT_EQ(left, (std::vector<std::string>{"2026-12-03.jsonl", history_file_name(moment())}));
  EXPECT_TRUE(fs::exists(folder.path() / "notes.txt"));
}

// The folder cannot hold files (a file stands where it should be): one message, and recording
// never throws or blocks.
TEST(RollHistory, AFolderThatRefusesFilesIsSaidOnceAndRollsAreStillTaken) {
  TempFolder folder;
  const fs::path history = folder.path() / "history";
  write_file_bytes(history, "in the way");
  std::vector<std::string> problems;
  RollHistory::Options options = history_in(history);
  options.problem = [&](const std::string& message) { problems.push_back(message); };
  RollHistory writer(options);
  for (int i = 0; i < 3; ++i) writer.record(verified_roll(ring_text(), false, i));
  ASSERT_TRUE(writer.wait_until_written(10s));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("The roll history cannot be written to " + history.string(), 0), 0u)
      << problems[0];
  EXPECT_EQ(read_file_bytes(history), "in the way");
}

TEST(RollRecordLine, ReadsOnlyWholeRecords) {
  const RollRecord whole = record_at("2026-12-16T11:00:00.000Z", true);
  EXPECT_EQ(read_record_line(record_line(whole)), whole);
  for (const char* bad :
       {"", "[]", "{}", "{\"time\":1}", "not json",
        "{\"time\":\"t\",\"run\":\"r\",\"item\":{\"name\":\"n\"},\"currency\":\"c\","
        "\"modifiers\":[],\"targets_met\":false}",
        "{\"time\":\"t\",\"run\":\"r\",\"item\":{\"name\":\"n\",\"base\":\"b\"},\"currency\":\"c\","
        "\"modifiers\":[{\"text\":\"x\"}],\"targets_met\":false}"}) {
    EXPECT_FALSE(read_record_line(bad)) << bad;
  }
}

TEST(RollRecordLine, KeepsTheGoalAndReadsOlderRollsWithoutOne) {
  RollRecord named = record_at("2026-12-16T11:00:00.000Z");
  named.goal = "0123456789abcdef";
  const std::string line = record_line(named);
  EXPECT_NE(line.find("\"goal\":\"0123456789abcdef\""), std::string::npos);
  EXPECT_EQ(read_record_line(line), named);
  const RollRecord older = record_at("2026-12-16T11:00:01.000Z");
  EXPECT_EQ(record_line(older).find("goal"), std::string::npos);
  EXPECT_EQ(read_record_line(record_line(older)), older);
}

}  // namespace
}  // namespace halvorn
