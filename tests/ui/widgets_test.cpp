// The custom widgets on real Qt widgets (offscreen platform).
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "test_events.h"
#include "ui/widgets/dark_scrollbar.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/icon_menu_select.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/scrollable_page.h"
#include "ui/widgets/spilling_label.h"
#include "ui/widgets/toggle_check.h"
#include "ui/widgets/tooltip.h"

namespace halvorn {
namespace {

using test::press;

TEST(ToggleCheckTest, BoxAndLabelPressBothToggleAndRunTheCommand) {
  Observable<bool> value{false};
  int commands = 0;
  ToggleCheck toggle(
      nullptr, "Hold Shift", value, [&] { ++commands; }, dark_palette());
  press(toggle.label());
  EXPECT_TRUE(value.get());
  press(toggle.box());
  EXPECT_FALSE(value.get());
  EXPECT_EQ(commands, 2);
  press(toggle.label(), {2, 2}, Qt::RightButton);
  EXPECT_FALSE(value.get());
  EXPECT_EQ(commands, 2);
}

TEST(ToggleCheckTest, AWriteFromElsewhereRedrawsWithoutTheCommand) {
  Observable<bool> value{false};
  int commands = 0;
  ToggleCheck toggle(
      nullptr, "Dark mode", value, [&] { ++commands; }, light_palette());
  const QColor accent(light_palette().at("accent").c_str());
  const QColor field(light_palette().at("field").c_str());
  EXPECT_EQ(toggle.box()->grab().toImage().pixelColor(16, 17), field);
  value.set(true);
  EXPECT_EQ(toggle.box()->grab().toImage().pixelColor(16, 17), accent);
  EXPECT_EQ(commands, 0);
  // The background is the panel colour whatever the parent shows.
  EXPECT_EQ(toggle.box()->grab().toImage().pixelColor(0, 0),
            QColor(light_palette().at("panel").c_str()));
}

TEST(ToggleCheckTest, KeepsItsOwnPaletteCopyAndFallsBackForMissingNames) {
  Observable<bool> value{true};
  ThemePalette colors = light_palette();
  ToggleCheck toggle(nullptr, "x", value, {}, colors);
  colors["accent"] = "#ff0000";
  EXPECT_EQ(toggle.colors().at("accent"), "#1769aa");
  toggle.set_palette({});
  EXPECT_EQ(toggle.box()->grab().toImage().pixelColor(16, 17), QColor("#d8ae68"));
}

TEST(IconMenuSelectTest, ShowsAValueOutsideTheChoicesUntilAChoiceReplacesIt) {
  Observable<std::string> value{"Stored Orb"};
  int commands = 0;
  IconMenuSelect select(nullptr, value, {"Chaos Orb", "Regal Orb"}, {}, [&] { ++commands; });
  EXPECT_EQ(select.text(), "Stored Orb");
  ASSERT_EQ(select.menu_widget()->actions().size(), 2);
  select.menu_widget()->actions()[1]->trigger();
  EXPECT_EQ(value.get(), "Regal Orb");
  EXPECT_EQ(select.text(), "Regal Orb");
  EXPECT_EQ(commands, 1);
  value.set("Chaos Orb");
  EXPECT_EQ(select.text(), "Chaos Orb");
  EXPECT_EQ(commands, 1);
}

TEST(IconMenuSelectTest, TheShownIconFollowsTheValue) {
  QPixmap icon(20, 20);
  icon.fill(Qt::red);
  Observable<std::string> value{"Chaos Orb"};
  IconMenuSelect select(nullptr, value, {"Chaos Orb", "Custom"}, {{"Chaos Orb", icon}});
  EXPECT_TRUE(select.shows_icon());
  EXPECT_FALSE(select.menu_widget()->actions()[0]->icon().isNull());
  EXPECT_TRUE(select.menu_widget()->actions()[1]->icon().isNull());
  value.set("Custom");
  EXPECT_FALSE(select.shows_icon());
}

TEST(IconMenuSelectTest, AValueTooLongForTheWidthIsShortenedAndShownWholeInTheTooltip) {
  Observable<std::string> value{"Magic Annul + Augment"};
  IconMenuSelect select(nullptr, value, {"Magic Annul + Augment", "Chaos"}, {}, {}, {}, 95);
  auto* tip = new Tooltip(&select, "Select the crafting workflow.");
  select.show();
  select.resize(select.QPushButton::sizeHint().width() - 40, select.sizeHint().height());
  EXPECT_TRUE(select.shown_text().endsWith(QChar(0x2026))) << select.shown_text().toStdString();
  EXPECT_LT(select.shown_text().size(), select.text().size());
  EXPECT_EQ(select.text(), "Magic Annul + Augment");  // the value itself is kept
  EXPECT_EQ(select.property(ELIDED_TEXT_PROPERTY).toString(), "Magic Annul + Augment");
  EXPECT_EQ(tip->shown_text(), "Magic Annul + Augment\n\nSelect the crafting workflow.");
  EXPECT_EQ(tip->text(), "Select the crafting workflow.");

  value.set("Chaos");  // a short value fits at the same width
  EXPECT_EQ(select.shown_text(), "Chaos");
  EXPECT_TRUE(select.property(ELIDED_TEXT_PROPERTY).toString().isEmpty());
  EXPECT_EQ(tip->shown_text(), "Select the crafting workflow.");

  value.set("Magic Annul + Augment");
  select.resize(select.QPushButton::sizeHint().width(), select.height());  // wide enough again
  EXPECT_EQ(select.shown_text(), "Magic Annul + Augment");
  EXPECT_TRUE(select.property(ELIDED_TEXT_PROPERTY).toString().isEmpty());
}

TEST(IconMenuSelectTest, RequestedWidthInCharacters) {
  struct Case {
    int nominal;
    int chars;
  };
  for (const Case& c : {Case{40, 8}, Case{95, 10}, Case{135, 15}, Case{210, 23}, Case{0, 8}}) {
    Observable<std::string> value;
    IconMenuSelect select(nullptr, value, {"a"}, {}, {}, {}, c.nominal);
    EXPECT_EQ(select.width_chars(), c.chars) << c.nominal;
  }
}

TEST(DarkScrollbarTest, ThumbBounds) {
  DarkScrollbar bar(nullptr, [](double) {});
  bar.resize(11, 600);
  struct Case {
    double first, last;
    int top, bottom;
  };
  // A fiftieth of the content still gets a 28 px thumb, and at the end it ends at the bottom.
  for (const Case& c : {Case{0.0, 0.02, 0, 28}, Case{0.98, 1.0, 572, 600},
                        Case{0.25, 0.5, 150, 300}, Case{-1.0, 2.0, 0, 600}}) {
    bar.set(c.first, c.last);
    EXPECT_EQ(bar.thumb_bounds(), std::make_pair(c.top, c.bottom)) << c.first << " " << c.last;
  }
  bar.set(0.6, 0.2);  // last is never above first
  EXPECT_DOUBLE_EQ(bar.last(), 0.6);
}

TEST(DarkScrollbarTest, NoThumbWhenEverythingIsVisible) {
  const ThemePalette colors = dark_palette();
  DarkScrollbar bar(
      nullptr, [](double) {}, colors);
  bar.resize(11, 200);
  bar.set(0.0, 1.0);
  EXPECT_FALSE(bar.thumb_shown());
  const QImage image = bar.grab().toImage();
  EXPECT_EQ(image.pixelColor(5, 10), QColor(colors.at("bg").c_str()));
  bar.set(0.0, 0.5);
  EXPECT_EQ(bar.grab().toImage().pixelColor(5, 10), QColor(colors.at("border").c_str()));
}

TEST(DarkScrollbarTest, AHorizontalBarRunsAlongItsWidth) {
  std::vector<double> moves;
  DarkScrollbar bar(
      nullptr, [&](double fraction) { moves.push_back(fraction); }, dark_palette(), 11,
      Qt::Horizontal);
  EXPECT_EQ(bar.orientation(), Qt::Horizontal);
  EXPECT_EQ(bar.maximumHeight(), 11);
  bar.resize(600, 11);
  bar.set(0.25, 0.5);
  EXPECT_EQ(bar.thumb_bounds(), std::make_pair(150, 300));
  const QImage image = bar.grab().toImage();
  EXPECT_EQ(image.pixelColor(200, 5), QColor(dark_palette().at("border").c_str()));
  EXPECT_EQ(image.pixelColor(100, 5), QColor(dark_palette().at("bg").c_str()));
  bar.press_at(450);  // right of the thumb: its middle jumps there
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_DOUBLE_EQ(moves[0], (450.0 - 75.0) / 600.0);
}

TEST(DarkScrollbarTest, PressBelowTheThumbCentresItAndDragKeepsTheGrabbedPoint) {
  std::vector<double> moves;
  DarkScrollbar bar(nullptr, [&](double fraction) { moves.push_back(fraction); });
  bar.resize(11, 600);
  bar.set(0.0, 0.1);  // thumb 0..60
  bar.press_at(300);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_DOUBLE_EQ(moves[0], (300.0 - 30.0) / 600.0);  // the thumb's middle under the pointer

  moves.clear();
  bar.set(0.2, 0.3);  // thumb 120..180
  bar.press_at(150);  // on the thumb: nothing moves yet
  EXPECT_TRUE(moves.empty());
  bar.drag_to(250);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_DOUBLE_EQ(moves[0], (250.0 - 30.0) / 600.0);  // the grabbed point stays under it
  bar.drag_to(0);
  EXPECT_DOUBLE_EQ(moves[1], 0.0);
}

class ScrollablePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page.resize(400, 300);
    auto* tall = new QWidget(page.content());
    tall->setMinimumHeight(3000);
    page.content()->layout()->addWidget(tall);
    page.show();
    test::spin_events(20);
  }
  ScrollablePage page{nullptr, dark_palette()};
};

