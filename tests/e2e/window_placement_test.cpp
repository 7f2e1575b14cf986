// Placement of the main window on the offscreen platform: stay on top, show without taking the
// focus, hide and show with F3, and the start-up size and place.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

#include "app/window_placement.h"
#include "platform/window_geometry.h"

namespace halvorn {
namespace {

bool on_top(const QWidget& window) {
  return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

TEST(WindowPlacement, PinShowsAHiddenWindowOnTopWithoutActivatingIt) {
  QMainWindow window;
  WindowPlacement placement(window);
  placement.pin_window_without_focus();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(on_top(window));
  EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
  placement.pin_window_without_focus();  // again: nothing changes
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(on_top(window));
}

TEST(WindowPlacement, F3HidesAShownWindowAndShowsItAgainOnTop) {
  QMainWindow window;
  WindowPlacement placement(window);
  window.show();
  placement.toggle_window_visibility();
  EXPECT_FALSE(window.isVisible());
  placement.toggle_window_visibility();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(on_top(window));
}

TEST(WindowPlacement, F3OnAMinimisedWindowHidesItAndTheNextShowsItRestored) {
  QMainWindow window;
  WindowPlacement placement(window);
  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());
  placement.toggle_window_visibility();
  EXPECT_FALSE(window.isVisible());
  placement.toggle_window_visibility();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(on_top(window));
}

TEST(WindowPlacement, InitialVisibilityAppliesTheStartUpSizeAndPlace) {
  QMainWindow window;
  WindowPlacement placement(window);
  window.resize(400, 300);
  window.move(300, 240);  // wherever the toolkit put it
  window.showMinimized();
  placement.force_initial_visibility();
  QSize screen = window.screen()->geometry().size();
  WindowGeometry expected = startup_window_geometry(screen.width(), screen.height());
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  EXPECT_EQ(window.size(), QSize(expected.width, expected.height));
  EXPECT_EQ(window.pos(), QPoint(20, 20));
}

TEST(WindowPlacement, NativeIconsWithoutTheIconFileDoNothing) {
  QMainWindow window;
  WindowPlacement placement(window);
  QIcon before = window.windowIcon();
  placement.apply_native_window_icon("/nonexistent/window-icon.ico");
  EXPECT_EQ(window.windowIcon().cacheKey(), before.cacheKey());
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace halvorn
