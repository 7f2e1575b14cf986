// Tooltips: timing by events, placement near the screen edges, and hiding.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "test_events.h"
#include "ui/widgets/tooltip.h"

namespace halvorn {
namespace {

TEST(TooltipTest, Placement) {
  struct Case {
    QRect widget;
    int w, h;
    QPoint expected;
    const char* what;
  };
  const int W = 1920, H = 1080;
  for (const Case& c : {
           Case{{100, 100, 80, 30}, 120, 40, {190, 102}, "right of the widget, 10 px away"},
           Case{{1850, 100, 60, 30}, 120, 40, {1720, 102}, "on the left near the right edge"},
           Case{{100, 1040, 80, 24}, 120, 40, {190, 1024}, "bottom-aligned near the bottom"},
           Case{{0, 0, 10, 10}, 2000, 40, {8, 8}, "clamped to the 8 px margin"},
       }) {
    EXPECT_EQ(place_tooltip(c.widget, c.w, c.h, W, H), c.expected) << c.what;
  }
}

class TooltipWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(300, 200);
    button = new QPushButton("Start", &window);
    button->setGeometry(20, 20, 80, 30);
    window.show();
    test::spin_events(10);
  }
  QWidget window;
  QPushButton* button = nullptr;
};

TEST_F(TooltipWidgetTest, LeavingBeforeTheDelayShowsNothing) {
  auto* tip = new Tooltip(button, "Starts the run.", 30);
  test::enter(button);
  EXPECT_TRUE(tip->pending());
  test::leave(button);
  EXPECT_FALSE(tip->pending());
  test::spin_events(120);
  EXPECT_EQ(tip->window(), nullptr);
}

TEST_F(TooltipWidgetTest, ShowsAfterTheDelayAndAButtonPressHidesIt) {
  auto* tip = new Tooltip(button, "Starts the run.", 20);
  test::enter(button);
  test::spin_events(200);
  ASSERT_NE(tip->window(), nullptr);
  EXPECT_TRUE(tip->window()->isVisible());
  test::press(button);
  EXPECT_EQ(tip->window(), nullptr);
  test::spin_events(100);
  EXPECT_EQ(tip->window(), nullptr);  // not back until the pointer enters again
}

TEST_F(TooltipWidgetTest, NearTheRightEdgeThePopupOpensOnTheLeft) {
  const QRect screen = button->screen()->geometry();
  window.move(screen.width() - window.width(), 40);
  button->move(window.width() - button->width() - 2, 20);
  test::spin_events(10);
  Tooltip tip(button, "A text long enough to need some room beside the button.");
  tip.show();
  ASSERT_NE(tip.window(), nullptr);
  const int button_left = button->mapToGlobal(QPoint(0, 0)).x();
  EXPECT_EQ(tip.window()->x(), std::max(8, button_left - tip.window()->width() - 10));
  EXPECT_LT(tip.window()->x() + tip.window()->width(), button_left);
}

TEST_F(TooltipWidgetTest, LongTextWrapsAt340AndEmptyTextNeverShows) {
  Tooltip long_tip(button, QString("word ").repeated(60));
  long_tip.show();
  ASSERT_NE(long_tip.window(), nullptr);
  EXPECT_LE(long_tip.window()->width(), Tooltip::WRAP_WIDTH + 2 * 9 + 2);
  EXPECT_GT(long_tip.window()->height(), 40);
  EXPECT_TRUE(long_tip.window()->styleSheet().contains("#20242d"));
  EXPECT_TRUE(long_tip.window()->styleSheet().contains("#f4f5f8"));

  Tooltip empty(button, "");
  empty.show();
  EXPECT_EQ(empty.window(), nullptr);
}

TEST_F(TooltipWidgetTest, AHiddenWidgetShowsNothing) {
  Tooltip tip(button, "text");
  button->hide();
  tip.show();
  EXPECT_EQ(tip.window(), nullptr);
}

}  // namespace
}  // namespace halvorn
