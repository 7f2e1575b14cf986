#pragma once
// The smart batch component: the queue of inventory cells and the currency cell map (with their
// captures, the queue's removal and the tables' refresh), the smart status line, and starting
// and stopping a batch on the thread "smart-craft-batch". Only one batch runs at a time, and no
// capture is taken while it runs, so two threads never drive the pointer and the clipboard
// together. UI thread, except for what the worker touches (see SmartCurrencyCells).

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/countdown.h"
#include "common/observable.h"
#include "common/threads.h"
#include "run/verified_roll.h"
#include "smart_batch/smart_batch_lists.h"
#include "smart_batch/smart_batch_plan.h"
#include "targets/capture_flow.h"

namespace halvorn {

class BaseLookup;
class Dialogs;
class RunControl;
class TargetList;
struct SettingsVars;

inline constexpr const char* SMART_IDLE_STATUS = "No smart batch is running.";
inline constexpr const char* SMART_CAPTURE_TITLE = "Smart capture";
inline constexpr const char* SMART_BATCH_TITLE = "Smart batch";
inline constexpr int SMART_BATCH_COUNTDOWN_SECONDS = 3;
inline constexpr const char* SMART_NOT_IN_FRONT_STATUS =
    "Path of Exile 2 was not in front when the countdown ended; the smart batch did not start "
    "and sent nothing.";
inline constexpr const char* SMART_COUNTDOWN_STOPPED_STATUS =
    "Smart batch stopped before it started; nothing was sent.";
inline constexpr const char* SMART_CAPTURE_CANCELLED_STATUS =
    "Capture cancelled with F2; nothing was captured.";
inline constexpr const char* SMART_BUSY_STATUS =
    "A smart batch is running. Press F2 or STOP before starting or capturing again.";

class SmartBatch {
 public:
  using Schedule = CaptureFlow::Schedule;

  // Everything passed must outlive the component. `save` rewrites the settings file.
  SmartBatch(SettingsVars& vars, RunControl& run, TargetList& targets, const BaseLookup* bases,
             Dialogs& dialogs, CaptureWindow& window, Schedule schedule,
             std::function<void()> save);
  // Stops a running batch and waits for its worker, which ends before its next input.
  ~SmartBatch();
  SmartBatch(const SmartBatch&) = delete;
  SmartBatch& operator=(const SmartBatch&) = delete;

  // kind "item" or "currency": the three-second countdown with the window hidden, then the
  // capture. Refused while a batch runs.
  void schedule_smart_capture(const std::string& kind);
  void finish_smart_capture(const std::string& kind);
  // Tells the tables the lists changed.
  void refresh_smart_trees();
  // Removes the queue's highlighted rows (table order), highest index first.
  void remove_smart_item(const std::vector<std::size_t>& highlighted);
  // Checks what the batch needs (a box names the first thing missing), then a three-second
  // countdown on the status line with the window hidden; the batch begins only if the game is
  // in front when it ends, and the window comes back without taking the focus.
  void start_smart_batch();
  void stop_smart_batch();
  // F2 during a capture's or the batch's countdown: nothing is captured or started, the window
  // comes back at once. Whether a countdown was running.
  bool cancel_countdown();

  // A batch runs, or its worker has not finished its last step yet.
  bool running() const;
  // Where the read after each application goes (the roll history); set before a batch runs.
  void set_roll_sink(RollSink sink) { roll_sink_ = std::move(sink); }
  std::vector<QueuedItemSlot> queue() const;
  const SmartCurrencyCells& currency_cells() const { return cells_; }

  // The tables' refresh: run by refresh_smart_trees for every table that exists.
  void add_lists_listener(std::function<void()> listener);

  Observable<std::string> smart_status_var{SMART_IDLE_STATUS};

 private:
  SmartBatchRequest request() const;
  bool flags_set() const;
  void stopped_before_start();
  void end_countdown();
  void begin_batch(SmartBatchJob job);
  void fail_capture(const std::string& text);
  void join_worker();

  SettingsVars& vars_;
  RunControl& run_;
  TargetList& targets_;
  const BaseLookup* bases_;
  Dialogs& dialogs_;
  CaptureWindow& window_;
  RollSink roll_sink_;
  Countdown countdown_;
  std::function<void()> save_;
  SmartCurrencyCells cells_;
  std::vector<std::function<void()>> listeners_;
  SmartBatchJob pending_job_;  // the checked job while the countdown runs
  bool counting_down_ = false;  // the batch's countdown (not a capture's)
  Flag worker_finished_{true};
  std::thread worker_;
};

}  // namespace halvorn