TEST_F(ScrollablePageTest, WheelScrollsWholeUnitsOfATenthOfTheView) {
  page.scroll_units(20);
  const int start = page.scroll_offset();
  ASSERT_GT(start, 0);
  page.wheel(60);
  EXPECT_EQ(page.scroll_offset(), start);
  page.wheel(120);
  EXPECT_EQ(page.scroll_offset(), start - 30);
  page.wheel(-240);
  EXPECT_EQ(page.scroll_offset(), start + 30);
}

TEST_F(ScrollablePageTest, ContentFillsTheWidthAndTheScrollbarFollowsTheView) {
  EXPECT_EQ(page.content()->width(), page.canvas()->viewport()->width());
  EXPECT_LT(page.scrollbar()->last(), 0.2);
  page.scrollbar()->press_at(page.scrollbar()->height() - 1);
  EXPECT_GT(page.scroll_offset(), 2000);
  EXPECT_DOUBLE_EQ(page.scrollbar()->last(), 1.0);
}

TEST(ScrollablePageSidewaysTest, ContentWiderThanThePageScrollsSidewaysInsteadOfBeingCut) {
  ScrollablePage page{nullptr, dark_palette()};
  page.resize(400, 300);
  auto* wide = new QWidget(page.content());
  wide->setMinimumWidth(1000);
  page.content()->layout()->addWidget(wide);
  page.show();
  test::spin_events(20);
  DarkScrollbar* sideways = page.scrollbar(Qt::Horizontal);
  ASSERT_NE(sideways, nullptr);
  EXPECT_EQ(sideways->orientation(), Qt::Horizontal);
  EXPECT_TRUE(sideways->isVisible());
  EXPECT_TRUE(sideways->thumb_shown());
  EXPECT_GE(page.content()->width(), 1000);  // never narrower than it needs

  page.scroll_sideways(2);
  EXPECT_EQ(page.sideways_offset(), 2 * (page.canvas()->viewport()->width() / 10));
  sideways->press_at(sideways->width() - 1);
  EXPECT_EQ(page.sideways_offset(), page.content()->width() - page.canvas()->viewport()->width());
  EXPECT_DOUBLE_EQ(sideways->last(), 1.0);
  EXPECT_EQ(page.scroll_offset(), 0);  // sideways only

  // Once the page is wide enough, the bar gives its room back.
  page.resize(1200, 300);
  test::spin_events(20);
  EXPECT_FALSE(sideways->isVisible());
  EXPECT_EQ(page.content()->width(), page.canvas()->viewport()->width());
}

