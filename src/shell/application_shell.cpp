#include "shell/application_shell.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QSpinBox>
#include <QVBoxLayout>

#include "crafting/craft_vocabulary.h"
#include "shell/currency_icons.h"
#include "shell/links.h"
#include "ui/page_blocks.h"
#include "ui/theme/style_sheet.h"
#include "ui/widgets/bindings.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/scrollable_page.h"
#include "ui/widgets/spilling_label.h"
#include "ui/widgets/toggle_check.h"

namespace halvorn {

namespace {

QFrame* styled_frame(QWidget* parent, const QString& style) {
  auto* frame = new QFrame(parent);
  set_style_name(frame, style);
  return frame;
}

}  // namespace

ApplicationShell::ApplicationShell(QWidget* window, ShellValues values)
    : QObject(window),
      theme(
          window, values.dark_mode_var, [save = values.save_settings] { save(); }, this),
      values_(std::move(values)) {}

void ApplicationShell::build_application_ui() {
  // 1. Styles and palette exist before any widget is made; every application marks the page.
  theme.custom_theme_widgets.clear();
  theme.add_recolour_step([this] { refresh_nav_state(); });
  theme.apply_theme();
  // 2.
  load_currency_icons();

  // 3. The shell frame fills the window.
  QWidget* host = window();
  QFrame* shell = styled_frame(nullptr, style_role::APP_BACKGROUND);
  if (auto* main_window = qobject_cast<QMainWindow*>(host)) {
    main_window->setCentralWidget(shell);
  } else {
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shell);
  }
  // The shell goes with the window's contents, before the values it binds to.
  setParent(shell);
  auto* shell_layout = new QVBoxLayout(shell);
  shell_layout->setContentsMargins(0, 0, 0, 0);
  shell_layout->setSpacing(0);

  // 4 and 5.
  shell_layout->addWidget(build_top_bar(shell));
  shell_layout->addWidget(build_body(shell), 1);

  // 6.
  connect(page_stack, &PageStack::page_changed, this, [this] { refresh_nav_state(); });
  // 7.
  build_pages();
  // 8.
  select_page(0);
}

QWidget* ApplicationShell::build_top_bar(QWidget* shell) {
  QFrame* bar = styled_frame(shell, style_role::TOPBAR);
  auto* rows = new QVBoxLayout(bar);
  rows->setContentsMargins(18, 8, 18, 8);
  rows->setSpacing(0);
  auto* layout = new QHBoxLayout;
  layout->setSpacing(0);
  rows->addLayout(layout);

  // Brand: the picture, or the name in text when it cannot be loaded.
  brand_label = new QLabel(bar);
  QPixmap picture;
  if (!values_.brand_header_file.empty() &&
      picture.load(QString::fromStdString(values_.brand_header_file)) && !picture.isNull()) {
    brand_image = picture;
    brand_label->setPixmap(brand_image);
    set_style_name(brand_label, style_role::BRAND);
  } else {
    brand_label->setText("HALVORN");
    set_style_name(brand_label, style_role::TOPBAR_TITLE);
  }
  layout->addWidget(brand_label, 0, Qt::AlignVCenter);
  layout->addSpacing(18);

  layout->addWidget(build_selectors(bar), 1);
  layout->addSpacing(10);

  QFrame* tools = styled_frame(bar, style_role::TOPBAR);
  auto* tools_layout = new QVBoxLayout(tools);
  tools_layout->setContentsMargins(0, 0, 0, 0);
  tools_layout->setSpacing(4);
  // A long line (a pause and its reason, a stop reason) takes a row of its own below the
  // selectors instead of narrowing them or stacking into many short lines beside them.
  const int character = bar->fontMetrics().averageCharWidth();
  auto* status_row = new QWidget(bar);
  auto* status_row_layout = new QHBoxLayout(status_row);
  status_row_layout->setContentsMargins(0, 4, 0, 0);
  status_row_layout->addStretch(1);
  rows->addWidget(status_row);
  auto* status = new SpillingLabel(tools, 26 * character, tools_layout, 0, status_row);
  status_label = status;
  set_style_name(status_label, style_role::TOPBAR_STATUS);
  status_label->setObjectName("status_line");
  status_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  status->bind(values_.status_var);
  dark_mode_switch = theme.register_theme_widget(new ToggleCheck(
      tools, "Dark mode", values_.dark_mode_var, [this] { theme.dark_mode_changed(); },
      theme.theme_colors));
  set_tip(dark_mode_switch, "Switch between dark and light appearance.");
  tools_layout->addWidget(dark_mode_switch, 0, Qt::AlignRight);
  layout->addWidget(tools, 0, Qt::AlignVCenter);
  return bar;
}

