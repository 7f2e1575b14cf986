#pragma once
// The four font families the look is designed with, and what stands in for them where they are
// not installed (every system but Windows). Sizes and weights stay those of the design.

#include <QFont>
#include <QString>

namespace halvorn {

struct FontChoice {
  QString family;  // an installed family, or the design family when nothing better is found
  int weight;      // QFont::Weight value
};

// "Segoe UI", "Segoe UI Semibold", "Segoe UI Symbol" or "Georgia" -> an installed family with the
// weight that gives the design's look; other names are returned unchanged with normal weight.
FontChoice resolve_font_family(const QString& design_family);

// A font of the design family in points, bold when asked (page titles).
QFont theme_font(const QString& design_family, int point_size, bool bold = false);

// The QSS font declaration for the same choice: font-family, font-size and font-weight.
QString theme_font_css(const QString& design_family, int point_size, bool bold = false);

}  // namespace halvorn
