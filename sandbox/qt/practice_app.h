#pragma once
// The practice mode: Halvorn's own window and controller beside the simulated game's window
// on the simulated desktop, and, with --demo, the scripted demo.

#include "sandbox/backend/sandbox_guard_source.h"
#include "sandbox/demo/practice_options.h"
#include "sandbox/sandbox_scene.h"

namespace halvorn {

// Runs until Halvorn's window closes (or the demo ends); returns the exit status.
int run_practice(SandboxScene& scene, SandboxHotkeyBoard& keyboard, const PracticeOptions& options);

}  // namespace halvorn
