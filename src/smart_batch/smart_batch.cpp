#include "smart_batch/smart_batch.h"

#include <algorithm>
#include <exception>

#include "common/dialogs.h"
#include "platform/platform.h"
#include "run/run_control.h"
#include "settings/settings_vars.h"
#include "common/thread_name.h"
#include "crafting/item_parser.h"
#include "smart_batch/smart_batch_worker.h"
#include "smart_batch/smart_batch_plan.h"
#include "targets/target_list.h"

namespace halvorn {

namespace {

constexpr int SMART_CAPTURE_COUNTDOWN_SECONDS = 3;

std::string countdown_seconds_text(int seconds) {
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}
long long whole(const IntegerVar& var) { return var.number().value_or(var.last_number()); }

}  // namespace

SmartBatch::SmartBatch(SettingsVars& vars, RunControl& run, TargetList& targets,
                       const BaseLookup* bases, Dialogs& dialogs, CaptureWindow& window,
                       Schedule schedule, std::function<void()> save)
    : vars_(vars),
      run_(run),
      targets_(targets),
      bases_(bases),
      dialogs_(dialogs),
      window_(window),
      countdown_(std::move(schedule)),
      save_(std::move(save)),
      cells_(vars.smart_currency_positions) {}

SmartBatch::~SmartBatch() {
  if (worker_.joinable()) {
    run_.smart_batch_active.clear();
    run_.monitoring.clear();
  }
  join_worker();
}

void SmartBatch::join_worker() {
  if (worker_.joinable()) worker_.join();
}

bool SmartBatch::running() const {
  return counting_down_ || run_.smart_batch_active.is_set() || !worker_finished_.is_set();
}

std::vector<QueuedItemSlot> SmartBatch::queue() const {
  return queued_slots(vars_.smart_item_positions);
}

void SmartBatch::add_lists_listener(std::function<void()> listener) {
  listeners_.push_back(std::move(listener));
}

void SmartBatch::refresh_smart_trees() {
  for (const auto& listener : listeners_) listener();
}

void SmartBatch::schedule_smart_capture(const std::string& kind) {
  if (running()) {
    smart_status_var.set(SMART_BUSY_STATUS);
    return;
  }
  countdown_.start(
      SMART_CAPTURE_COUNTDOWN_SECONDS,
      [this](int seconds) {
        smart_status_var.set("Capture in " + countdown_seconds_text(seconds) +
                             ": hover the requested PoE 2 cell.");
      },
      [this, kind] { finish_smart_capture(kind); });
  window_.hide(smart_status_var);
}

bool SmartBatch::cancel_countdown() {
  if (!countdown_.running()) return false;
  if (counting_down_) {
    stopped_before_start();
  } else {
    countdown_.cancel();
    smart_status_var.set(SMART_CAPTURE_CANCELLED_STATUS);
    window_.show_without_focus();
  }
  return true;
}

void SmartBatch::fail_capture(const std::string& text) {
  smart_status_var.set(text);
  dialogs_.show_warning(SMART_CAPTURE_TITLE, text);
}

void SmartBatch::finish_smart_capture(const std::string& kind) {
  try {
    if (running()) {
      smart_status_var.set(SMART_BUSY_STATUS);
    } else {
      const ForegroundWindow front = foreground_window();
      if (!is_poe_window(front.title, front.process_name)) {
        fail_capture("Path of Exile 2 must be focused when the position is captured.");
      } else if (const std::optional<ScreenPoint> pointer = read_pointer_position(); !pointer) {
        fail_capture("Windows could not read the pointer position.");
      } else if (kind == "currency") {
        const std::string name = vars_.smart_currency_var.get();
        cells_.capture(name, *pointer);
        smart_status_var.set("Captured " + name + " at X " + std::to_string(pointer->x) +
                             ", Y " + std::to_string(pointer->y) + ".");
        refresh_smart_trees();
        save_();
      } else {
        const ItemSnapshot item = parse_item_text(copy_hovered_item_text(), bases_);
        if (item.item_level <= 0 || item.item_class == "Unknown") {
          fail_capture("The hovered cell did not produce readable advanced item text.");
        } else {
          QueuedItemSlot slot;
          slot.position = *pointer;
          slot.summary = item.base_type + " \u00b7 " + item.item_class;
          slot.item_level = item.item_level;
          slot.item_class = item.item_class;
          slot.base_type = item.base_type;
          if (!vars_.smart_item_positions.is_array()) {
            vars_.smart_item_positions = SettingsJson::array();
          }
          vars_.smart_item_positions.push_back(slot.to_json());
          smart_status_var.set("Added " + item.base_type + ", ilvl " +
                               std::to_string(item.item_level) + ", to the smart queue.");
          refresh_smart_trees();
          save_();
        }
      }
    }
  } catch (const std::exception& error) {
    fail_capture(error.what());
  }
  window_.show_without_focus();
}

void SmartBatch::remove_smart_item(const std::vector<std::size_t>& highlighted) {
  if (highlighted.empty()) return;
  SettingsJson& queue = vars_.smart_item_positions;
  if (!queue.is_array()) return;
  std::vector<std::size_t> rows = highlighted;
  std::sort(rows.rbegin(), rows.rend());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (std::size_t row : rows) {
    if (row < queue.size()) queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(row));
  }
  refresh_smart_trees();
  save_();
}