QWidget* ApplicationShell::build_selectors(QWidget* parent) {
  QFrame* block = styled_frame(parent, style_role::TOPBAR);
  auto* grid = new QGridLayout(block);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(2);

  struct Column {
    const char* caption;
    Observable<std::string>& variable;
    std::vector<std::string> values;
    int width_chars;
    std::function<void()> action;  // empty: choosing only sets the value
    bool icons;
    const char* tooltip;
  };
  const std::vector<Column> columns = {
      {"MODE", values_.craft_mode_var, values_.available_modes, 15,
       [this] { values_.craft_mode_changed(); }, false,
       "Select the crafting workflow. Hover to understand what each control changes."},
      {"CURRENCY",
       values_.currency_var,
       values_.available_currencies,
       15,
       {},
       true,
       "Currency counted for this crafting session."},
      {"ITEM CLASS", values_.item_base_var, values_.item_bases, 14,
       [this] { values_.manual_item_class_changed(); }, false,
       "Automatically set when you capture a hovered item."},
      {"RULE",
       values_.match_rule_var,
       {std::begin(RULE_CHOICES), std::end(RULE_CHOICES)},
       10,
       {},
       false,
       "Choose how many selected targets are required to stop."},
  };
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const Column& column = columns[static_cast<size_t>(i)];
    grid->addWidget(styled_label(block, column.caption, style_role::TOPBAR_CAPTION), 0, i,
                    Qt::AlignLeft);
    std::function<void()> action = column.action;
    auto* selector = theme.register_theme_widget(new IconMenuSelect(
        block, column.variable, column.values, column.icons ? load_currency_icons() : IconMap{},
        [action] {
          if (action) action();
        },
        theme.theme_colors, 9 * column.width_chars));
    set_tip(selector, column.tooltip);
    selector->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // 9 px to the right of each selector.
    auto* cell = new QWidget(block);
    auto* cell_layout = new QHBoxLayout(cell);
    cell_layout->setContentsMargins(0, 0, 9, 0);
    cell_layout->addWidget(selector);
    grid->addWidget(cell, 1, i);
    grid->setColumnStretch(i, 1);
    selectors.push_back(selector);
  }

  required_count_spin = new QSpinBox(block);
  required_count_spin->setRange(1, 6);
  required_count_spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
  required_count_spin->setMinimumWidth(required_count_spin->fontMetrics().averageCharWidth() * 4 +
                                       2 * 7);
  required_count_spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  bind_spin_box(required_count_spin, values_.required_count_var);
  set_tip(required_count_spin, "The number of required matches when the rule is At least N.");
  auto* spin_cell = new QWidget(block);
  auto* spin_layout = new QHBoxLayout(spin_cell);
  spin_layout->setContentsMargins(0, 0, 8, 0);
  spin_layout->addWidget(required_count_spin);
  grid->addWidget(spin_cell, 1, 4);
  grid->setColumnStretch(4, 0);
  return block;
}

QWidget* ApplicationShell::build_body(QWidget* shell) {
  QFrame* body = styled_frame(shell, style_role::APP_BACKGROUND);
  auto* layout = new QHBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  QFrame* side = styled_frame(body, style_role::SIDEBAR);
  side->setFixedWidth(SIDEBAR_WIDTH);  // whatever it contains
  sidebar = side;
  layout->addWidget(side);

  QFrame* content = styled_frame(body, style_role::CONTENT);
  auto* content_layout = new QVBoxLayout(content);
  content_layout->setContentsMargins(16, 14, 16, 14);
  page_stack = theme.register_theme_widget(new PageStack(content, theme.theme_colors));
  content_layout->addWidget(page_stack);
  layout->addWidget(content, 1);

  for (const PageSpec& spec : values_.pages) {
    auto* page = theme.register_theme_widget(new ScrollablePage(page_stack, theme.theme_colors));
    page_stack->add(page, QString::fromStdString(spec.label));
    pages.emplace_back(page);
  }
  build_sidebar(side);
  return body;
}

