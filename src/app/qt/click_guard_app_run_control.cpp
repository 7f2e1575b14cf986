// The controller's run control: the UI tick with its event table, the start and stop of a run,
// and the mode and timed-clicking switches.
#include <QTimer>
#include <mutex>
#include <optional>

#include "app/platform/input.h"
#include "app/qt/click_guard_app.h"
#include "app/qt/guarded.h"
#include "common/text.h"
#include "crafting/craft_vocabulary.h"

namespace halvorn {

// ---- run control ------------------------------------------------------------------------------

ClickerSettings ClickGuardApp::_auto_click_settings() {
  return take_clicker_settings(*this, selected_targets);
}

void ClickGuardApp::arm_tick() {
  if (closed_) return;
  QTimer::singleShot(UI_TICK_MS, this, [this] { _poll_ui(); });
}

void ClickGuardApp::_poll_ui() {
  if (closed_) return;
  guarded("refreshing the run settings", [this] { refresh_snapshot_values(*this, *this); });
  for (std::size_t handled = 0; handled < UI_EVENTS_PER_TICK && !closed_; ++handled) {
    std::optional<UiEvent> event = ui_events.get_nowait();
    if (!event) break;
    guarded("handling a UI event", [&] { _handle_ui_event(*event); });
  }
  guarded("writing the status line", [this] { status_var.set(status_line_text(*this)); });
  arm_tick();
}

void ClickGuardApp::_handle_ui_event(const UiEvent& event) {
  ParsedUiEvent parsed = parse_ui_event(event);
  const std::string payload(parsed.payload);
  switch (parsed.kind) {
    case UiEventKind::menu:
      toggle_window_visibility();
      break;
    case UiEventKind::pick:
      _capture_item_v3(true);
      break;
    case UiEventKind::toggle:
      toggle_monitoring();
      break;
    case UiEventKind::stopped:
      // The guard already cleared the flags and released input on its own thread.
      smart_batch_active.clear();
      release_all_inputs();
      last_stop_reason = "Stopped by F2";
      break;
    case UiEventKind::hook_error:
      environment.dialogs->show_error(
          "Windows input", "The mouse guard could not start. Close and restart the application.");
      break;
    case UiEventKind::hotkey_error:
      last_stop_reason = "Some global hotkeys are in use; on-screen controls remain available";
      break;
    case UiEventKind::auto_click_error:
      // Only the switch: nothing is saved or released here. The snapshot value is switched off
      // too, before the box opens, so the loop stops clicking while the box holds the tick.
      auto_click_var.set(false);
      {
        std::lock_guard lock(state_lock);
        auto_click_value = false;
      }
      environment.dialogs->show_error(
          "Automatic clicking",
          "Windows input could not be sent. Automatic clicking was disabled.\n\n" + payload);
      break;
    case UiEventKind::craft_attempt:
      session.record_attempt(payload.empty() ? currency_var.get() : payload);
      _refresh_session_statistics();
      break;
    case UiEventKind::clipboard_check:
      session.record_check();
      _refresh_session_statistics();
      break;
    case UiEventKind::live_exchange_ready:
      _populate_live_exchange();
      break;
    case UiEventKind::live_exchange_error:
      exchange_source_var.set("Live price refresh failed: " + payload);
      break;
    case UiEventKind::target_found:
      last_stop_reason = "STOPPED \u00b7 TARGET FOUND: " + payload;
      session.record_match(payload);
      _refresh_session_statistics();
      break;
    case UiEventKind::verification_failed:
      last_stop_reason = "STOPPED \u00b7 VERIFICATION SAFETY";
      smart_status_var.set(payload);
      break;
    case UiEventKind::smart_status:
      smart_status_var.set(payload);
      break;
    case UiEventKind::unknown:
      break;
  }
}

void ClickGuardApp::toggle_monitoring() {
  if (monitoring.is_set()) {
    // A smart batch sees monitoring clear at its next check and ends itself.
    monitoring.clear();
    blocked.clear();
    release_all_inputs();
    last_stop_reason = "Stopped by F2";
    return;
  }
  if (craft_mode_var.get() == "Profit Craft Planner") {
    environment.dialogs->show_info(
        "Profit Craft Planner",
        "This profile prepares safe targets and costs. Choose Explicit Spam, Fracture Batch or "
        "Magic Annul + Augment when you are ready to run a craft.");
    return;
  }
  bool ready = false;
  {
    std::lock_guard lock(state_lock);
    ready = clipboard_verify_value && !selected_targets.empty();
  }
  if (!ready) {
    environment.dialogs->show_warning(
        "Detection target required",
        "Add at least one database target and keep clipboard verification enabled.");
    return;
  }
  last_stop_reason.clear();
  monitoring.set();
}

void ClickGuardApp::_craft_mode_changed() {
  const std::string mode = craft_mode_var.get();
  const CraftMode& metadata = mode_metadata(mode);
  craft_mode_description_var.set(std::string(metadata.description));
  if (mode == "Prefix Focus") {
    affix_filter_var.set("Prefix");
  } else if (mode == "Suffix Focus") {
    affix_filter_var.set("Suffix");
  } else if (mode == "Fracture Scout") {
    target_state_var.set("Fractured");
  } else if (mode == "Fracture Batch") {
    target_state_var.set("Any");
  }
  const std::string currency = currency_var.get();
  if (currency.empty() || currency == "Custom") {
    currency_var.set(std::string(metadata.default_currency));
  }
  _save_settings();
}

void ClickGuardApp::_auto_click_toggle_changed() {
  {
    // The loop sees the change before the next tick.
    std::lock_guard lock(state_lock);
    auto_click_value = auto_click_var.get();
  }
  if (!auto_click_var.get()) release_all_inputs();
  _save_settings();
}

}  // namespace halvorn
