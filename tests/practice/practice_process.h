#pragma once
// Runs halvorn-sandbox from a test on a virtual X display of its own (Xvfb on a free display
// number), and drives that display with xdotool, as a player's hand would.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace halvorn::testing {

// Whether a program is on the PATH.
bool program_available(const std::string& name);

// The halvorn-sandbox beside the test program's build.
std::filesystem::path sandbox_program();

// A process whose standard output and error go to files, so a test can read them while it runs.
class Process {
 public:
  Process(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
          const std::filesystem::path& folder);
  ~Process();  // ends the process if it still runs
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Waits for the end, at most `timeout`; the exit status, or nothing when it still runs.
  std::optional<int> wait(std::chrono::milliseconds timeout);
  void terminate();
  std::string out() const;
  std::string err() const;
  // Waits until the output has a line containing `text`; false after the time-out.
  bool wait_for_output(const std::string& text, std::chrono::milliseconds timeout) const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::filesystem::path out_file_;
  std::filesystem::path err_file_;
};

// Xvfb on the first free display number from 90 on, ended with the object.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::filesystem::path& folder);
  ~VirtualDisplay();
  bool started() const { return started_; }
  const std::string& name() const { return name_; }  // ":93"
  // The environment of a program on this display.
  std::vector<std::string> environment() const;

 private:
  std::optional<Process> server_;
  std::string name_;
  bool started_ = false;
};

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;  // shown with a failed status: a sanitizer's report lands there
};
// Runs a command (no shell) on the display and collects its output.
CommandResult run_on_display(const VirtualDisplay& display,
                             const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder);

// The last non-empty line of a text.
std::string last_line(const std::string& text);
// The lines of a text that contain `text`.
std::vector<std::string> lines_with(const std::string& all, const std::string& text);

}  // namespace halvorn::testing
