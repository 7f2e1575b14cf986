#pragma once
// halvorn-inspect dispatches its first argument to a command registered by one of the
// cmd_*.cpp files, so each command lives in a file of its own.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvorn::inspect {

// Bad usage or an unreadable input: printed as one line on standard error.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Command {
  std::string name;
  std::string usage;
  // Receives the arguments after the command name; returns the exit code.
  std::function<int(const std::vector<std::string>&)> run;
};

std::vector<Command>& commands();

struct Register {
  explicit Register(Command command) { commands().push_back(std::move(command)); }
};

// Reads a whole file (or standard input for "-") as bytes; throws UsageError when unreadable.
std::string read_input(const std::string& path);
// Like read_input, and the bytes must be UTF-8.
std::string read_utf8_input(const std::string& path);

}  // namespace halvorn::inspect
