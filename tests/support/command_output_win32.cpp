#include <cstdio>

#include "support/command_output.h"

namespace halvorn::testing_support {

CommandOutput run_command(const std::string& command) {
  CommandOutput run;
  // Binary: the programs' output is compared byte for byte, without CR LF translation.
  FILE* pipe = _popen(command.c_str(), "rb");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  run.exit_code = _pclose(pipe);  // the program's exit code itself
  return run;
}

}  // namespace halvorn::testing_support
