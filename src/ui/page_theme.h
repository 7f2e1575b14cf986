#pragma once
// The theme a page builder works with: the window's active palette, which new custom widgets
// start with, and the list through which a theme change re-colours them.

#include "ui/theme/theme_palette.h"

class QWidget;

namespace halvorn {

class ApplicationTheme;

// The theme of the window that holds `page`, or null while `page` is not in a shell's window.
ApplicationTheme* page_theme(const QWidget* page);

// The active palette for widgets made on `page` (the dark one outside a shell).
const ThemePalette& page_palette(const QWidget* page);

void register_page_widget_impl(const QWidget* page, QWidget* widget);

// Registers a custom widget made on `page` for re-colouring, and returns it.
template <typename W>
W* register_page_widget(const QWidget* page, W* widget) {
  register_page_widget_impl(page, widget);
  return widget;
}

}  // namespace halvorn
