#pragma once
// The theme operations of the main window: turn the chosen appearance into the active palette,
// the named styles, the custom widgets' colours and the native title bar.

#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "common/observable.h"
#include "ui/theme/style_sheet.h"
#include "ui/theme/theme_palette.h"

class QTreeWidget;

namespace halvorn {

class ApplicationTheme : public QObject {
 public:
  // `dark_mode_var` must outlive the theme; `save_settings` stores the settings file.
  ApplicationTheme(QWidget* window, Observable<bool>& dark_mode_var,
                   std::function<void()> save_settings);

  // The theme of `window`, or null.
  static ApplicationTheme* of(const QWidget* window);

  StyleRegistry style;
  ThemePalette theme_colors;
  // Every custom widget to re-colour on a palette change, in registration order.
  std::vector<QPointer<QWidget>> custom_theme_widgets;
  // Created by the Craft Studio page; each step that touches them checks that they exist.
  QPointer<QTreeWidget> target_tree;
  QPointer<QTreeWidget> catalog_tree;
  QPointer<QWidget> catalog_details;

  // Appends `widget` to custom_theme_widgets and returns it.
  template <typename W>
  W* register_theme_widget(W* widget) {
    custom_theme_widgets.emplace_back(widget);
    return widget;
  }

  void apply_theme();
  void apply_windows_dark_titlebar();
  void apply_text_theme();
  void dark_mode_changed();
  // Marks the current page's navigation button; the shell provides it.
  virtual void refresh_nav_state() {}

  QWidget* window() const { return window_; }
  Observable<bool>& dark_mode_var() const { return dark_mode_var_; }
  // How often the native title bar step has run (it is scheduled 10 ms after each application).
  int titlebar_runs() const { return titlebar_runs_; }

 private:
  QPointer<QWidget> window_;
  Observable<bool>& dark_mode_var_;
  std::function<void()> save_settings_;
  int titlebar_runs_ = 0;
};

}  // namespace halvorn
