#pragma once
// A small notice on top of every window while the main window is hidden for a countdown: it
// shows the status line that counts down, so the player still sees the countdown over the game.
// It never takes the focus (the game stays the window in front and receives the read and the
// input) and lets every click through to the window below. It stands in the corner of the
// screen farthest from the pointer, so it never covers the item being read, and moves away
// when the pointer comes near. UI thread only.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "common/observable.h"

class QLabel;
class QScreen;
class QTimer;

namespace halvorn {

// The gap between the badge and the screen's edges, and the room it keeps around the pointer.
inline constexpr int COUNTDOWN_BADGE_MARGIN = 24;

// Where a badge of `size` stands on the screen `area`: in the corner across the screen's centre
// from `pointer` both ways (from a pointer on a centre line: the right, the top), the margin in
// from the edges where the area allows.
QPoint place_countdown_badge(const QRect& area, const QSize& size, const QPoint& pointer);

class CountdownBadge : public QWidget {
 public:
  CountdownBadge();
  ~CountdownBadge() override;
  CountdownBadge(const CountdownBadge&) = delete;
  CountdownBadge& operator=(const CountdownBadge&) = delete;

  // Shows `status` on the screen under the pointer (else `screen`, else the primary screen)
  // and follows its value, read on the UI thread's timer, until `withdraw`. `status` must stay
  // until then while events run (the badge never touches it after `withdraw` or in its
  // destructor).
  void show_following(const Observable<std::string>& status, QScreen* screen);
  void withdraw();

  QString text() const;

 private:
  void place();
  void follow();

  QLabel* label_;
  QTimer* timer_;
  const Observable<std::string>* followed_ = nullptr;
  QScreen* screen_ = nullptr;
};

}  // namespace halvorn
