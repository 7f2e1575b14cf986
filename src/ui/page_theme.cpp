#include "ui/page_theme.h"

#include <QWidget>

#include "ui/theme/application_theme.h"

namespace halvorn {

ApplicationTheme* page_theme(const QWidget* page) {
  return page ? ApplicationTheme::of(page->window()) : nullptr;
}

const ThemePalette& page_palette(const QWidget* page) {
  if (ApplicationTheme* theme = page_theme(page)) return theme->theme_colors;
  return dark_palette();
}

void register_page_widget_impl(const QWidget* page, QWidget* widget) {
  if (ApplicationTheme* theme = page_theme(page)) theme->register_theme_widget(widget);
}

}  // namespace halvorn