TEST(ScrollablePageSidewaysTest, AHorizontalWheelOrShiftWithTheWheelScrollsSideways) {
  ScrollablePage page{nullptr, dark_palette()};
  page.resize(400, 300);
  auto* big = new QWidget(page.content());
  big->setMinimumSize(1000, 3000);
  page.content()->layout()->addWidget(big);
  page.show();
  test::spin_events(20);
  test::enter(&page);  // the wheel is bound while the pointer is inside
  const int unit = page.canvas()->viewport()->width() / 10;
  auto wheel = [&](QPoint delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(5, 5), QPointF(page.mapToGlobal(QPoint(5, 5))), QPoint(), delta,
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(big, &event);
  };
  wheel({-240, 0}, Qt::NoModifier);
  EXPECT_EQ(page.sideways_offset(), 2 * unit);
  wheel({0, 120}, Qt::ShiftModifier);
  EXPECT_EQ(page.sideways_offset(), unit);
  EXPECT_EQ(page.scroll_offset(), 0);
  wheel({0, -120}, Qt::NoModifier);  // the plain wheel still scrolls down
  EXPECT_GT(page.scroll_offset(), 0);
  EXPECT_EQ(page.sideways_offset(), unit);
  test::leave(&page);
}

TEST(FlowLayoutTest, ItemsWrapWhereTheyDoNotFitAndTheLastStaysAtTheRightEnd) {
  QWidget row;
  auto* layout = new FlowLayout(&row, 12, 8);
  layout->set_last_at_right(true);
  std::vector<QWidget*> items;
  for (int i = 0; i < 4; ++i) {
    auto* item = new QWidget(&row);
    item->setFixedSize(100, 20);
    layout->addWidget(item);
    items.push_back(item);
  }
  EXPECT_EQ(layout->sizeHint(), QSize(4 * 100 + 3 * 12, 20));  // all on one line
  EXPECT_EQ(layout->minimumSize(), QSize(100, 20));            // one a line at the narrowest

  row.resize(600, layout->heightForWidth(600));
  row.show();
  test::spin_events(10);
  EXPECT_EQ(layout->heightForWidth(600), 20);
  EXPECT_EQ(items[1]->geometry(), QRect(112, 0, 100, 20));
  EXPECT_EQ(items[3]->geometry(), QRect(500, 0, 100, 20));  // the right end of its line

  row.resize(250, layout->heightForWidth(250));  // two a line
  test::spin_events(10);
  EXPECT_EQ(layout->heightForWidth(250), 20 + 8 + 20);
  EXPECT_EQ(items[1]->geometry(), QRect(112, 0, 100, 20));
  EXPECT_EQ(items[2]->geometry(), QRect(0, 28, 100, 20));
  EXPECT_EQ(items[3]->geometry(), QRect(150, 28, 100, 20));
  for (QWidget* item : items) EXPECT_TRUE(row.rect().contains(item->geometry()));

  items[2]->hide();  // a hidden item takes no place
  test::spin_events(10);
  EXPECT_EQ(items[3]->geometry(), QRect(150, 28, 100, 20));
  EXPECT_EQ(layout->heightForWidth(400), 20);
}

