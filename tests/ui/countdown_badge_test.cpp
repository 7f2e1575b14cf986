// The countdown badge: where it stands against the pointer (a table), and as a window on the
// offscreen platform: it shows the texts it follows, never becomes the active window, and is
// gone once withdrawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QWidget>

#include "test_events.h"
#include "ui/widgets/countdown_badge.h"

namespace halvorn {
namespace {

TEST(CountdownBadgePlacement, StandsAcrossTheScreenFromThePointer) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize badge(420, 40);
  const int m = COUNTDOWN_BADGE_MARGIN;
  const QPoint top_left(m, m);
  const QPoint top_right(1920 - m - 420, m);
  const QPoint bottom_left(m, 1080 - m - 40);
  const QPoint bottom_right(1920 - m - 420, 1080 - m - 40);
  struct Case {
    QPoint pointer;
    QPoint expected;
    const char* what;
  };
  for (const Case& c : {
           Case{{1700, 700}, top_left, "an inventory cell: the top left"},
           Case{{200, 150}, bottom_right, "a stash cell: the bottom right"},
           Case{{1500, 100}, bottom_left, "top right: the bottom left"},
           Case{{100, 1000}, top_right, "bottom left: the top right"},
           Case{{m + 5, m + 5}, bottom_right, "over the top left corner's place: elsewhere"},
       }) {
    SCOPED_TRACE(c.what);
    const QPoint at = place_countdown_badge(screen, badge, c.pointer);
    EXPECT_EQ(at, c.expected);
    const QRect placed(at, badge);
    EXPECT_TRUE(screen.contains(placed));
    EXPECT_FALSE(placed.adjusted(-m, -m, m, m).contains(c.pointer));
  }
  // A second screen to the left of the first, and a screen smaller than the badge.
  EXPECT_EQ(place_countdown_badge({-1280, 0, 1280, 1024}, badge, {-1200, 900}),
            QPoint(-m - 420, m));
  EXPECT_EQ(place_countdown_badge({0, 0, 300, 30}, badge, {250, 20}), QPoint(0, 0));
}

TEST(CountdownBadgeWindow, ShowsTheTextsWithoutTakingTheFocusAndGoesWhenWithdrawn) {
  QWidget game;  // the window in front, as the game is
  game.setWindowTitle("Path of Exile 2");
  game.resize(640, 360);
  game.show();
  game.activateWindow();
  test::spin_events(10);
  ASSERT_EQ(QApplication::activeWindow(), &game);

  Observable<std::string> countdown{"CAPTURE IN 3 SECONDS"};
  CountdownBadge badge;
  EXPECT_TRUE(badge.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(badge.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(badge.testAttribute(Qt::WA_ShowWithoutActivating));
  badge.show_following(countdown, game.screen());
  test::spin_events(10);
  EXPECT_TRUE(badge.isVisible());
  EXPECT_EQ(badge.text(), "CAPTURE IN 3 SECONDS");
  for (const char* text : {"CAPTURE IN 2 SECONDS", "CAPTURE IN 1 SECOND"}) {
    countdown.set(text);
    test::spin_events(250);  // the badge reads its value every 100 ms
    EXPECT_EQ(badge.text(), text);
    EXPECT_NE(QApplication::activeWindow(), &badge);
    EXPECT_EQ(QApplication::activeWindow(), &game);
    EXPECT_NE(QApplication::focusWidget(), &badge);
  }
  // Inside the screen and clear of the pointer.
  const QRect area = game.screen()->availableGeometry();
  EXPECT_TRUE(area.contains(badge.geometry()));
  EXPECT_FALSE(badge.geometry().contains(QCursor::pos()));

  badge.withdraw();
  test::spin_events(10);
  EXPECT_FALSE(badge.isVisible());
  countdown.set("CAPTURE IN 0 SECONDS");  // no longer followed
  test::spin_events(20);
  EXPECT_EQ(badge.text(), "CAPTURE IN 1 SECOND");
  EXPECT_EQ(QApplication::activeWindow(), &game);
}

}  // namespace
}  // namespace halvorn
