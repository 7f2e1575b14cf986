#pragma once
// What a worker tells the UI thread: a kind and, for the kinds that carry one, a text. The tick
// handles each kind in a switch; nothing is ever read back out of a text.

#include <string>

namespace halvorn {

enum class UiEventKind {
  menu,                 // F3: show or hide the window
  pick,                 // F7: read the hovered item into the target editor
  toggle,               // F2 while no run is active: start one
  stopped,              // F2 stopped the run on the guard's thread
  hook_error,           // the mouse hook could not be installed
  hotkey_error,         // some global hotkeys could not be registered
  auto_click_error,     // input could not be sent; the payload is the system's error text
  craft_attempt,        // a currency click was sent; the payload is the currency
  clipboard_check,      // a read after a click confirmed a new roll
  live_exchange_ready,  // a market refresh finished
  live_exchange_error,  // a market refresh failed; the payload says why
  target_found,         // the item meets the goal; the payload names the match
  verification_failed,  // the run stopped for safety; the payload says why
  smart_status,         // the smart batch's progress line
  run_refused,          // the clicker would not send input to the game; the payload says why
  history_problem,      // the roll history cannot be written; the payload says why
};

struct UiEvent {
  UiEventKind kind;
  std::string payload;  // empty for the kinds that carry none

  bool operator==(const UiEvent&) const = default;
};

}  // namespace halvorn
