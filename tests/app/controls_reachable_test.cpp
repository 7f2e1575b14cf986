// Every control of the main window within reach in a small window: at the window's minimum size
// (and a little above it) each visible button, field, switch and drop-down of every page, the
// top bar and the sidebar lies inside the window or inside the part of a scrolling page that
// the page's scrollbars reach, and no button or label text is cut. The same walk runs at 200 %
// scaling as its own test (QT_SCALE_FACTOR=2, see tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>

#include <algorithm>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "run/run_control.h"
#include "shell/application_shell.h"
#include "ui/widgets/dark_scrollbar.h"
#include "ui/widgets/icon_menu_select.h"
#include "ui/widgets/scrollable_page.h"
#include "ui/widgets/toggle_check.h"
#include "ui/widgets/tooltip.h"

namespace halvorn {
namespace {

std::string describe(const QWidget* widget) {
  QString text;
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
  if (auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
  if (auto* toggle = dynamic_cast<const ToggleCheck*>(widget)) text = toggle->label()->text();
  std::string name = widget->metaObject()->className();
  if (dynamic_cast<const IconMenuSelect*>(widget)) name = "IconMenuSelect";
  if (dynamic_cast<const ToggleCheck*>(widget)) name = "ToggleCheck";
  if (!widget->objectName().isEmpty()) name += " " + widget->objectName().toStdString();
  if (!text.isEmpty()) name += " \"" + text.left(60).toStdString() + "\"";
  return name;
}

// The controls a player operates: buttons (drop-downs are buttons), fields, spin boxes and
// switches; the line edit inside a spin box belongs to the spin box.
bool is_control(const QWidget* widget) {
  if (dynamic_cast<const ToggleCheck*>(widget)) return true;
  if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
    return true;
  if (qobject_cast<const QLineEdit*>(widget))
    return !qobject_cast<const QAbstractSpinBox*>(widget->parentWidget());
  return false;
}

// Whether the player can scroll `area` along `orientation`: its own bar is shown, or the page it
// belongs to shows its thin bar for that direction.
bool player_can_scroll(const QAbstractScrollArea* area, Qt::Orientation orientation) {
  const QScrollBar* native =
      orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
  if (native->isVisible()) return true;
  if (auto* page = dynamic_cast<const ScrollablePage*>(area->parentWidget())) {
    const DarkScrollbar* bar = page->scrollbar(orientation);
    return bar && bar->isVisible() && bar->thumb_shown();
  }
  return false;
}

// Empty when `widget` can be brought into view inside `window`; otherwise what stands in the way.
std::string unreachable(const QWidget* widget, const QWidget* window) {
  QRect rect(QPoint(0, 0), widget->size());  // in the coordinates of `current`
  const QWidget* current = widget;
  while (current != window) {
    const QWidget* parent = current->parentWidget();
    if (!parent) return "outside the window";
    auto* area = parent->parentWidget()
                     ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())
                     : nullptr;
    if (area && area->viewport() == parent) {
      // `current` is the scrolled content: what the scrollbars reach of it is in view.
      const QSize view = parent->size();
      const int reach_x =
          view.width() +
          (player_can_scroll(area, Qt::Horizontal) ? area->horizontalScrollBar()->maximum() : 0);
      const int reach_y =
          view.height() +
          (player_can_scroll(area, Qt::Vertical) ? area->verticalScrollBar()->maximum() : 0);
      if (!QRect(0, 0, reach_x, reach_y).contains(rect)) {
        return "beyond the scrolling range of " + describe(area) + " (reaches " +
               std::to_string(reach_x) + " x " + std::to_string(reach_y) + ", needs " +
               std::to_string(rect.right() + 1) + " x " + std::to_string(rect.bottom() + 1) + ")";
      }
      // From here on the visible part of the area stands for it.
      rect = QRect(parent->pos(), view);
      current = area;
      continue;
    }
    rect.translate(current->pos());
    if (!parent->rect().contains(rect)) {
      return "cut by " + describe(parent) + " (" + std::to_string(parent->width()) + " x " +
             std::to_string(parent->height()) + ")";
    }
    current = parent;
  }
  return {};
}

bool elided_on_purpose(const QWidget* widget, const QString& full_text) {
  bool has_tip = false;
  for (const QObject* child : widget->children())
    has_tip = has_tip || dynamic_cast<const Tooltip*>(child);
  return has_tip && widget->property(ELIDED_TEXT_PROPERTY).toString() == full_text;
}

// Empty when the text of `widget` shows whole (or is shortened on purpose, with a tooltip).
std::string cut_text(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) {
    if (label->text().isEmpty()) return {};
    if (label->wordWrap()) {
      const int needed = label->heightForWidth(label->width());
      if (needed > label->height()) {
        return "wrapped text needs " + std::to_string(needed) + " px of height, has " +
               std::to_string(label->height());
      }
      return {};
    }
    const QSize needed = label->sizeHint();
    if (needed.width() > label->width() || needed.height() > label->height()) {
      if (elided_on_purpose(label, label->text())) return {};
      return "text needs " + std::to_string(needed.width()) + " x " +
             std::to_string(needed.height()) + ", has " + std::to_string(label->width()) + " x " +
             std::to_string(label->height());
    }
    return {};
  }
  if (auto* select = dynamic_cast<const IconMenuSelect*>(widget)) {
    // A drop-down's own hint is its nominal width; it tells what it draws.
    if (select->shown_text() != select->text() && !elided_on_purpose(select, select->text())) {
      return "shows \"" + select->shown_text().toStdString() + "\" without saying so";
    }
    return {};
  }
  if (auto* button = qobject_cast<const QPushButton*>(widget)) {
    if (button->text().isEmpty()) return {};
    const int needed = button->sizeHint().width();
    if (needed > button->width() && !elided_on_purpose(button, button->text())) {
      return "text needs " + std::to_string(needed) + " px, has " + std::to_string(button->width());
    }
  }
  return {};
}

class ControlsReachable : public AppFixture {
 protected:
  void SetUp() override {
    make_app();
    window_->show();
    // The start-up market refresh has come and gone, so the scan button shows its own text.
    QElapsedTimer waited;
    waited.start();
    while ((app_->market.scanning_var.get() ||
            app_->market.exchange_source_var.get() == "Not loaded yet") &&
           waited.elapsed() < 60'000) {
      run_event_loop_for(20);
    }
    settle();
  }
  ApplicationShell& shell() { return *app_->shell; }
  void settle() { run_event_loop_for(3 * UI_TICK_MS); }

