#include "targets/capture_flow.h"

#include <exception>

#include "common/dialogs.h"
#include "platform/clipboard.h"
#include "platform/foreground_window.h"
#include "item_art/item_art_captions.h"
#include "targets/item_capture.h"

namespace halvorn {
namespace {

bool only_white_space(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

std::string capture_countdown_text(int seconds) {
  return "CAPTURE IN " + std::to_string(seconds) + (seconds == 1 ? " SECOND" : " SECONDS") +
         " \u00b7 HOVER ONLY \u00b7 DO NOT CLICK";
}

CaptureFlow::CaptureFlow(ItemCapture& capture, Dialogs& dialogs, CaptureWindow& window,
                         Observable<std::string>& status_var, Schedule schedule)
    : capture_(capture),
      dialogs_(dialogs),
      window_(window),
      status_var_(status_var),
      countdown_(std::move(schedule)) {}

void CaptureFlow::capture_item(bool from_hotkey) {
  if (from_hotkey) {
    capture_now();
    return;
  }
  status_var_.set(CAPTURE_COUNTDOWN_STATUS);
  show_again_ = true;
  countdown_.start(
      CAPTURE_COUNTDOWN_SECONDS,
      [this](int seconds) { countdown_notice_.set(capture_countdown_text(seconds)); },
      [this] { capture_item(true); });
  window_.hide(countdown_notice_);
}

bool CaptureFlow::cancel_countdown() {
  if (!countdown_.cancel()) return false;
  show_window_again();
  return true;
}

void CaptureFlow::show_window_again() {
  if (!show_again_) return;
  show_again_ = false;
  window_.show_without_focus();
}

void CaptureFlow::capture_now() {
  try {
    const ForegroundWindow front = foreground_window();
    if (!is_poe_window(front.title, front.process_name)) {
      show_window_again();
      dialogs_.show_warning("Capture item", CAPTURE_FOCUS_WARNING);
      return;
    }
    std::string text;
    std::string failure;
    try {
      text = copy_hovered_item_text();
      // A busy clipboard and an empty one read alike; neither is an item to capture.
      if (only_white_space(text)) failure = NO_ITEM_TEXT_ERROR;
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (!failure.empty()) {
      show_window_again();
      std::string message(COPY_FAILED_TEXT);
      message.append("\n\n").append(failure);
      dialogs_.show_error("Capture item", message);
      return;
    }
    capture_.capture_text(text);
    if (load_item_art_) {
      load_item_art_();
    } else {
      capture_.picture_caption_var.set(std::string(ART_NOT_AVAILABLE_CAPTION));
    }
    status_var_.set(ITEM_CAPTURED_STATUS);
    show_window_again();
  } catch (...) {
    // A window hidden for the countdown comes back whatever failed.
    show_window_again();
    throw;
  }
}

}  // namespace halvorn
