// halvorn-inspect settings FILE: the text the program would write after loading FILE, or the
// message of the start-up error such a file causes (exit status 2).
#include <iostream>

#include "settings/settings_file.h"
#include "command.h"

namespace halvorn::inspect {
namespace {

int run_settings(const std::vector<std::string>& args) {
  if (args.size() != 1) throw UsageError("usage: settings FILE");
  // Loaded as the program loads it: a missing or broken file gives every default.
  SettingsJson stored = load_settings_file(args[0]);
  try {
    // Exactly the file's bytes: no line break after the closing brace.
    std::cout << settings_text(read_settings(stored));
  } catch (const SettingsError& error) {
    std::cerr << "halvorn-inspect settings: " << error.what() << "\n";
    return 2;
  }
  return 0;
}

const Register registration{{"settings", "settings FILE", run_settings}};

}  // namespace
}  // namespace halvorn::inspect
