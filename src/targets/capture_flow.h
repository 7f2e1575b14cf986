#pragma once
// Capturing the hovered item from the game: the button's three-second countdown with the main
// window hidden (F2 cancels it), the capture itself (the game must be in front, the hovered item's
// text is copied, then parsed by ItemCapture), its two boxes and its status texts. Whatever fails,
// a window hidden for the countdown is shown again. UI thread only.

#include <functional>
#include <string>

#include "common/countdown.h"
#include "common/observable.h"

namespace halvorn {

class Dialogs;
class ItemCapture;

// The main window as the capture needs it.
class CaptureWindow {
 public:
  virtual ~CaptureWindow() = default;
  // Hides the window for a countdown; `countdown`, the status line that counts down, stays
  // visible on top of the game until the window is shown again.
  virtual void hide(const Observable<std::string>& countdown) = 0;
  // Restores the window and pins it on top without taking the focus from the game.
  virtual void show_without_focus() = 0;
};

inline constexpr int CAPTURE_COUNTDOWN_SECONDS = 3;
inline constexpr const char* CAPTURE_COUNTDOWN_STATUS =
    "CAPTURE IN 3 SECONDS \u00b7 HOVER ONLY \u00b7 DO NOT CLICK";
// What the countdown shows with `seconds` left (CAPTURE_COUNTDOWN_STATUS at the start).
std::string capture_countdown_text(int seconds);
inline constexpr const char* ITEM_CAPTURED_STATUS = "ITEM CAPTURED";
inline constexpr const char* CAPTURE_FOCUS_WARNING =
    "Focus Path of Exile 2 and hover the item. You can also press F7 while the item is hovered.";
inline constexpr const char* COPY_FAILED_TEXT = "The item could not be copied.";
// Why a copy failed when the clipboard stayed busy or held no text.
inline constexpr const char* NO_ITEM_TEXT_ERROR = "The clipboard was busy or held no text.";

class CaptureFlow {
 public:
  // Runs `action` once on the UI thread after `ms` milliseconds.
  using Schedule = Countdown::Schedule;
  // Starts fetching the picture of a captured item (empty: the slot says no art is available).
  using LoadItemArt = std::function<void()>;

  CaptureFlow(ItemCapture& capture, Dialogs& dialogs, CaptureWindow& window,
              Observable<std::string>& status_var, Schedule schedule);
  CaptureFlow(const CaptureFlow&) = delete;
  CaptureFlow& operator=(const CaptureFlow&) = delete;

  void set_load_item_art(LoadItemArt load) { load_item_art_ = std::move(load); }

  // From the button (false): the countdown, then the capture. From F7 or the countdown's end
  // (true): the capture at once.
  void capture_item(bool from_hotkey);
  // F2 during the button's countdown: no capture follows and the window comes back. Whether a
  // countdown was running.
  bool cancel_countdown();

  // Whether the window was hidden for a countdown and is to be shown again.
  bool window_hidden_for_capture() const { return show_again_; }

 private:
  void capture_now();
  void show_window_again();

  ItemCapture& capture_;
  Dialogs& dialogs_;
  CaptureWindow& window_;
  Observable<std::string>& status_var_;
  Countdown countdown_;
  LoadItemArt load_item_art_;
  bool show_again_ = false;
  // What the hidden window leaves in sight during the countdown (the status line itself is
  // rewritten by every tick of the run's status).
  Observable<std::string> countdown_notice_{CAPTURE_COUNTDOWN_STATUS};
};

}  // namespace halvorn
