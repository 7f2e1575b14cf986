#include "ui/widgets/row_tags.h"

#include <QStringList>
#include <QTreeWidget>
#include <QVariant>
#include <QVariantMap>

namespace halvorn {

namespace {

constexpr int TAGS_ROLE = Qt::UserRole + 700;
constexpr const char* TAG_COLORS_PROPERTY = "row_tag_colors";

QStringList tags_of(const QTreeWidgetItem* row) { return row->data(0, TAGS_ROLE).toStringList(); }

void colour_row(QTreeWidgetItem* row) {
  QTreeWidget* table = row->treeWidget();
  QColor colour;
  if (table) {
    // The last tag with a colour wins, as the order of tags on a row decides.
    for (const QString& tag : tags_of(row)) {
      const QColor tag_colour = row_tag_color(table, tag);
      if (tag_colour.isValid()) colour = tag_colour;
    }
  }
  for (int column = 0; column < row->columnCount(); ++column) {
    row->setData(column, Qt::ForegroundRole, colour.isValid() ? QVariant(colour) : QVariant());
  }
}

}  // namespace

void configure_row_tag(QTreeWidget* table, const QString& tag, const QColor& foreground) {
  if (!table) return;
  QVariantMap colours = table->property(TAG_COLORS_PROPERTY).toMap();
  colours.insert(tag, foreground);
  table->setProperty(TAG_COLORS_PROPERTY, colours);
  for (QTreeWidgetItemIterator it(table); *it; ++it) {
    if (tags_of(*it).contains(tag)) colour_row(*it);
  }
}

QColor row_tag_color(const QTreeWidget* table, const QString& tag) {
  if (!table) return {};
  const QVariantMap colours = table->property(TAG_COLORS_PROPERTY).toMap();
  auto it = colours.find(tag);
  return it == colours.end() ? QColor() : it->value<QColor>();
}

void set_row_tag(QTreeWidgetItem* row, const QString& tag, bool on) {
  if (!row) return;
  QStringList tags = tags_of(row);
  tags.removeAll(tag);
  if (on) tags.append(tag);
  row->setData(0, TAGS_ROLE, tags);
  colour_row(row);
}

bool row_has_tag(const QTreeWidgetItem* row, const QString& tag) {
  return row && tags_of(row).contains(tag);
}

}  // namespace halvorn
