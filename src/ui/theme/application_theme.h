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

namespace halvorn {

class ApplicationTheme : public QObject {
 public:
  // `dark_mode_var` must outlive the theme; `save_settings` stores the settings file. `window`
  // is the window it colours; `parent` owns the theme (for a theme held as a member, its holder).
  ApplicationTheme(QWidget* window, Observable<bool>& dark_mode_var,
                   std::function<void()> save_settings, QObject* parent = nullptr);

  // The theme of `window` (held anywhere among its descendants), or null.
  static ApplicationTheme* of(const QWidget* window);

  StyleRegistry style;
  ThemePalette theme_colors;
  // Every custom widget to re-colour on a palette change, in registration order.
  std::vector<QPointer<QWidget>> custom_theme_widgets;
  // What pages and the shell colour themselves (tagged table rows, a text area, the navigation
  // marks), run after the custom widgets on every application, in the order added. Each step
  // checks that its widgets still exist.
  std::vector<std::function<void()>> recolour_steps;

  // Appends `widget` to custom_theme_widgets and returns it.
  template <typename W>
  W* register_theme_widget(W* widget) {
    custom_theme_widgets.emplace_back(widget);
    return widget;
  }

  // Adds a step to recolour_steps; it runs from the next application on.
  void add_recolour_step(std::function<void()> step);

  void apply_theme();
  void apply_windows_dark_titlebar();
  void dark_mode_changed();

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
