#pragma once
// A table of rows under column headings (a tree widget without a tree column), as every page's
// tables are made: fixed column widths, the stretching columns taking any change of width, and
// a minimum height of a given number of rows.

#include <vector>

#include <QAbstractItemView>
#include <QString>

class QTreeWidget;
class QWidget;

namespace halvorn {

inline constexpr int TABLE_ROW_HEIGHT = 30;

struct TableColumn {
  QString heading;
  int width = 100;
  bool stretches = false;
};

QTreeWidget* column_table(QWidget* parent, const std::vector<TableColumn>& columns,
                          int visible_rows,
                          QAbstractItemView::SelectionMode selection =
                              QAbstractItemView::ExtendedSelection);

// The highlighted rows' indices, in table order.
std::vector<std::size_t> highlighted_rows(const QTreeWidget* tree);

}  // namespace halvorn
