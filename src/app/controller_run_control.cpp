// The controller's run control: the UI tick with its event table, the start and stop of a run,
// and the timed-clicking switch.
#include <QTimer>
#include <mutex>
#include <optional>

#include "app/controller.h"
#include "platform/input.h"
#include "ui/guarded.h"

namespace halvorn {

// ---- run control ------------------------------------------------------------------------------

ClickerSettings Controller::auto_click_settings() {
  return take_clicker_settings(run, targets.selected_targets());
}

void Controller::arm_tick() {
  if (closed_) return;
  QTimer::singleShot(UI_TICK_MS, this, [this] { poll_ui(); });
}

void Controller::poll_ui() {
  if (closed_) return;
  guarded("refreshing the run settings", [this] { refresh_snapshot_values(vars, run); });
  for (std::size_t handled = 0; handled < UI_EVENTS_PER_TICK && !closed_; ++handled) {
    std::optional<UiEvent> event = run.ui_events.get_nowait();
    if (!event) break;
    guarded("handling a UI event", [&] { handle_ui_event(*event); });
  }
  guarded("writing the status line", [this] { run.write_status_line(); });
  guarded("showing the market's progress", [this] { market.update_progress(); });
  guarded("showing the item art", [this] { item_art.show_arrived(); });
  arm_tick();
}

void Controller::handle_ui_event(const UiEvent& event) {
  const std::string& payload = event.payload;
  Dialogs& dialogs = *environment.dialogs;
  switch (event.kind) {
    case UiEventKind::menu:
      toggle_window_visibility();
      break;
    case UiEventKind::pick:
      capture_flow.capture_item(true);
      break;
    case UiEventKind::toggle:
      // F2 during a countdown cancels it rather than starting a run behind the hidden window.
      if (!capture_flow.cancel_countdown() && !smart.cancel_countdown()) toggle_monitoring();
      break;
    case UiEventKind::stopped:
      run.stopped_by_hotkey();
      smart.cancel_countdown();  // F2 during the batch's countdown: the window comes back now
      break;
    case UiEventKind::hook_error:
      dialogs.show_error("Windows input",
                         "The mouse guard could not start. Close and restart the application.");
      break;
    case UiEventKind::hotkey_error:
      run.last_stop_reason = "Some global hotkeys are in use; on-screen controls remain available";
      break;
    case UiEventKind::auto_click_error:
      // Only the switch: nothing is saved or released here.
      vars.auto_click_var.set(false);
      run.switch_off_timed_clicking();
      dialogs.show_error(
          "Automatic clicking",
          "Windows input could not be sent. Automatic clicking was disabled.\n\n" + payload);
      break;
    case UiEventKind::craft_attempt:
      statistics.record_attempt(payload.empty() ? vars.currency_var.get() : payload);
      break;
    case UiEventKind::clipboard_check:
      statistics.record_check();
      break;
    case UiEventKind::live_exchange_ready:
      market.populate_live_exchange();
      break;
    case UiEventKind::live_exchange_error:
      market.refresh_failed(payload);
      break;
    case UiEventKind::target_found:
      run.last_stop_reason = "STOPPED \u00b7 TARGET FOUND: " + payload;
      statistics.record_match(payload);
      break;
    case UiEventKind::verification_failed:
      run.last_stop_reason = "STOPPED \u00b7 VERIFICATION SAFETY";
      smart_status_var.set(payload);
      break;
    case UiEventKind::smart_status:
      smart_status_var.set(payload);
      break;
    case UiEventKind::run_refused:
      run.last_stop_reason = payload;
      break;
    case UiEventKind::history_problem:
      dialogs.show_warning("Roll history", payload);
      break;
  }
}

void Controller::toggle_monitoring() {
  run.toggle_monitoring(*environment.dialogs, vars.craft_mode_var.get(),
                        targets.selected_targets());
}

void Controller::auto_click_toggle_changed() {
  run.set_timed_clicking(vars.auto_click_var.get());
  settings.save_settings();
}

}  // namespace halvorn
