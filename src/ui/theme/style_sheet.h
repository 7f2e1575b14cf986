#pragma once
// Named widget styles ("Accent.TButton", "Sub.TLabel", ...) as one Qt style sheet generated from
// the active palette. A widget takes a style by carrying its name in the STYLE_PROPERTY property.

#include <QString>

#include "ui/theme/theme_palette.h"

class QWidget;

namespace halvorn {

inline constexpr const char* STYLE_PROPERTY = "style_name";

// The whole application style sheet for `colors` (missing names take the dark colours).
QString build_style_sheet(const ThemePalette& colors);

// Gives `widget` the named style and re-polishes it so a later change shows at once.
void set_style_name(QWidget* widget, const QString& name);
QString style_name(const QWidget* widget);

// The registry of named styles: the sheet last generated and the palette it was made from.
struct StyleRegistry {
  ThemePalette colors;
  QString sheet;

  // Generates the sheet for `palette` and installs it application-wide.
  void configure(const ThemePalette& palette);
};

}  // namespace halvorn
