#pragma once
// Widget style roles (style_role::ACCENT_BUTTON, style_role::SUBTITLE, ...) as one Qt style sheet
// generated from the active palette. A widget takes a role by carrying its name in the
// STYLE_ROLE_PROPERTY property.

#include <QString>

#include "ui/theme/style_roles.h"
#include "ui/theme/theme_palette.h"

class QWidget;

namespace halvorn {

inline constexpr const char* STYLE_ROLE_PROPERTY = "styleRole";

// The whole application style sheet for `colors` (missing names take the dark colours).
QString build_style_sheet(const ThemePalette& colors);

// Gives `widget` the style role `name` (a style_role constant) and re-polishes it so a later change
// shows at once.
void set_style_name(QWidget* widget, const QString& name);
QString style_name(const QWidget* widget);

// The registry of styles: the sheet last generated and the palette it was made from.
struct StyleRegistry {
  ThemePalette colors;
  QString sheet;

  // Generates the sheet for `palette` and installs it application-wide.
  void configure(const ThemePalette& palette);
};

}  // namespace halvorn
