#include "pages/settings/settings_page.h"

#include <functional>
#include <string>
#include <vector>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "ui/guarded.h"
#include "settings/settings_vars.h"
#include "profiles/craft_profiles.h"
#include "profiles/profile_file.h"
#include "ui/page_blocks.h"
#include "ui/page_theme.h"
#include "ui/theme/style_sheet.h"
#include "ui/widgets/bindings.h"
#include "ui/widgets/icon_menu_select.h"
#include "ui/widgets/toggle_check.h"

namespace halvorn {

namespace {

QPushButton* handler_button(QWidget* parent, const QString& text, const QString& style,
                            const char* what, std::function<void()> handler) {
  auto* button = new QPushButton(text, parent);
  if (!style.isEmpty()) set_style_name(button, style);
  button->setCursor(Qt::PointingHandCursor);
  QObject::connect(button, &QPushButton::clicked, button,
                   [what, handler = std::move(handler)] { guarded(what, handler); });
  return button;
}

// `child` in a holder that leaves `left` and `right` pixels of its parent's colour beside it.
QWidget* spaced(QWidget* parent, QWidget* child, int left, int right) {
  auto* holder = new QWidget(parent);
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(left, 0, right, 0);
  layout->addWidget(child);
  child->setParent(holder);
  return holder;
}

void build_profile_card(QWidget* page, CraftProfiles& profiles) {
  QFrame* card = make_card(page, "Craft profile",
                       "Profiles include timing, target rules, selected modifiers, item filter and "
                       "craft mode.");
  auto* row = new QWidget(card);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  std::vector<std::string> names;
  for (const auto& [name, payload] : RECOMMENDED_PROFILES()) names.push_back(name);
  // Choosing a name changes nothing until "Apply Profile".
  auto* selector = register_page_widget(
      page, new IconMenuSelect(row, profiles.craft_profile_var, std::move(names), {}, {},
                               page_palette(page), 250));
  selector->setObjectName("craft_profile");
  set_tip(selector, "Recommended - Safe is applied on first start.");
  layout->addWidget(selector);

  layout->addSpacing(7);
  layout->addWidget(handler_button(row, "Apply Profile", style_role::ACCENT_BUTTON,
                                   "applying the profile",
                                   [&profiles] { profiles.apply_selected_profile(); }));
  layout->addSpacing(7);
  layout->addWidget(handler_button(row, "Reset Recommended", {}, "resetting the profile",
                                   [&profiles] { profiles.reset_recommended(); }));
  layout->addStretch(1);
  layout->addWidget(handler_button(row, "Export...", {}, "exporting the profile",
                                   [&profiles] { profiles.export_profile_file(); }));
  layout->addSpacing(7);
  layout->addWidget(handler_button(row, "Import...", {}, "importing the profile",
                                   [&profiles] { profiles.import_profile_file(); }));
  add_below(card, row);
}

void build_safety_card(QWidget* page, SettingsVars& vars) {
  QFrame* card = make_card(page, "Safety and scanning",
                       "Database targets are verified directly from the copied item text.");
  auto* grid_holder = new QWidget(card);
  auto* grid = new QGridLayout(grid_holder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(0);

  struct Switch {
    const char* text;
    Observable<bool>& variable;
  };
  const Switch switches[] = {
      {"Only operate while Path of Exile is focused", vars.poe_only_var},
      {"Verify item text after every click", vars.clipboard_verify_var},
      {"Keep Shift held until stopped", vars.hold_shift_var},
  };
  for (int row = 0; row < 3; ++row) {
    const Switch& entry = switches[row];
    auto* toggle = register_page_widget(
        page, new ToggleCheck(grid_holder, entry.text, entry.variable, {}, page_palette(page)));
    toggle->setContentsMargins(0, 4, 0, 4);
    grid->addWidget(toggle, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
  }

  // The gaps around the label are the card's: a plain label paints the page colour.
  grid->addWidget(
      spaced(grid_holder, styled_label(grid_holder, "Clipboard scan interval (ms)", ""), 35, 6), 0,
      1, Qt::AlignLeft | Qt::AlignVCenter);

  auto* interval = new QSpinBox(grid_holder);
  interval->setObjectName("interval");
  interval->setRange(10, 1000);
  interval->setSingleStep(5);
  interval->setButtonSymbols(QAbstractSpinBox::NoButtons);
  interval->setFixedWidth(interval->fontMetrics().averageCharWidth() * 8 + 2 * 7);
  bind_spin_box(interval, vars.interval_var);
  grid->addWidget(interval, 0, 2, Qt::AlignLeft | Qt::AlignVCenter);

  QLabel* hint = styled_label(grid_holder,
                              "Recommended: 25 ms. Faster polling does not make the Currency "
                              "Exchange data newer.",
                              style_role::SUBTITLE);
  grid->addWidget(spaced(grid_holder, hint, 35, 0), 1, 1, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
  grid->setColumnStretch(3, 1);
  add_below(card, grid_holder);
}

void build_database_card(QWidget* page, Observable<std::string>& database_status_var) {
  QFrame* card = make_card(page, "Database status",
                       "Item bases and affix spawn tags are refreshed for the target patch.");
  QLabel* status = styled_label(card, {}, style_role::METRIC);
  status->setObjectName("database_status");
  bind_label_text(status, database_status_var);
  add_below(card, status, 0, 0, false, Qt::AlignLeft);
  add_wrapping_label(card,
                     "Target compatibility: Path of Exile 2 0.5.4 \u00b7 RePoE2 export refreshed "
                     "2026-08-13. Clipboard parsing is English-client optimized.",
                     style_role::SUBTITLE, 930, 5, 0);
}

}  // namespace

void build_settings_page(QWidget* parent, CraftProfiles& profiles, SettingsVars& vars,
                          Observable<std::string>& database_status_var) {
  build_profile_card(parent, profiles);
  build_safety_card(parent, vars);
  build_database_card(parent, database_status_var);
}

}  // namespace halvorn
