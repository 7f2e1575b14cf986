#pragma once
// The controller's surroundings on the simulated desktop, as the end-to-end tests and the fault
// campaign build them: its files under the given paths, its boxes through `dialogs`, the
// hotkeys of the simulated keyboard, and the market on a closed loopback port, so the start-up
// refresh fails at once instead of going online.

#include "app/controller.h"
#include "sandbox/backend/sandbox_guard_source.h"

namespace halvorn {

// `dialogs` and `keyboard` outlive the controller built from it.
AppEnvironment sandbox_app_environment(AppPaths paths, Dialogs& dialogs,
                                       SandboxHotkeyBoard& keyboard);

}  // namespace halvorn
