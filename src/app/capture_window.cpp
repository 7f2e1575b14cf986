#include "app/capture_window.h"

#include <QMainWindow>

#include "app/window_placement.h"

namespace halvorn {

void MainWindowCapture::hide() {
  if (window_) window_->hide();
}

void MainWindowCapture::show_without_focus() {
  if (window_) WindowPlacement(*window_).pin_window_without_focus();
}

}  // namespace halvorn