// A text that fits the column stays there; a longer one moves to the row of its own (shown only
// while it holds the label), on one line where the row is wide enough; a short one comes back.
TEST(SpillingLabelTest, ALongTextTakesTheRowOfItsOwnAndAShortOneComesBack) {
  Observable<std::string> status{"STOPPED"};  // outlives the label bound to it
  QWidget bar;
  auto* rows = new QVBoxLayout(&bar);
  auto* top = new QHBoxLayout;
  rows->addLayout(top);
  auto* column = new QVBoxLayout;
  top->addStretch(1);
  top->addLayout(column);
  column->addWidget(new QLabel("Dark mode", &bar));
  auto* own_row = new QWidget(&bar);
  new QHBoxLayout(own_row);
  rows->addWidget(own_row);
  auto* label = new SpillingLabel(&bar, 160, column, 0, own_row);
  label->bind(status);
  bar.resize(900, 120);
  bar.show();
  test::spin_events(10);
  struct Case {
    const char* text;
    bool own_row;
  };
  for (const Case& c :
       {Case{"STOPPED", false},
        Case{"MONITORING + CLICKING \u00b7 paused: Path of Exile 2 is not in front", true},
        Case{"MONITORING", false}}) {
    SCOPED_TRACE(c.text);
    status.set(c.text);
    test::spin_events(10);
    EXPECT_EQ(label->text().toStdString(), c.text);
    EXPECT_EQ(label->on_own_row(), c.own_row);
    EXPECT_EQ(own_row->isVisible(), c.own_row);
    EXPECT_EQ(column->indexOf(label) == 0, !c.own_row);
    EXPECT_EQ(own_row->layout()->indexOf(label) >= 0, c.own_row);
    EXPECT_TRUE(label->isVisible());
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
  }
}

TEST(PageStackTest, SelectClampsAndNotifiesOnEverySelectWithAnIndex) {
  PageStack stack(nullptr);
  for (int i = 0; i < 7; ++i) stack.add(new QLabel(QString::number(i)), "ignored");
  std::vector<int> notified;
  QObject::connect(&stack, &PageStack::page_changed, [&](int index) { notified.push_back(index); });
  EXPECT_EQ(stack.select(99), 6);
  EXPECT_EQ(stack.select(), 6);
  EXPECT_EQ(stack.select(-3), 0);
  EXPECT_EQ(stack.select(0), 0);
  EXPECT_EQ(notified, (std::vector<int>{6, 0, 0}));
  EXPECT_TRUE(stack.page(0)->isVisibleTo(&stack));
  EXPECT_FALSE(stack.page(6)->isVisibleTo(&stack));
}

}  // namespace
}  // namespace halvorn
