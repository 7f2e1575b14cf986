#pragma once
// A small notice on top of every window while the main window is hidden for a countdown: it
// shows the status line that counts down, so the player still sees the countdown over the game.
// It never takes the focus and lets every click through to the window below. UI thread only.

#include <QWidget>

#include "common/observable.h"

class QLabel;
class QScreen;
class QTimer;

namespace halvorn {

class CountdownBadge : public QWidget {
 public:
  CountdownBadge();
  ~CountdownBadge() override;
  CountdownBadge(const CountdownBadge&) = delete;
  CountdownBadge& operator=(const CountdownBadge&) = delete;

  // Shows `status` at the top centre of `screen` (the primary screen when null) and follows
  // its value, read on the UI thread's timer, until `withdraw`. `status` must stay until then
  // while events run (the badge never touches it after `withdraw` or in its destructor).
  void show_following(const Observable<std::string>& status, QScreen* screen);
  void withdraw();

  QString text() const;

 private:
  void place(QScreen* screen);
  void follow();

  QLabel* label_;
  QTimer* timer_;
  const Observable<std::string>* followed_ = nullptr;
  QScreen* screen_ = nullptr;
};

}  // namespace halvorn
