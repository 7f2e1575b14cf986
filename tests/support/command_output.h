#pragma once
// Runs a shell command from a test and collects its standard output and exit code.

#include <string>

namespace halvorn::testing_support {

struct CommandOutput {
  int exit_code = -1;
  std::string out;
};

CommandOutput run_command(const std::string& command);

}  // namespace halvorn::testing_support
