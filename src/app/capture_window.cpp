#include "app/capture_window.h"

#include <QMainWindow>
#include <QScreen>

#include "app/window_placement.h"

namespace halvorn {

void MainWindowCapture::hide(const Observable<std::string>& countdown) {
  if (!window_) return;
  QScreen* screen = window_->screen();
  window_->hide();
  if (!badge_) badge_ = std::make_unique<CountdownBadge>();
  badge_->show_following(countdown, screen);
}

void MainWindowCapture::show_without_focus() {
  if (badge_) badge_->withdraw();
  if (window_) WindowPlacement(*window_).pin_window_without_focus();
}

}  // namespace halvorn
