// The history as the Statistics page lists it: newest first, filtered by run and item, and the
// shown rows exported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "history/history_view.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

RollRecord listed_roll(const std::string& time, const std::string& run, const std::string& name,
                const std::string& base, std::vector<RollModifier> modifiers = {}) {
  return {time, run, name, base, "Chaos Orb", std::move(modifiers), false, {}};
}

std::vector<RollRecord> three_rolls() {
  return {listed_roll("2026-12-15T10:00:00.000Z", "run-a", "Rune Loop Prismatic Ring", "Prismatic Ring"),
          listed_roll("2026-12-15T10:00:01.000Z", "run-a", "Rune Loop Prismatic Ring", "Prismatic Ring"),
          listed_roll("2026-12-16T09:00:00.000Z", "run-b", "Gloom Medallion Gold Amulet", "Gold Amulet")};
}

TEST(HistoryView, ListsNewestFirstAndFiltersByRunAndItem) {
  HistoryView view;
  view.set_records(three_rolls());
  ASSERT_EQ(view.records().size(), 3u);
  EXPECT_EQ(view.records().front().time, "2026-12-16T09:00:00.000Z");
  EXPECT_EQ(view.runs(), (std::vector<std::string>{"run-b", "run-a"}));
  struct Case {
    HistoryFilter filter;
    std::vector<std::size_t> rows;
  };
  const Case cases[] = {
      {{}, {0, 1, 2}},
      {{"run-a", ""}, {1, 2}},
      {{"", "  gold "}, {0}},       // a part of the base, in any case
      {{"", "RUNE loop"}, {1, 2}},  // or of the name
      {{"run-b", "ring"}, {}},
      {{"run-c", ""}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view.filter(c.filter), c.rows) << c.filter.run << " / " << c.filter.item;
  }
}

TEST(HistoryView, LoadsEveryFileOfTheFolderAndCountsDamagedLines) {
  TempFolder folder;
  const auto records = three_rolls();
  write_file_bytes(folder.path() / "2026-12-15.jsonl",
                   record_line(records[0]) + "\n{\"time\":\n" + record_line(records[1]) + "\n");
  write_file_bytes(folder.path() / "2026-12-16.jsonl", record_line(records[2]) + "\n");
  write_file_bytes(folder.path() / "notes.txt", "not ours");
  HistoryView view;
  view.load(folder.path());
  ASSERT_EQ(view.records().size(), 3u);
  EXPECT_EQ(view.records()[0], records[2]);
  EXPECT_EQ(view.records()[2], records[0]);
  EXPECT_EQ(view.damaged_lines(), 1);
}

TEST(HistoryView, ExportsTheShownRowsAsCsvAndJson) {
  std::vector<RollRecord> records = {
      listed_roll("t1", "run-a", "Rune Loop, \"the\" Ring", "Prismatic Ring",
           {{"+12(9-12) to Strength", "suffix"}, {"=cmd|' /c calc'!A1", "prefix"}}),
      listed_roll("t2", "run-a", "@SUM(1)", "-Base")};
  EXPECT_EQ(history_csv(records, {0, 1}),
            "time,run,item,base,currency,targets_met,modifiers\r\n"
            "t1,run-a,\"Rune Loop, \"\"the\"\" Ring\",Prismatic Ring,Chaos Orb,no,"
            "'+12(9-12) to Strength | =cmd|' /c calc'!A1\r\n"
            "t2,run-a,'@SUM(1),'-Base,Chaos Orb,no,\r\n");
  EXPECT_EQ(history_csv(records, {}), "time,run,item,base,currency,targets_met,modifiers\r\n");
  const auto json = nlohmann::json::parse(history_json(records, {1}));
  ASSERT_EQ(json.size(), 1u);
  EXPECT_EQ(json[0]["item"]["name"], "@SUM(1)");  // JSON keeps the text as it is
  EXPECT_EQ(json[0]["time"], "t2");
}

}  // namespace
}  // namespace halvorn
