#include "pages/statistics/history_box.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>

#include "common/atomic_file.h"
#include "common/dialogs.h"
#include "common/player_file.h"
#include "ui/widgets/bindings.h"

namespace halvorn {

namespace {

constexpr const char* ALL_RUNS = "All runs";

}  // namespace

// The rows the filters keep, read from the view on demand, so 100,000 records cost no widgets.
class HistoryTableModel : public QAbstractTableModel {
 public:
  explicit HistoryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

  void show(const HistoryView* view, std::vector<std::size_t> rows) {
    beginResetModel();
    view_ = view;
    rows_ = std::move(rows);
    endResetModel();
  }
  const std::vector<std::size_t>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* names[] = {"Time (UTC)", "Item", "Currency", "Targets"};
    return section >= 0 && section < 4 ? QString(names[section]) : QVariant();
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!view_ || !index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const RollRecord& record = view_->records()[rows_[static_cast<std::size_t>(index.row())]];
    if (role == Qt::DisplayRole) {
      switch (index.column()) {
        case 0: {
          // "2026-12-16T21:30:05.123Z" as "2026-12-16 21:30:05".
          QString time = QString::fromStdString(record.time.substr(0, 19));
          return time.replace('T', ' ');
        }
        case 1: return QString::fromStdString(record.item_name);
        case 2: return QString::fromStdString(record.currency);
        case 3: return record.targets_met ? QString("met") : QString();
      }
    }
    if (role == Qt::ToolTipRole) {
      QString tip = QString::fromStdString(record.item_name + " (" + record.item_base + ")");
      for (const RollModifier& modifier : record.modifiers) {
        tip += "\n" + QString::fromStdString(modifier.generation + ": " + modifier.text);
      }
      return tip;
    }
    return {};
  }

 private:
  const HistoryView* view_ = nullptr;
  std::vector<std::size_t> rows_;
};

HistoryBox::HistoryBox(QWidget* parent, std::filesystem::path folder, Dialogs& dialogs,
                       Observable<std::string>& limit_mb)
    : QGroupBox("Roll history", parent),
      folder_(std::move(folder)),
      dialogs_(dialogs),
      model_(new HistoryTableModel(this)),
      run_filter_(new QComboBox(this)),
      item_filter_(new QLineEdit(this)),
      table_(new QTableView(this)),
      count_(new QLabel(this)) {
  setObjectName("roll_history");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(8);

  auto* filters = new QHBoxLayout;
  run_filter_->setObjectName("history_run_filter");
  run_filter_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  item_filter_->setObjectName("history_item_filter");
  item_filter_->setPlaceholderText("Filter by item");
  item_filter_->setClearButtonEnabled(true);
  auto* refresh = new QPushButton("Refresh", this);
  auto* export_csv = new QPushButton("Export CSV...", this);
  auto* export_json = new QPushButton("Export JSON...", this);
  filters->addWidget(run_filter_);
  filters->addWidget(item_filter_, 1);
  filters->addWidget(refresh);
  filters->addWidget(export_csv);
  filters->addWidget(export_json);
  layout->addLayout(filters);

  table_->setObjectName("history_table");
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->setWordWrap(false);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  table_->setMinimumHeight(fontMetrics().height() * 12);
  layout->addWidget(table_);
  auto* below = new QHBoxLayout;
  count_->setObjectName("history_count");
  below->addWidget(count_, 1);
  below->addWidget(new QLabel("Keep up to", this));
  auto* limit = new QSpinBox(this);
  limit->setObjectName("history_limit_mb");
  limit->setRange(1, 100000);
  limit->setSuffix(" MB");
  limit->setToolTip("When the history files pass this size together, the oldest are removed.");
  bind_spin_box(limit, limit_mb);
  below->addWidget(limit);
  layout->addLayout(below);

  connect(run_filter_, &QComboBox::currentIndexChanged, this, [this] { apply_filter(); });
  connect(item_filter_, &QLineEdit::textChanged, this, [this] { apply_filter(); });
  connect(refresh, &QPushButton::clicked, this, [this] { reload(); });
  connect(export_csv, &QPushButton::clicked, this, [this] { export_rows(true); });
  connect(export_json, &QPushButton::clicked, this, [this] { export_rows(false); });
  // The files are read when the page is shown, not while the window is built at start-up.
}

void HistoryBox::showEvent(QShowEvent* event) {
  QGroupBox::showEvent(event);
  reload();
}

void HistoryBox::reload() {
  const QString chosen = run_filter_->currentIndex() > 0 ? run_filter_->currentText() : QString();
  view_.load(folder_);
  {
    const QSignalBlocker quiet(run_filter_);
    run_filter_->clear();
    QStringList runs{ALL_RUNS};
    for (const std::string& run : view_.runs()) runs.append(QString::fromStdString(run));
    run_filter_->addItems(runs);
    const int again = chosen.isEmpty() ? 0 : run_filter_->findText(chosen);
    run_filter_->setCurrentIndex(again < 0 ? 0 : again);
  }
  apply_filter();
}

void HistoryBox::apply_filter() {
  HistoryFilter filter;
  filter.run = chosen_run();
  filter.item = item_filter_->text().toStdString();
  model_->show(&view_, view_.filter(filter));
  QString text = QString("%1 of %2 rolls shown").arg(model_->rows().size()).arg(view_.records().size());
  if (view_.damaged_lines() > 0) {
    text += QString(" \u00b7 %1 damaged lines skipped").arg(view_.damaged_lines());
  }
  count_->setText(text);
  for (const auto& listener : listeners_) listener();
}

std::string HistoryBox::chosen_run() const {
  return run_filter_->currentIndex() > 0 ? run_filter_->currentText().toStdString() : std::string();
}

void HistoryBox::export_rows(bool csv) {
  const std::vector<FileType> types = {csv ? FileType{"CSV files", "*.csv"}
                                           : FileType{"JSON files", "*.json"}};
  auto file = dialogs_.ask_save_file(csv ? "Export roll history as CSV" : "Export roll history as JSON",
                                     csv ? ".csv" : ".json", types, folder_);
  if (!file) return;
  const std::string text = csv ? history_csv(view_.records(), model_->rows())
                               : history_json(view_.records(), model_->rows());
  if (!replace_file_atomically(*file, text)) {
    dialogs_.show_error("Roll history", "The rows could not be written to " + path_text(*file) + ".");
  }
}

}  // namespace halvorn
