#include "ui/theme/application_theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QTreeWidget>

#include "platform/native_title_bar.h"

#include "ui/widgets/row_tags.h"
#include "ui/widgets/themed_widget.h"

namespace halvorn {

namespace {

// Widgets and dialogs that no style rule reaches still follow the appearance.
QPalette application_palette(const ThemePalette& colors) {
  auto c = [&](const char* name) {
    return palette_color(colors, name, dark_palette().at(name).c_str());
  };
  QPalette palette;
  palette.setColor(QPalette::Window, c("bg"));
  palette.setColor(QPalette::WindowText, c("fg"));
  palette.setColor(QPalette::Base, c("field"));
  palette.setColor(QPalette::AlternateBase, c("panel"));
  palette.setColor(QPalette::Text, c("fg"));
  palette.setColor(QPalette::Button, c("field"));
  palette.setColor(QPalette::ButtonText, c("fg"));
  palette.setColor(QPalette::Highlight, c("select"));
  palette.setColor(QPalette::HighlightedText, QColor(fixed_colors::ON_SELECTION_TEXT));
  palette.setColor(QPalette::PlaceholderText, c("muted"));
  palette.setColor(QPalette::ToolTipBase, QColor(fixed_colors::TOOLTIP_BACKGROUND));
  palette.setColor(QPalette::ToolTipText, QColor(fixed_colors::TOOLTIP_TEXT));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, c("muted"));
  }
  return palette;
}

}  // namespace

ApplicationTheme* ApplicationTheme::of(const QWidget* window) {
  if (!window) return nullptr;
  for (QObject* child : window->findChildren<QObject*>()) {
    if (auto* theme = dynamic_cast<ApplicationTheme*>(child)) return theme;
  }
  return nullptr;
}

ApplicationTheme::ApplicationTheme(QWidget* window, Observable<bool>& dark_mode_var,
                                   std::function<void()> save_settings)
    : QObject(window),
      window_(window),
      dark_mode_var_(dark_mode_var),
      save_settings_(std::move(save_settings)) {}

void ApplicationTheme::apply_theme() {
  // 1. A new palette map every time; never the old one edited in place.
  theme_colors = palette_for(dark_mode_var_.get());

  // 2. The flat, recolourable base style; carry on with the current one if it is missing.
  if (qApp && qApp->style()->name().compare("fusion", Qt::CaseInsensitive) != 0) {
    if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(fusion);
  }

  // 3. The main window's background.
  if (window_) {
    QPalette window_palette = window_->palette();
    window_palette.setColor(QPalette::Window, palette_color(theme_colors, "bg", "#080a0d"));
    window_->setPalette(window_palette);
    window_->setAutoFillBackground(true);
  }

  // 4 and 5. Defaults for list boxes and menus, and every named style, in one sheet.
  if (qApp) QApplication::setPalette(application_palette(theme_colors));
  style.configure(theme_colors);

  // 6. The custom widgets, in registration order; destroyed ones are skipped.
  for (const QPointer<QWidget>& widget : custom_theme_widgets) {
    if (!widget) continue;
    if (auto* themed = dynamic_cast<ThemedWidget*>(widget.data()))
      themed->set_palette(theme_colors);
  }

  // 7. Tagged rows of the two tables.
  const QColor tagged(fixed_colors::TAGGED_ROW_AFTER_THEME);
  if (target_tree) configure_row_tag(target_tree, SELECTED_ROW_TAG, tagged);
  if (catalog_tree) configure_row_tag(catalog_tree, SELECTED_ROW_TAG, tagged);

  // 8 and 9.
  apply_text_theme();
  refresh_nav_state();

  // 10. The native title bar once the window has settled.
  QTimer::singleShot(10, this, [this] { apply_windows_dark_titlebar(); });
}

void ApplicationTheme::apply_windows_dark_titlebar() {
  ++titlebar_runs_;
  // Only Windows has a native title bar to colour.
  if (!window_ || !has_native_windows()) return;
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (!window_) return;
  apply_native_title_bar(static_cast<NativeWindowHandle>(window_->window()->winId()),
                         dark_mode_var_.get());
}

void ApplicationTheme::apply_text_theme() {
  if (!catalog_details || theme_colors.empty()) return;
  auto c = [&](const char* name) {
    return palette_color(theme_colors, name, dark_palette().at(name).c_str()).name();
  };
  // The insertion cursor takes the text colour.
  catalog_details->setStyleSheet(
      QStringLiteral("background-color: %1; color: %2; selection-background-color: %3;"
                     " selection-color: %4; border: 0;")
          .arg(c("field"), c("fg"), c("select"), fixed_colors::ON_SELECTION_TEXT));
}

void ApplicationTheme::dark_mode_changed() {
  apply_theme();
  if (save_settings_) save_settings_();
}

}  // namespace halvorn
