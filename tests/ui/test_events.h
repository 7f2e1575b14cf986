#pragma once
// Sending pointer events and waiting on the offscreen platform, without QtTest.

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace halvorn::test {

inline void press(QWidget* widget, QPoint at = {2, 2}, Qt::MouseButton button = Qt::LeftButton) {
  QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(widget->mapToGlobal(at)), button,
                    button, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

inline void enter(QWidget* widget) {
  QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(widget->mapToGlobal(QPoint(2, 2))));
  QApplication::sendEvent(widget, &event);
}

inline void leave(QWidget* widget) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(widget, &event);
}

// Runs the event loop for at least `ms` milliseconds.
inline void spin_events(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
  QApplication::processEvents();
}

}  // namespace halvorn::test