  void resize_window(QSize size) {
    window_->resize(size);
    settle();
    ASSERT_EQ(window_->size(), size);
  }

  // Every drop-down shows its longest choice: the hardest case for its text.
  void show_longest_choices() {
    // A choice may rebuild other widgets, so each selector is checked for being still there.
    std::vector<QPointer<IconMenuSelect>> selects;
    // IconMenuSelect has no meta-object of its own: found among the buttons by its type.
    for (QPushButton* button : window_->findChildren<QPushButton*>()) {
      if (auto* select = dynamic_cast<IconMenuSelect*>(button)) selects.emplace_back(select);
    }
    for (const QPointer<IconMenuSelect>& select : selects) {
      if (!select) continue;
      std::string longest = select->text().toStdString();
      for (const std::string& value : select->values()) {
        if (select->fontMetrics().horizontalAdvance(QString::fromStdString(value)) >
            select->fontMetrics().horizontalAdvance(QString::fromStdString(longest)))
          longest = value;
      }
      select->choose(longest);
    }
    settle();
  }

  // Each page in turn, then the parts outside the pages (top bar and sidebar). Returns the texts
  // of the controls and labels it checked.
  template <typename Check>
  QStringList walk(const char* what, Check check) {
    QStringList seen;
    auto note = [&seen](const QWidget* widget) {
      if (auto* button = qobject_cast<const QAbstractButton*>(widget)) seen << button->text();
      if (auto* label = qobject_cast<const QLabel*>(widget)) seen << label->text();
    };
    std::vector<QWidget*> pages;
    for (const auto& page : shell().pages) pages.push_back(page);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      shell().select_page(static_cast<int>(i));
      settle();
      const std::string label = app_->page_specs()[i].label;
      for (QWidget* widget : pages[i]->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window_)) continue;
        note(widget);
        const std::string problem = check(widget);
        EXPECT_EQ(problem, "") << what << " on page \"" << label << "\": " << describe(widget);
      }
    }
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(window_)) continue;
      if (std::any_of(pages.begin(), pages.end(),
                      [&](QWidget* page) { return page == widget || page->isAncestorOf(widget); }))
        continue;
      note(widget);
      const std::string problem = check(widget);
      EXPECT_EQ(problem, "") << what << " outside the pages: " << describe(widget);
    }
    return seen;
  }

  // The walk reached the controls a small window used to cut off, on every page and around them.
  static void expect_walked_everywhere(const QStringList& seen) {
    for (const char* text :
         {"Search", "Add Target", "Scan Opportunities", "Export...", "Import...",
          "Verify copied item after every click", "Reset session", "Capture Selected Currency",
          "RUN SELECTED SMART BATCH", "Start Guided Tutorial", "Live Exchange", "Dark mode"}) {
      EXPECT_TRUE(seen.contains(text)) << text;
    }
  }

  std::vector<QSize> sizes() { return {window_->minimumSize(), {1024, 700}}; }
};

TEST_F(ControlsReachable, TheWindowAllowsASmallSize) {
  const QSize minimum = window_->minimumSize();
  EXPECT_LE(minimum.width(), 900);
  EXPECT_LE(minimum.height(), 600);
  // The sidebar and the page beside it still have room.
  EXPECT_GE(minimum.width(), SIDEBAR_WIDTH + 600);
  EXPECT_GE(minimum.height(), 480);
}

TEST_F(ControlsReachable, EveryControlCanBeBroughtIntoView) {
  show_longest_choices();
  for (const QSize size : sizes()) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    resize_window(size);
    expect_walked_everywhere(walk("out of reach", [this](QWidget* widget) -> std::string {
      auto* label = qobject_cast<QLabel*>(widget);
      const bool readable = label && !label->text().isEmpty();
      return is_control(widget) || readable ? unreachable(widget, window_) : std::string();
    }));
  }
}

