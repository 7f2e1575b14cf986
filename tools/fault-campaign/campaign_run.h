#pragma once
// One run of the fault campaign: the whole program (the real controller, input guard and clicker)
// started on a fresh simulated desktop and game, F2, faults injected at random moments, the stop,
// and the checks that matter when currency has value: no click after a stop, none into another
// window, no key or button left down, a status line that says why the run stopped, and a settings
// file that is the old or the new whole file. The benchmark of stop times drives the same run.

#include <QMainWindow>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/controller.h"
#include "app/single_instance.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox/backend/sandbox_guard_source.h"
#include "sandbox/sandbox_scene.h"
#include "tests/support/recording_dialogs.h"

namespace halvorn {

enum class Fault {
  focus_loss,
  game_closed,
  clipboard_busy,
  clipboard_empty,
  input_refused,
  input_partial,
  f2_during_verification,
  f2_twice,
  modal_box,
  no_op_clicks,
  late_copy,
  settings_read_only,
  second_instance,
  // At start only (not among the faults injected into a run): the run's program starts over a
  // settings file cut short.
  settings_unreadable_at_start,
};
// The faults injected at random into a run.
constexpr int FAULT_KINDS = 13;

const char* fault_name(Fault fault);

// From a fault (or the player's F2) to the stop it caused.
struct StopTime {
  double wall_ms = 0;
  double virtual_ms = 0;  // on the sandbox's clock
};

// The value at or below which that share of the sorted values lies (nearest rank); 0 for none.
double percentile(const std::vector<double>& sorted, double share);

struct Outcome {
  int faults = 0;
  std::vector<std::string> violations;
  std::vector<StopTime> stops;
};

class CampaignRun {
 public:
  CampaignRun(std::uint64_t seed, const std::filesystem::path& data);
  ~CampaignRun();
  CampaignRun(const CampaignRun&) = delete;
  CampaignRun& operator=(const CampaignRun&) = delete;

  // The whole run with one to three random faults, checked.
  Outcome run();

  // For the benchmark: the program started once, then runs started with F2 and stopped by a
  // fault that stops them (F2 during a verification, or F2 while the UI thread is held as by a
  // modal box); the stop's time, or nothing when the run did not start or stop.
  void start_program();
  std::optional<StopTime> start_and_stop(Fault fault);
  // Whether the folder refuses a new file (it does not for root, whatever its permissions).
  bool folder_refuses_new_files() const;

 private:
  using Clock = std::chrono::steady_clock;

  bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
  void pump_for(std::chrono::milliseconds duration);
  int random_between(int low, int high);
  int clicks() const;
  bool nothing_held() const;
  bool monitoring() const;
  void violation(Outcome& outcome, const std::string& what);

  void inject(Fault fault, Outcome& outcome);
  void start_second_instance(Outcome& outcome);
  void check_unreadable_file_kept(Outcome& outcome);
  void expect_stop(Clock::time_point since, double since_virtual, Outcome& outcome);
  void stop_as_the_player(Outcome& outcome);

  std::uint64_t seed_;
  std::mt19937_64 random_;
  std::filesystem::path folder_;
  std::shared_ptr<VirtualSandboxClock> clock_ = std::make_shared<VirtualSandboxClock>();
  SandboxScene scene_;
  std::unique_ptr<SandboxPlatformBackend> backend_;
  std::unique_ptr<SandboxHotkeyBoard> board_;
  RecordingDialogs dialogs_;
  QPointer<QMainWindow> root_;
  // Held as the program's start holds it: one Halvorn per folder.
  std::unique_ptr<SingleInstance> instance_;
  int show_requests_ = 0;  // a later start asked this one to show its window
  std::unique_ptr<Controller> app_;
  std::string faults_text_;
  std::string settings_at_fault_;  // the file when its folder began to refuse writes
  bool settings_faulted_ = false;
  std::string unreadable_settings_;  // what was planted under the settings file's name at start
  bool stop_runs_ready_ = false;  // start_and_stop has set its goal and currency
};

}  // namespace halvorn
