#pragma once
// How a failed expectation shows a UI event: its kind's name and its payload.

#include <ostream>

#include "common/ui_event.h"

namespace halvorn {

inline const char* ui_event_kind_name(UiEventKind kind) {
  switch (kind) {
    case UiEventKind::menu:
      return "menu";
    case UiEventKind::pick:
      return "pick";
    case UiEventKind::toggle:
      return "toggle";
    case UiEventKind::stopped:
      return "stopped";
    case UiEventKind::hook_error:
      return "hook_error";
    case UiEventKind::hotkey_error:
      return "hotkey_error";
    case UiEventKind::auto_click_error:
      return "auto_click_error";
    case UiEventKind::craft_attempt:
      return "craft_attempt";
    case UiEventKind::clipboard_check:
      return "clipboard_check";
    case UiEventKind::live_exchange_ready:
      return "live_exchange_ready";
    case UiEventKind::live_exchange_error:
      return "live_exchange_error";
    case UiEventKind::target_found:
      return "target_found";
    case UiEventKind::verification_failed:
      return "verification_failed";
    case UiEventKind::smart_status:
      return "smart_status";
    case UiEventKind::run_refused:
      return "run_refused";
    case UiEventKind::history_problem:
      return "history_problem";
  }
  return "?";
}

inline void PrintTo(const UiEvent& event, std::ostream* os) {
  *os << ui_event_kind_name(event.kind) << "(\"" << event.payload << "\")";
}

}  // namespace halvorn
