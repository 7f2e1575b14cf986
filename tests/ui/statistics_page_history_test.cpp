// The Statistics page's roll history on a fixture history: the table, its filters, the tooltip
// and the exported files.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "history/history_view.h"
#include "pages/statistics/history_box.h"
#include "support/file_bytes.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

RollRecord history_roll(const std::string& time, const std::string& run, const std::string& name,
                const std::string& base, bool met = false) {
  return {time, run, name, base, "Chaos Orb", {{"+12(9-12) to Strength", "suffix"}}, met, {}};
}

class StatisticsPageHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file_bytes(folder.path() / "2026-12-15.jsonl",
                     record_line(history_roll("2026-12-15T10:00:00.000Z", "run-a", "Rune Loop Prismatic Ring",
                                      "Prismatic Ring")) +
                         "\n" +
                         record_line(history_roll("2026-12-15T10:00:01.000Z", "run-a",
                                          "Rune Loop Prismatic Ring", "Prismatic Ring", true)) +
                         "\n");
    write_file_bytes(folder.path() / "2026-12-16.jsonl",
                     record_line(history_roll("2026-12-16T09:00:00.000Z", "run-b",
                                      "Gloom Medallion Gold Amulet", "Gold Amulet")) +
                         "\n{\"cut\n");
    box.reload();  // as showing the page does
  }
  QString cell(int row, int column) {
    return box.table()->model()->index(row, column).data().toString();
  }
  TempFolder folder;
  RecordingDialogs dialogs;
  Observable<std::string> limit_mb{"50"};
  HistoryBox box{nullptr, folder.path(), dialogs, limit_mb};
};

TEST_F(StatisticsPageHistory, ListsTheRollsNewestFirstWithTheirModifiersInTheTooltip) {
  QAbstractItemModel* model = box.table()->model();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(cell(0, 0), "2026-12-16 09:00:00");
  EXPECT_EQ(cell(0, 1), "Gloom Medallion Gold Amulet");
  EXPECT_EQ(cell(1, 3), "met");
  EXPECT_EQ(cell(2, 3), "");
  EXPECT_EQ(model->index(1, 1).data(Qt::ToolTipRole).toString(),
            "Rune Loop Prismatic Ring (Prismatic Ring)\nsuffix: +12(9-12) to Strength");
  EXPECT_EQ(box.count_label()->text(), "3 of 3 rolls shown \u00b7 1 damaged lines skipped");
  EXPECT_EQ(box.run_filter()->count(), 3);  // all runs, run-b, run-a
}

TEST_F(StatisticsPageHistory, FiltersByRunAndItemAndExportsWhatIsShown) {
  box.run_filter()->setCurrentIndex(box.run_filter()->findText("run-a"));
  EXPECT_EQ(box.table()->model()->rowCount(), 2);
  box.item_filter()->setText("gold");
  EXPECT_EQ(box.table()->model()->rowCount(), 0);
  box.run_filter()->setCurrentIndex(0);
  ASSERT_EQ(box.table()->model()->rowCount(), 1);
  EXPECT_EQ(box.count_label()->text().left(18), "1 of 3 rolls shown");

  const auto csv_file = folder.path() / "out" / "shown.csv";
  std::filesystem::create_directories(csv_file.parent_path());
  dialogs.files.push_back(csv_file);
  box.export_rows(true);
  EXPECT_EQ(read_file_bytes(csv_file), history_csv(box.view().records(), {0}));
  const auto json_file = folder.path() / "out" / "shown.json";
  dialogs.files.push_back(json_file);
  box.export_rows(false);
  EXPECT_EQ(read_file_bytes(json_file), history_json(box.view().records(), {0}));
  // A file that cannot be written says so.
  dialogs.files.push_back(folder.path() / "missing" / "x.csv");
  box.export_rows(true);
  ASSERT_EQ(dialogs.count("Roll history"), 1);

  // Refresh keeps the chosen run and reads what was added since.
  box.run_filter()->setCurrentIndex(box.run_filter()->findText("run-b"));
  write_file_bytes(folder.path() / "2026-12-17.jsonl",
                   record_line(history_roll("2026-12-17T09:00:00.000Z", "run-b", "Gloom Medallion Gold Amulet",
                                    "Gold Amulet")) +
                       "\n");
  box.reload();
  EXPECT_EQ(box.run_filter()->currentText(), "run-b");
  EXPECT_EQ(box.table()->model()->rowCount(), 2);
}

}  // namespace
}  // namespace halvorn
