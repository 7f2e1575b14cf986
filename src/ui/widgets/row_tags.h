#pragma once
// Row tags on a table: a row carries tag names, and each tag of the table has a text colour.
// Tables are QTreeWidgets without a tree column; the Craft Studio page tags rows "selected".

#include <QColor>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace halvorn {

inline constexpr const char* SELECTED_ROW_TAG = "selected";

// Sets the text colour of `tag` on `table` and re-colours every row that carries it.
void configure_row_tag(QTreeWidget* table, const QString& tag, const QColor& foreground);
// The colour of `tag` on `table`, or an invalid colour when it has none.
QColor row_tag_color(const QTreeWidget* table, const QString& tag);

// Adds or removes `tag` on `row` and colours the row by its table's tag colours.
void set_row_tag(QTreeWidgetItem* row, const QString& tag, bool on = true);
bool row_has_tag(const QTreeWidgetItem* row, const QString& tag);

}  // namespace halvorn
