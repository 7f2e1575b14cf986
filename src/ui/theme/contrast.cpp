#include "ui/theme/contrast.h"

#include <algorithm>
#include <cmath>

namespace halvorn {

namespace {

double channel(double value) {
  return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

QColor mixed(const QColor& from, const QColor& to, double share) {
  auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                mix(from.blue(), to.blue()));
}

}  // namespace

double relative_luminance(const QColor& color) {
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
         0.0722 * channel(color.blueF());
}

double contrast_ratio(const QColor& a, const QColor& b) {
  const double first = relative_luminance(a);
  const double second = relative_luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor filled_edge(const QColor& fill, const ThemePalette& colors) {
  const ThemePalette& dark = dark_palette();
  const QColor bg = palette_color(colors, "bg", dark.at("bg").c_str());
  const QColor panel = palette_color(colors, "panel", dark.at("panel").c_str());
  const QColor toward = palette_color(colors, "fg", dark.at("fg").c_str());
  auto stands_out = [&](const QColor& edge) {
    return contrast_ratio(edge, bg) >= MIN_CONTRAST && contrast_ratio(edge, panel) >= MIN_CONTRAST;
  };
  // Whole per cent steps: the first that stands out, the text colour itself at the latest.
  for (int percent = 0; percent < 100; ++percent) {
    const QColor edge = mixed(fill, toward, percent / 100.0);
    if (stands_out(edge)) return edge;
  }
  return toward;
}

}  // namespace halvorn
