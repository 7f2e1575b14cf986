#pragma once
// The scripted demo of the practice mode: with no hand on the mouse it hovers the item,
// presses F7, adds the target from the library with its limits and state, picks up the
// currency, presses F2 over the item and waits for the stop, printing each step and, last, the
// status line. With a screenshot folder it saves both windows at the capture, mid-run and at
// the stop.

#include <QMainWindow>
#include <QWidget>
#include <functional>
#include <iosfwd>
#include <string>

#include "sandbox/backend/sandbox_guard_source.h"
#include "sandbox/demo/practice_options.h"
#include "sandbox/sandbox_scene.h"

namespace halvorn {

class Controller;

// Exit statuses of the demo.
inline constexpr int DEMO_TARGET_FOUND = 0;
inline constexpr int DEMO_STOPPED_OTHERWISE = 1;
inline constexpr int DEMO_BAD_OPTIONS = 2;

inline constexpr const char* TARGET_FOUND_PREFIX = "STOPPED \u00b7 TARGET FOUND: ";

class PracticeDemo {
 public:
  PracticeDemo(Controller& app, SandboxScene& scene, SandboxHotkeyBoard& keyboard,
               QWidget& game_window, QMainWindow& main_window, const PracticeOptions& options,
               std::ostream& out, std::ostream& err);

  // Runs the script on the UI thread (pumping its events) and returns the exit status.
  int run();

 private:
  bool pump_until(const std::function<bool()>& condition, double timeout_seconds);
  void pause(double seconds);
  void move_pointer_to(ScreenPoint target);
  void bring_game_to_front();
  void screenshot(const std::string& name);
  void step(const std::string& text);
  int bad_option(const std::string& text);

  Controller& app_;
  SandboxScene& scene_;
  SandboxHotkeyBoard& keyboard_;
  QWidget& game_window_;
  QMainWindow& main_window_;
  PracticeOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  int step_number_ = 0;
};

}  // namespace halvorn
