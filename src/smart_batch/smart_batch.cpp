#include "smart_batch/smart_batch.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "common/dialogs.h"
#include "platform/platform.h"
#include "run/run_control.h"
#include "settings/settings_vars.h"
#include "common/thread_name.h"
#include "crafting/item_parser.h"
#include "crafting/modifier_matching.h"
#include "smart_batch/smart_batch_worker.h"
#include "targets/target_list.h"

namespace halvorn {

namespace {

constexpr int SMART_CAPTURE_COUNTDOWN_MS = 3000;
constexpr long long INT_LIMIT = std::numeric_limits<int>::max();

long long whole(const IntegerVar& var) { return var.number().value_or(var.last_number()); }

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n" + line;
  return text;
}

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
      schedule_(std::move(schedule)),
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
  return run_.smart_batch_active.is_set() || !worker_finished_.is_set();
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
  smart_status_var.set("Capture in 3 seconds: hover the requested PoE 2 cell.");
  window_.hide();
  schedule_(SMART_CAPTURE_COUNTDOWN_MS, [this, kind] { finish_smart_capture(kind); });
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

void SmartBatch::start_smart_batch() {
  if (running()) {
    smart_status_var.set(SMART_BUSY_STATUS);
    return;
  }
  const std::string mode = vars_.craft_mode_var.get();
  const bool fracture = mode == FRACTURE_BATCH_MODE;
  if (!fracture && mode != MAGIC_ANNUL_AUGMENT_MODE) {
    dialogs_.show_info(SMART_BATCH_TITLE,
                       "Choose Fracture Batch or Magic Annul + Augment in the top Mode selector.");
    return;
  }
  std::vector<QueuedItemSlot> items = queue();
  if (items.empty()) {
    dialogs_.show_warning(SMART_BATCH_TITLE, "Capture at least one inventory item first.");
    return;
  }
  const std::size_t needed = fracture ? 1 : 2;
  std::vector<CraftTarget> batch_targets;
  {
    std::lock_guard hold(targets_.state_lock());
    const auto& selected = targets_.selected_targets();
    for (std::size_t i = 0; i < selected.size() && i < needed; ++i) {
      batch_targets.push_back(selected[i]);
    }
  }
  if (batch_targets.size() < needed) {
    dialogs_.show_warning(SMART_BATCH_TITLE, fracture
                                                 ? "Select the modifier you want before starting."
                                                 : "This mode needs two selected modifier targets.");
    return;
  }
  for (CraftTarget& target : batch_targets) target.set_state("Any");
  // A limit that is no number cannot be tested, so no currency is spent on it.
  if (const auto error = craft_goal_error(batch_targets, "All")) {
    dialogs_.show_warning(SMART_BATCH_TITLE, *error + " No currency was used.");
    return;
  }
  const long long exalted = std::max(0LL, whole(vars_.smart_exalted_count_var));
  std::vector<std::string> required =
      fracture ? std::vector<std::string>{"Chaos Orb", "Fracturing Orb"}
               : std::vector<std::string>{"Orb of Annulment", "Perfect Orb of Augmentation"};
  if (fracture && exalted > 0) required.emplace_back("Exalted Orb");
  if (const auto missing = cells_.missing(required); !missing.empty()) {
    dialogs_.show_warning(SMART_BATCH_TITLE,
                          "Capture these currency cells first:\n" + join_lines(missing));
    return;
  }

  SmartBatchJob job;
  job.mode = mode;
  job.targets = std::move(batch_targets);
  job.items = std::move(items);
  job.minimum_item_level = static_cast<int>(
      std::clamp(whole(vars_.smart_min_ilvl_var), 1LL, INT_LIMIT));
  job.maximum_item_level = static_cast<int>(std::clamp(
      whole(vars_.smart_max_ilvl_var), static_cast<long long>(job.minimum_item_level),
      INT_LIMIT));
  job.bone_tier = vars_.smart_bone_tier_var.get();
  job.exalted_count = static_cast<int>(std::min(exalted, INT_LIMIT));

  vars_.auto_click_var.set(false);
  run_.switch_off_timed_clicking();
  join_worker();  // the previous worker has finished (running() said so)
  worker_finished_.clear();
  run_.smart_batch_active.set();
  run_.monitoring.set();
  smart_status_var.set("Running " + mode + ". Press F2 to stop immediately.");
  worker_ = std::thread([this, job = std::move(job)] {
    set_current_thread_name("smart-craft-batch");
    run_smart_batch(job, SmartBatchContext{run_.monitoring, run_.smart_batch_active,
                                           run_.ui_events, cells_, bases_});
    worker_finished_.set();
  });
}

}  // namespace halvorn