// Every page fits a small window without scrolling sideways: its rows wrap, its panes stack.
TEST_F(ControlsReachable, NoPageNeedsSidewaysScrollingAtTheMinimumSize) {
  resize_window(window_->minimumSize());
  for (const PageSpec& spec : app_->page_specs()) {
    const std::string& label = spec.label;
    const int index = shell().page_index(label);
    ASSERT_GE(index, 0) << label;
    shell().select_page(index);
    settle();
    const ScrollablePage* page = shell().pages.at(static_cast<std::size_t>(index));
    EXPECT_FALSE(page->scrollbar(Qt::Horizontal)->isVisible()) << label;
    EXPECT_EQ(page->content()->width(), page->canvas()->viewport()->width()) << label;
  }
}

TEST_F(ControlsReachable, CraftStudioPanesStandSideBySideWhereThereIsRoom) {
  auto* split = page_by_label(shell(), "Craft Studio")->findChild<QSplitter*>();
  ASSERT_NE(split, nullptr);
  struct Case {
    QSize size;
    Qt::Orientation orientation;
  };
  for (const Case& c :
       {Case{{1440, 900}, Qt::Horizontal}, Case{window_->minimumSize(), Qt::Vertical},
        Case{{1440, 900}, Qt::Horizontal}}) {
    resize_window(c.size);
    EXPECT_EQ(split->orientation(), c.orientation) << c.size.width();
  }
}

TEST_F(ControlsReachable, NoButtonOrLabelTextIsCut) {
  show_longest_choices();
  for (const QSize size : sizes()) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    resize_window(size);
    expect_walked_everywhere(walk("cut text", [](QWidget* widget) { return cut_text(widget); }));
  }
}

// The longest lines the top bar's status shows leave the selectors beside it whole: each keeps
// its width and the longest of its values that it shows whole beside a short status, and the
// line itself shows whole on one line.
TEST_F(ControlsReachable, ALongStatusLineTakesARowOfItsOwnAndCutsNothingBesideIt) {
  resize_window(window_->minimumSize());
  QLabel* line = window_->findChild<QLabel*>("status_line");
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->text().toStdString(), "STOPPED");
  // MODE, CURRENCY, ITEM CLASS and RULE, set from code (no handler runs) to the longest value
  // each shows whole beside "STOPPED".
  const std::vector<Observable<std::string>*> variables = {
      &app_->vars.craft_mode_var, &app_->vars.currency_var, &app_->vars.item_base_var,
      &app_->vars.match_rule_var};
  ASSERT_EQ(shell().selectors.size(), variables.size());
  std::vector<int> widths;
  for (std::size_t i = 0; i < variables.size(); ++i) {
    IconMenuSelect* select = shell().selectors[i];
    std::string longest = variables[i]->get();
    for (const std::string& value : select->values()) {
      variables[i]->set(value);
      if (select->shown_text() == select->text() &&
          select->fontMetrics().horizontalAdvance(QString::fromStdString(value)) >
              select->fontMetrics().horizontalAdvance(QString::fromStdString(longest)))
        longest = value;
    }
    variables[i]->set(longest);
    widths.push_back(select->width());
  }
  settle();
  const int line_height = line->height();

  struct Case {
    std::string status;
    bool paused_run;  // a clicking run with the game not in front, as the tick writes it
  };
  for (const Case& c :
       {Case{PAUSED_STATUS, true}, Case{PAUSED_STATUS, false},
        Case{"Some global hotkeys are in use; on-screen controls remain available", false}}) {
    SCOPED_TRACE(c.status + (c.paused_run ? " (a paused run)" : ""));
    if (c.paused_run) {
      app_->vars.auto_click_var.set(true);
      app_->run.monitoring.set();  // no game on this desktop: the run stays paused
    } else {
      app_->run.last_stop_reason = c.status;  // what the status line shows while stopped
    }
    settle();
    ASSERT_EQ(line->text().toStdString(), c.status);
    EXPECT_EQ(cut_text(line), "");
    EXPECT_EQ(line->height(), line_height) << "the line wraps";
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(window_)) continue;
      if (std::any_of(shell().pages.begin(), shell().pages.end(),
                      [&](QWidget* page) { return page == widget || page->isAncestorOf(widget); }))
        continue;
      EXPECT_EQ(cut_text(widget), "") << describe(widget);
      EXPECT_EQ(unreachable(widget, window_), "") << describe(widget);
    }
    for (std::size_t i = 0; i < shell().selectors.size(); ++i) {
      IconMenuSelect* select = shell().selectors[i];
      EXPECT_EQ(select->shown_text().toStdString(), select->text().toStdString());
      EXPECT_EQ(select->width(), widths[i]) << select->text().toStdString();
    }
    app_->run.monitoring.clear();
    app_->vars.auto_click_var.set(false);
    app_->run.last_stop_reason.clear();
  }
}

}  // namespace
}  // namespace halvorn
