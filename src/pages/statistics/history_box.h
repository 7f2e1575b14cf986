#pragma once
// The Statistics page's roll history: the rolls of the history files as a table, newest first,
// filtered by run and by item, each row's modifiers in its tooltip, and the shown rows exported
// as CSV or JSON through the save dialog. It reads the files each time it is shown and on
// Refresh (not when it is built).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QGroupBox>

#include "common/observable.h"
#include "history/history_view.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace halvorn {

class Dialogs;
class HistoryTableModel;

class HistoryBox : public QGroupBox {
 public:
  // `dialogs` and `limit_mb` (the size limit's setting, shown as a field) must outlive the box.
  HistoryBox(QWidget* parent, std::filesystem::path folder, Dialogs& dialogs,
             Observable<std::string>& limit_mb);

  // Reads the files again, keeping the chosen run when it is still there.
  void reload();
  // Shows the rows the run and item filters keep.
  void apply_filter();
  // Called after each change of the shown rows (a reload, a filter), on the UI thread.
  void add_shown_listener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // The run chosen in the run filter; empty for every run.
  std::string chosen_run() const;
  // "Export CSV..." and "Export JSON...".
  void export_rows(bool csv);

  QTableView* table() const { return table_; }
  QComboBox* run_filter() const { return run_filter_; }
  QLineEdit* item_filter() const { return item_filter_; }
  QLabel* count_label() const { return count_; }
  const HistoryView& view() const { return view_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::filesystem::path folder_;
  Dialogs& dialogs_;
  HistoryView view_;
  HistoryTableModel* model_;
  QComboBox* run_filter_;
  QLineEdit* item_filter_;
  QTableView* table_;
  QLabel* count_;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace halvorn
