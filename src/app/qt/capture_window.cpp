#include "app/qt/capture_window.h"

#include <QMainWindow>

#include "app/qt/window_placement.h"

namespace halvorn {

void MainWindowCapture::hide() {
  if (window_) window_->hide();
}

void MainWindowCapture::show_without_focus() {
  if (window_) WindowPlacement(*window_)._pin_window_without_focus();
}

}  // namespace halvorn
