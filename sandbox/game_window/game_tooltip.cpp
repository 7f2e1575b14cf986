#include "sandbox/game_window/game_tooltip.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace halvorn {
namespace {

const QColor VALUE_BLUE(0x88, 0x88, 0xff);
const QColor FRACTURED_GOLD(0xa2, 0x91, 0x62);
const QColor DESECRATED_GREEN(0x6e, 0xd8, 0x9b);
const QColor PLAIN_GREY(0x7f, 0x7f, 0x7f);
const QColor FRAME(0x5a, 0x4a, 0x2c);

QString qt(const std::string& text) { return QString::fromStdString(text); }

void add_modifier_lines(std::vector<TooltipLine>& lines, const CraftModifier& modifier,
                        bool first_of_section) {
  QString mark;
  QColor color = VALUE_BLUE;
  if (modifier.generation == "prefix") mark = "P";
  if (modifier.generation == "suffix") mark = "S";
  if (modifier.fractured) {
    mark = "F" + mark;
    color = FRACTURED_GOLD;
  }
  if (modifier.desecrated) {
    mark = "D" + mark;
    color = DESECRATED_GREEN;
  }
  QString tier = modifier.tier > 0 ? QString("  T%1").arg(modifier.tier) : QString();
  bool first = true;
  for (const auto& line : modifier_lines(modifier, false)) {
    lines.push_back({first ? mark : QString(), qt(line) + (first ? tier : QString()), color,
                     first && first_of_section});
    first = false;
    first_of_section = false;
  }
}

}  // namespace

QColor rarity_color(const std::string& rarity) {
  if (rarity == "Magic") return VALUE_BLUE;
  if (rarity == "Rare") return QColor(0xff, 0xff, 0x77);
  if (rarity == "Unique") return QColor(0xaf, 0x60, 0x25);
  return QColor(0xc8, 0xc8, 0xc8);
}

std::vector<TooltipLine> tooltip_lines(const CraftItem& item) {
  std::vector<TooltipLine> lines;
  lines.push_back({{}, qt(display_item_class(item.base.item_class)), PLAIN_GREY, false});
  lines.push_back(
      {{}, QString("Item Level: %1").arg(item.item_level), QColor(0xc8, 0xc8, 0xc8), false});
  bool first = true;
  for (const auto& modifier : item.enhancements) {
    add_modifier_lines(lines, modifier, first);
    first = false;
  }
  first = true;
  for (const auto& modifier : item.implicits) {
    add_modifier_lines(lines, modifier, first);
    first = false;
  }
  // Prefixes above suffixes, as the game lists them.
  first = true;
  for (const char* generation : {"prefix", "suffix", "unique"}) {
    for (const auto& modifier : item.explicits) {
      if (modifier.generation != generation) continue;
      add_modifier_lines(lines, modifier, first);
      first = false;
    }
  }
  if (item.explicits.empty() && item.implicits.empty())
    lines.push_back({{}, "No modifiers", PLAIN_GREY, true});
  if (item.fractured()) lines.push_back({{}, "Fractured Item", FRACTURED_GOLD, true});
  if (item.corrupted) lines.push_back({{}, "Corrupted", QColor(0xd2, 0x00, 0x00), true});
  return lines;
}

void paint_item_tooltip(QPainter& painter, const CraftItem& item, QPoint anchor, QRect bounds) {
  painter.save();
  QFont name_font = painter.font();
  name_font.setPixelSize(24);
  name_font.setBold(true);
  QFont body_font = painter.font();
  body_font.setPixelSize(19);
  const QFontMetrics name_metrics(name_font);
  const QFontMetrics body_metrics(body_font);

  std::vector<QString> names;
  for (const auto& line : item.name_lines()) names.push_back(qt(line));
  const auto lines = tooltip_lines(item);
  const int mark_width = body_metrics.horizontalAdvance("DFP") + 10;
  int width = 340;
  for (const auto& name : names) width = std::max(width, name_metrics.horizontalAdvance(name) + 40);
  for (const auto& line : lines)
    width = std::max(width, body_metrics.horizontalAdvance(line.text) + mark_width * 2 + 20);
  const int band = static_cast<int>(names.size()) * (name_metrics.height() + 2) + 14;
  int height = band + 10;
  for (const auto& line : lines)
    height += body_metrics.height() + 3 + (line.separator_before ? 9 : 0);
  height += 8;

  QRect box(anchor.x() + 24, anchor.y() - height / 3, width, height);
  if (box.right() > bounds.right()) box.moveRight(anchor.x() - 24);
  if (box.bottom() > bounds.bottom()) box.moveBottom(bounds.bottom() - 4);
  if (box.top() < bounds.top()) box.moveTop(bounds.top() + 4);
  if (box.left() < bounds.left()) box.moveLeft(bounds.left() + 4);

  const QColor color = rarity_color(item.rarity);
  painter.setPen(QPen(FRAME, 2));
  painter.setBrush(QColor(8, 6, 4, 238));
  painter.drawRect(box);
  QRect band_rect(box.left() + 1, box.top() + 1, box.width() - 2, band);
  painter.fillRect(band_rect, QColor(color.red() / 6, color.green() / 6, color.blue() / 6, 255));
  painter.setPen(QPen(color.darker(160), 1));
  painter.drawLine(band_rect.bottomLeft(), band_rect.bottomRight());

  painter.setFont(name_font);
  painter.setPen(color);
  int y = box.top() + 8;
  for (const auto& name : names) {
    painter.drawText(QRect(box.left(), y, box.width(), name_metrics.height()), Qt::AlignHCenter,
                     name);
    y += name_metrics.height() + 2;
  }
  y = box.top() + band + 10;
  painter.setFont(body_font);
  for (const auto& line : lines) {
    if (line.separator_before) {
      painter.setPen(QPen(FRAME, 1));
      painter.drawLine(box.left() + 30, y + 2, box.right() - 30, y + 2);
      y += 9;
    }
    if (!line.mark.isEmpty()) {
      painter.setPen(line.color.darker(130));
      painter.drawText(QRect(box.left() + 8, y, mark_width, body_metrics.height()), Qt::AlignLeft,
                       line.mark);
    }
    painter.setPen(line.color);
    painter.drawText(
        QRect(box.left() + mark_width, y, box.width() - mark_width * 2, body_metrics.height()),
        Qt::AlignHCenter, line.text);
    y += body_metrics.height() + 3;
  }
  painter.restore();
}

}  // namespace halvorn
