#pragma once
// The hovered item's tooltip in the game's style: the name band in the rarity's colour, the
// item level, implicits, then every modifier with its prefix or suffix mark, tier, and the
// fractured and desecrated marks.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

#include "crafting_engine/craft_item.h"

class QPainter;

namespace halvorn {

QColor rarity_color(const std::string& rarity);

struct TooltipLine {
  QString mark;  // "P", "S", "F", "D" or empty
  QString text;
  QColor color;
  bool separator_before = false;
};

// The lines of the tooltip below its name band, in order.
std::vector<TooltipLine> tooltip_lines(const CraftItem& item);

// Paints the tooltip beside `anchor` (in the painter's coordinates), kept inside `bounds`.
void paint_item_tooltip(QPainter& painter, const CraftItem& item, QPoint anchor, QRect bounds);

}  // namespace halvorn