void SmartBatch::stop_smart_batch() {
  run_.smart_batch_active.clear();
  run_.monitoring.clear();
  release_all_inputs();
  smart_status_var.set("Smart batch stopped. All held input was released.");
}

SmartBatchRequest SmartBatch::request() const {
  SmartBatchRequest request;
  request.mode = vars_.craft_mode_var.get();
  request.items = queue();
  {
    std::lock_guard hold(targets_.state_lock());
    request.selected = targets_.selected_targets();
  }
  request.minimum_item_level = whole(vars_.smart_min_ilvl_var);
  request.maximum_item_level = whole(vars_.smart_max_ilvl_var);
  request.exalted_count = whole(vars_.smart_exalted_count_var);
  request.bone_tier = vars_.smart_bone_tier_var.get();
  return request;
}

void SmartBatch::start_smart_batch() {
  if (running()) {
    smart_status_var.set(SMART_BUSY_STATUS);
    return;
  }
  SmartBatchPlan plan = plan_smart_batch(request(), cells_);
  if (const auto* refusal = std::get_if<SmartBatchRefusal>(&plan)) {
    if (refusal->kind == "info") {
      dialogs_.show_info(SMART_BATCH_TITLE, refusal->text);
    } else {
      dialogs_.show_warning(SMART_BATCH_TITLE, refusal->text);
    }
    return;
  }
  // The batch owns the run flags from here: F2 or STOP during the countdown clears them, and
  // the timed clicker stays off.
  vars_.auto_click_var.set(false);
  run_.switch_off_timed_clicking();
  join_worker();  // the previous worker has finished (running() said so)
  pending_job_ = std::get<SmartBatchJob>(std::move(plan));
  counting_down_ = true;
  run_.smart_batch_active.set();
  run_.monitoring.set();
  countdown_.start(
      SMART_BATCH_COUNTDOWN_SECONDS,
      [this](int seconds) {
        smart_status_var.set("Smart batch in " + countdown_seconds_text(seconds) +
                             ": bring Path of Exile 2 to the front.");
        if (!flags_set()) stopped_before_start();
      },
      [this] { end_countdown(); });
  window_.hide(smart_status_var);
}

bool SmartBatch::flags_set() const {
  return run_.smart_batch_active.is_set() && run_.monitoring.is_set();
}

// F2 or STOP during the batch's countdown (the flags cleared): the batch never starts.
void SmartBatch::stopped_before_start() {
  countdown_.cancel();
  counting_down_ = false;
  run_.smart_batch_active.clear();
  run_.monitoring.clear();
  window_.show_without_focus();
  smart_status_var.set(SMART_COUNTDOWN_STOPPED_STATUS);
}

void SmartBatch::end_countdown() {
  if (!flags_set()) {
    stopped_before_start();
    return;
  }
  counting_down_ = false;
  window_.show_without_focus();
  const ForegroundWindow front = foreground_window();
  if (!is_poe_window(front.title, front.process_name)) {
    run_.smart_batch_active.clear();
    run_.monitoring.clear();
    smart_status_var.set(SMART_NOT_IN_FRONT_STATUS);
    dialogs_.show_warning(SMART_BATCH_TITLE, SMART_NOT_IN_FRONT_STATUS);
    return;
  }
  begin_batch(std::move(pending_job_));
}

void SmartBatch::begin_batch(SmartBatchJob job) {
  worker_finished_.clear();
  smart_status_var.set("Running " + job.mode + ". Press F2 to stop immediately.");
  worker_ = std::thread([this, job = std::move(job)] {
    set_current_thread_name("smart-craft-batch");
    run_smart_batch(job, SmartBatchContext{run_.monitoring, run_.smart_batch_active,
                                           run_.ui_events, cells_, bases_, roll_sink_});
    worker_finished_.set();
  });
}

}  // namespace halvorn
