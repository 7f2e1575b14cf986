#include "sandbox/qt/sandbox_environment.h"

namespace halvorn {

AppEnvironment sandbox_app_environment(AppPaths paths, Dialogs& dialogs,
                                       SandboxHotkeyBoard& keyboard) {
  AppEnvironment environment;
  environment.paths = std::move(paths);
  environment.dialogs = &dialogs;
  environment.exchange_endpoints = closed_exchange_endpoints();
  environment.make_guard_source = [&keyboard] { return keyboard.make_source(); };
  return environment;
}

}  // namespace halvorn
