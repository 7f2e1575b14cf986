#pragma once
// The main window: top bar with brand, shared selectors and status line; the fixed-width sidebar
// with the navigation; and the stack of scrollable pages, one per PageSpec, each opening with the
// header its spec names. Built once, at start-up.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include "shell/shell_values.h"
#include "ui/theme/application_theme.h"
#include "ui/widgets/icon_menu_select.h"

class QLabel;
class QSpinBox;

namespace halvorn {

class PageStack;
class ScrollablePage;
class ToggleCheck;

inline constexpr int SIDEBAR_WIDTH = 205;

class ApplicationShell : public QObject {
 public:
  // `values` must point at the controller's values, which outlive the window.
  ApplicationShell(QWidget* window, ShellValues values);

  // Builds the whole window once and shows the first page.
  void build_application_ui();

  // The window's appearance; the pages register with it what a theme change re-colours.
  ApplicationTheme theme;
  std::optional<IconMap> currency_images_by_name;
  QPixmap brand_image;
  QPointer<PageStack> page_stack;
  std::vector<QPointer<QPushButton>> nav_buttons;
  std::vector<QPointer<ScrollablePage>> pages;

  const IconMap& load_currency_icons();
  void select_page(int index);
  void refresh_nav_state();

  // The content frame of page `index`, which that page's builder fills.
  QWidget* page_content(int index) const;
  // The index of the page labelled `label`, or -1.
  int page_index(std::string_view label) const;

  // The pieces of the top bar and sidebar, for the builders of later pages and for tests.
  QLabel* brand_label = nullptr;
  QLabel* status_label = nullptr;
  ToggleCheck* dark_mode_switch = nullptr;
  std::vector<IconMenuSelect*> selectors;  // MODE, CURRENCY, ITEM CLASS, RULE
  QSpinBox* required_count_spin = nullptr;
  QWidget* sidebar = nullptr;
  // "Discord Community" and "YouTube Channel", those whose address is set.
  std::vector<QPushButton*> link_buttons;

  const ShellValues& values() const { return values_; }
  QWidget* window() const { return theme.window(); }

 private:
  QWidget* build_top_bar(QWidget* shell);
  QWidget* build_selectors(QWidget* parent);
  QWidget* build_body(QWidget* shell);
  void build_sidebar(QWidget* sidebar_frame);
  void build_pages();
  void open_link(const QString& url);

  ShellValues values_;
};

// The content frame of the page labelled `label`, or null.
QWidget* page_by_label(const ApplicationShell& shell, std::string_view label);

}  // namespace halvorn
