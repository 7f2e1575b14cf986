#pragma once
// The two appearances as ten named colours, and the colours that stay the same in both.

#include <map>
#include <string>

#include <QColor>

namespace halvorn {

// Names: bg, panel, topbar, sidebar, field, fg, muted, accent, select, border; each "#rrggbb".
// Every theme application stores a new map; widgets keep their own copy.
using ThemePalette = std::map<std::string, std::string>;

const ThemePalette& dark_palette();
const ThemePalette& light_palette();
const ThemePalette& palette_for(bool dark_mode);

// Colours beyond the ten names that still follow the appearance.
struct AppearanceColors {
  const char* on_accent;               // text and check marks on the accent colour
  const char* tagged_row_at_build;     // text of tagged table rows, as the page builds them
  const char* tagged_row_after_theme;  // and after a theme application
};
// Those of the appearance `colors` belongs to: a light `bg` is the light appearance.
const AppearanceColors& appearance_colors(const ThemePalette& colors);

// The colour under `name`, or `fallback` when the palette lacks it or holds no valid colour.
QColor palette_color(const ThemePalette& colors, const std::string& name, const char* fallback);

// Colours that do not follow the appearance (the dark appearance's values of those that do are
// here too, as AppearanceColors names them).
namespace fixed_colors {
inline constexpr const char* ON_SELECTION_TEXT = "#ffffff";
inline constexpr const char* ACCENT_BUTTON_TEXT = "#15110b";
inline constexpr const char* ACCENT_HOVER = "#e7c685";
inline constexpr const char* ACCENT_PRESSED = "#b88d4f";
inline constexpr const char* SUCCESS = "#216e4a";
inline constexpr const char* SUCCESS_HOVER = "#28845a";
inline constexpr const char* DANGER = "#7a2c35";
inline constexpr const char* DANGER_HOVER = "#a13a46";
inline constexpr const char* DISCORD = "#5865F2";
inline constexpr const char* YOUTUBE = "#b3261e";
// Text of tagged table rows: as the Craft Studio page builds them, and after a theme change.
inline constexpr const char* TAGGED_ROW_AT_BUILD = "#62e6a2";
inline constexpr const char* TAGGED_ROW_AFTER_THEME = "#57d68b";
inline constexpr const char* TOOLTIP_BACKGROUND = "#20242d";
inline constexpr const char* TOOLTIP_TEXT = "#f4f5f8";
}  // namespace fixed_colors

}  // namespace halvorn
