#include "ui/theme/theme_palette.h"

namespace halvorn {

const ThemePalette& dark_palette() {
  static const ThemePalette palette = {
      {"bg", "#080a0d"},     {"panel", "#111318"},  {"topbar", "#090b0e"}, {"sidebar", "#0d0f12"},
      {"field", "#1a1d22"},  {"fg", "#f2ede4"},     {"muted", "#aaa39a"},  {"accent", "#d8ae68"},
      {"select", "#5a4428"}, {"border", "#8c857a"},
  };
  return palette;
}

const ThemePalette& light_palette() {
  static const ThemePalette palette = {
      {"bg", "#f3f5f8"},     {"panel", "#ffffff"},  {"topbar", "#e8ebf0"}, {"sidebar", "#e5e8ed"},
      {"field", "#ffffff"},  {"fg", "#20242c"},     {"muted", "#5d6470"},  {"accent", "#1769aa"},
      {"select", "#3478b8"}, {"border", "#5f6673"},
  };
  return palette;
}

const AppearanceColors& appearance_colors(const ThemePalette& colors) {
  static const AppearanceColors dark = {fixed_colors::ACCENT_BUTTON_TEXT,
                                        fixed_colors::TAGGED_ROW_AT_BUILD,
                                        fixed_colors::TAGGED_ROW_AFTER_THEME};
  // Dark text does not read on the light accent blue, nor pale green on a white table.
  static const AppearanceColors light = {"#ffffff", "#1b7543", "#1b7543"};
  const QColor bg = palette_color(colors, "bg", dark_palette().at("bg").c_str());
  return bg.lightnessF() > 0.5 ? light : dark;
}

const ThemePalette& palette_for(bool dark_mode) {
  return dark_mode ? dark_palette() : light_palette();
}

QColor palette_color(const ThemePalette& colors, const std::string& name, const char* fallback) {
  auto it = colors.find(name);
  if (it != colors.end()) {
    QColor color(QString::fromStdString(it->second));
    if (color.isValid()) return color;
  }
  return QColor(QString::fromLatin1(fallback));
}

}  // namespace halvorn
