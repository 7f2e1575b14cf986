#pragma once
// Finding the controls of a page the way a player sees them: by their text.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointF>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <string>

#include "shell/application_shell.h"

// The window-system entry for pointer input that Qt's own test library uses: unlike an event
// sent to a widget, it passes the modality check, so a blocked window really gets nothing.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace halvorn::test {

// The button with this text on `root`, or a failure.
template <typename Button = QPushButton>
Button* button_named(QWidget* root, const QString& text) {
  for (Button* button : root->findChildren<Button*>()) {
    if (button->text() == text) return button;
  }
  ADD_FAILURE() << "no button \"" << text.toStdString() << "\"";
  return nullptr;
}

inline QStringList label_texts(QWidget* root) {
  QStringList texts;
  for (QLabel* label : root->findChildren<QLabel*>()) texts << label->text();
  return texts;
}

// A left click on `widget` as the window system delivers it (the window must be shown).
inline void window_system_click(QWidget* widget, QPoint at = {4, 4}) {
  QWidget* top = widget->window();
  QWindow* handle = top->windowHandle();
  ASSERT_NE(handle, nullptr);
  const QPointF local(widget->mapTo(top, at));
  const QPointF global(widget->mapToGlobal(at));
  static int timestamp = 1;
  qt_handleMouseEvent(handle, local, global, Qt::LeftButton, Qt::LeftButton,
                      QEvent::MouseButtonPress, Qt::NoModifier, timestamp++);
  qt_handleMouseEvent(handle, local, global, Qt::NoButton, Qt::LeftButton,
                      QEvent::MouseButtonRelease, Qt::NoModifier, timestamp++);
  QApplication::processEvents();
}

}  // namespace halvorn::test
