#pragma once
// The one call the controller makes from its window-building step: builds the whole window on
// `window` from the values and actions the controller filled, and returns the shell, which the
// window owns.

#include "shell/application_shell.h"
#include "shell/shell_values.h"

namespace halvorn {

inline ApplicationShell* build_application_ui(QWidget* window, ShellValues values) {
  auto* shell = new ApplicationShell(window, std::move(values));
  shell->build_application_ui();
  return shell;
}

}  // namespace halvorn
