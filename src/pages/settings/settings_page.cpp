#include "pages/settings/settings_page.h"

#include <functional>
#include <string>
#include <vector>

#include <QHBoxLayout>
#include <QVBoxLayout>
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
#include "ui/widgets/flow_layout.h"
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

// A text that asks for one line and wraps only where its row is narrower than that.
class OneLineFirstLabel : public QLabel {
 public:
  OneLineFirstLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setWordWrap(true);
  }
  QSize sizeHint() const override {
    const QMargins margins = contentsMargins();
    const int width =
        fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 2;
    return QSize(width, heightForWidth(width));
  }
};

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
  // One row that wraps where the window is narrow; Export and Import stay at its right end.
  auto* row = new QWidget(card);
  auto* layout = new FlowLayout(row, 7, 8);
  layout->set_last_at_right(true);

  std::vector<std::string> names;
  for (const auto& [name, payload] : RECOMMENDED_PROFILES()) names.push_back(name);
  // Choosing a name changes nothing until "Apply Profile".
  auto* selector = register_page_widget(
      page, new IconMenuSelect(row, profiles.craft_profile_var, std::move(names), {}, {},
                               page_palette(page), 250));
  selector->setObjectName("craft_profile");
  set_tip(selector, "Recommended - Safe is applied on first start.");
  layout->addWidget(selector);
  layout->addWidget(handler_button(row, "Apply Profile", style_role::ACCENT_BUTTON,
                                   "applying the profile",
                                   [&profiles] { profiles.apply_selected_profile(); }));
  layout->addWidget(handler_button(row, "Reset Recommended", {}, "resetting the profile",
                                   [&profiles] { profiles.reset_recommended(); }));

  auto* files = new QWidget(row);
  auto* files_layout = new QHBoxLayout(files);
  files_layout->setContentsMargins(0, 0, 0, 0);
  files_layout->setSpacing(7);
  files_layout->addWidget(handler_button(files, "Export...", {}, "exporting the profile",
                                         [&profiles] { profiles.export_profile_file(); }));
  files_layout->addWidget(handler_button(files, "Import...", {}, "importing the profile",
                                         [&profiles] { profiles.import_profile_file(); }));
  layout->addWidget(files);
  add_below(card, row);
}

void build_safety_card(QWidget* page, SettingsVars& vars) {
  QFrame* card = make_card(page, "Safety and scanning",
                       "Database targets are verified directly from the copied item text.");
  // The switches, and beside them the scan interval; in a narrow window the interval goes below.
  auto* holder = new QWidget(card);
  auto* flow = new FlowLayout(holder, 0, 8);

  auto* switches_block = new QWidget(holder);
  auto* switches_layout = new QVBoxLayout(switches_block);
  switches_layout->setContentsMargins(0, 0, 0, 0);
  switches_layout->setSpacing(0);
  struct Switch {
    const char* text;
    Observable<bool>& variable;
  };
  const Switch switches[] = {
      {"Only operate while Path of Exile is focused", vars.poe_only_var},
      {"Verify item text after every click", vars.clipboard_verify_var},
      {"Keep Shift held until stopped", vars.hold_shift_var},
  };
  for (const Switch& entry : switches) {
    auto* toggle = register_page_widget(
        page, new ToggleCheck(switches_block, entry.text, entry.variable, {}, page_palette(page)));
    toggle->setContentsMargins(0, 4, 0, 4);
    switches_layout->addWidget(toggle, 0, Qt::AlignLeft | Qt::AlignVCenter);
  }
  flow->addWidget(switches_block);

  auto* interval_block = new QWidget(holder);
  auto* interval_layout = new QVBoxLayout(interval_block);
  interval_layout->setContentsMargins(0, 0, 0, 0);
  interval_layout->setSpacing(0);
  auto* interval_row = new QHBoxLayout;
  interval_row->setSpacing(0);
  // The gaps around the label are the card's: a plain label paints the page colour.
  interval_row->addWidget(spaced(
      interval_block, styled_label(interval_block, "Clipboard scan interval (ms)", ""), 35, 6));
  auto* interval = new QSpinBox(interval_block);
  interval->setObjectName("interval");
  interval->setRange(10, 1000);
  interval->setSingleStep(5);
  interval->setButtonSymbols(QAbstractSpinBox::NoButtons);
  interval->setFixedWidth(interval->fontMetrics().averageCharWidth() * 8 + 2 * 7);
  bind_spin_box(interval, vars.interval_var);
  interval_row->addWidget(interval);
  interval_row->addStretch(1);
  interval_layout->addLayout(interval_row);

  auto* hint = new OneLineFirstLabel(
      "Recommended: 25 ms. Faster polling does not make the Currency Exchange data newer.",
      interval_block);
  set_style_name(hint, style_role::SUBTITLE);
  interval_layout->addWidget(spaced(interval_block, hint, 35, 0), 0, Qt::AlignLeft);
  flow->addWidget(interval_block);
  add_below(card, holder);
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
