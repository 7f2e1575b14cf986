// The pictures the practice wiki serves: rings, amulets and belts, drawn in the colour their
// name suggests.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <string>

#include "sandbox/art_server/sandbox_art_server.h"

namespace halvorn {
namespace {

QColor stone_color(const std::string& name) {
  struct Stone {
    const char* word;
    QColor color;
  };
  static const Stone stones[] = {
      {"Sapphire", QColor(0x3f, 0x74, 0xe0)},  {"Ruby", QColor(0xd8, 0x2a, 0x3a)},
      {"Topaz", QColor(0xf0, 0xd0, 0x40)},     {"Amethyst", QColor(0x9a, 0x4c, 0xe0)},
      {"Emerald", QColor(0x2c, 0xb8, 0x5c)},   {"Lapis", QColor(0x2a, 0x4a, 0xb0)},
      {"Jade", QColor(0x4c, 0xc0, 0x8c)},      {"Amber", QColor(0xe0, 0x8c, 0x20)},
      {"Gold", QColor(0xf0, 0xc8, 0x50)},      {"Iron", QColor(0x9a, 0x9a, 0xa0)},
      {"Prismatic", QColor(0xf0, 0xf0, 0xff)}, {"Pearl", QColor(0xf0, 0xe8, 0xe0)},
  };
  for (const auto& stone : stones) {
    if (name.find(stone.word) != std::string::npos) return stone.color;
  }
  return QColor(0xc0, 0xa0, 0x70);
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void paint_gem(QPainter& painter, QPointF centre, double radius, const QColor& color) {
  QRadialGradient shine(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
  shine.setColorAt(0, color.lighter(180));
  shine.setColorAt(0.5, color);
  shine.setColorAt(1, color.darker(220));
  painter.setPen(QPen(color.darker(300), 2));
  painter.setBrush(shine);
  painter.drawEllipse(centre, radius, radius);
}

}  // namespace

std::string draw_base_picture(const std::string& base_name) {
  const bool ring = ends_with(base_name, " Ring");
  const bool amulet = ends_with(base_name, " Amulet");
  const bool belt = ends_with(base_name, " Belt");
  if (!ring && !amulet && !belt) return {};
  QImage image(156, 156, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor metal(0xc8, 0xa0, 0x58);
  const QColor stone = stone_color(base_name);
  if (ring) {
    painter.setPen(QPen(metal.darker(160), 18));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(78, 90), 44, 44);
    painter.setPen(QPen(metal, 12));
    painter.drawEllipse(QPointF(78, 90), 44, 44);
    paint_gem(painter, QPointF(78, 42), 22, stone);
  } else if (amulet) {
    QPainterPath chain;
    chain.moveTo(28, 14);
    chain.quadTo(78, 110, 128, 14);
    painter.setPen(QPen(metal.darker(130), 6, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chain);
    painter.setPen(QPen(metal.darker(170), 3));
    painter.setBrush(metal);
    painter.drawEllipse(QPointF(78, 104), 34, 40);
    paint_gem(painter, QPointF(78, 104), 22, stone);
  } else {
    painter.setPen(QPen(QColor(0x3a, 0x22, 0x12), 3));
    painter.setBrush(QColor(0x7a, 0x4a, 0x28));
    painter.drawRoundedRect(QRectF(6, 58, 144, 40), 10, 10);
    painter.setPen(QPen(metal.darker(150), 4));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(56, 48, 44, 60), 6, 6);
    paint_gem(painter, QPointF(78, 78), 12, stone);
  }
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace halvorn