void ApplicationShell::build_sidebar(QWidget* side) {
  auto* layout = new QVBoxLayout(side);
  layout->setContentsMargins(12, 16, 12, 16);
  layout->setSpacing(0);

  QLabel* caption = styled_label(side, "HALVORN", style_role::SIDEBAR_HINT);
  caption->setContentsMargins(8, 0, 8, 0);
  layout->addWidget(caption);
  layout->addSpacing(10);

  for (int i = 0; i < static_cast<int>(values_.pages.size()); ++i) {
    // "&" would mark a shortcut letter on a button.
    const QString label =
        QString::fromStdString(values_.pages[static_cast<size_t>(i)].label).replace("&", "&&");
    auto* button = new QPushButton(label, side);
    set_style_name(button, style_role::NAV_BUTTON);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this, i] { select_page(i); });
    layout->addSpacing(2);
    layout->addWidget(button);
    layout->addSpacing(2);
    nav_buttons.emplace_back(button);
  }

  layout->addSpacing(16);
  QFrame* rule = styled_frame(side, style_role::SIDEBAR_RULE);
  rule->setFixedHeight(1);
  layout->addWidget(rule);
  layout->addSpacing(12);

  QLabel* hint = styled_label(side, "F2  Start / Stop\nF3  Show / Hide\nF7  Capture Item",
                              style_role::SIDEBAR_HINT);
  hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  hint->setContentsMargins(8, 0, 8, 0);
  layout->addWidget(hint);
  layout->addStretch(1);

  struct Link {
    const char* text;
    const std::string& url;
  };
  // A link without an address is not shown: there is nothing for it to open.
  bool first = true;
  for (const Link& link : {Link{"Discord Community", values_.discord_url},
                           Link{"YouTube Channel", values_.youtube_url}}) {
    if (link.url.empty()) continue;
    if (!first) layout->addSpacing(5);
    first = false;
    auto* button = new QPushButton(link.text, side);
    set_style_name(button, style_role::LINK_BUTTON);
    button->setCursor(Qt::PointingHandCursor);
    const QString url = QString::fromStdString(link.url);
    connect(button, &QPushButton::clicked, this, [this, url] { open_link(url); });
    set_tip(button, url);
    layout->addWidget(button);
    link_buttons.push_back(button);
  }
}

void ApplicationShell::build_pages() {
  for (int i = 0; i < static_cast<int>(values_.pages.size()); ++i) {
    QWidget* content = page_content(i);
    const PageSpec& spec = values_.pages[static_cast<size_t>(i)];
    // Every page opens with its header; the builder fills the rest below it.
    const QString title = QString::fromStdString(spec.title);
    const QString subtitle = QString::fromStdString(spec.subtitle);
    if (spec.eyebrow.empty()) {
      section_title(content, title, subtitle);
    } else {
      page_header(content, QString::fromStdString(spec.eyebrow), title, subtitle);
    }
    if (spec.builder) spec.builder(content, *this);
  }
}

void ApplicationShell::open_link(const QString& url) {
  const QUrl link(url);
  if (values_.open_url) {
    values_.open_url(link);
  } else {
    QDesktopServices::openUrl(link);
  }
}

QWidget* ApplicationShell::page_content(int index) const {
  if (index < 0 || index >= static_cast<int>(pages.size()) || !pages[static_cast<size_t>(index)])
    return nullptr;
  return pages[static_cast<size_t>(index)]->content();
}

const IconMap& ApplicationShell::load_currency_icons() {
  return halvorn::load_currency_icons(currency_images_by_name, values_.currency_icon_dir,
                                      values_.available_currencies);
}

int ApplicationShell::page_index(std::string_view label) const {
  return halvorn::page_index(values_.pages, label);
}

QWidget* page_by_label(const ApplicationShell& shell, std::string_view label) {
  return shell.page_content(shell.page_index(label));
}

void ApplicationShell::select_page(int index) {
  if (page_stack && page_stack->count() > 0) page_stack->select(index);
  refresh_nav_state();
}

void ApplicationShell::refresh_nav_state() {
  if (!page_stack || nav_buttons.empty()) return;
  const int current = page_stack->select();
  for (int i = 0; i < static_cast<int>(nav_buttons.size()); ++i) {
    if (QPushButton* button = nav_buttons[static_cast<size_t>(i)]) button->setChecked(i == current);
  }
}

}  // namespace halvorn
