#include "ui/widgets/column_table.h"

#include <algorithm>

#include <QHeaderView>
#include <QTreeWidget>

namespace halvorn {

QTreeWidget* column_table(QWidget* parent, const std::vector<TableColumn>& columns,
                          int visible_rows, QAbstractItemView::SelectionMode selection) {
  auto* tree = new QTreeWidget(parent);
  tree->setRootIsDecorated(false);
  tree->setItemsExpandable(false);
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(selection);
  tree->setColumnCount(static_cast<int>(columns.size()));
  QStringList headings;
  for (const TableColumn& column : columns) headings << column.heading;
  tree->setHeaderLabels(headings);
  QHeaderView* header = tree->header();
  header->setStretchLastSection(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  int index = 0;
  for (const TableColumn& column : columns) {
    header->setSectionResizeMode(
        index, column.stretches ? QHeaderView::Stretch : QHeaderView::Interactive);
    tree->setColumnWidth(index, column.width);
    ++index;
  }
  tree->setMinimumHeight(header->sizeHint().height() + visible_rows * TABLE_ROW_HEIGHT + 4);
  return tree;
}

std::vector<std::size_t> highlighted_rows(const QTreeWidget* tree) {
  std::vector<std::size_t> rows;
  for (QTreeWidgetItem* item : tree->selectedItems()) {
    rows.push_back(static_cast<std::size_t>(tree->indexOfTopLevelItem(item)));
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace halvorn
