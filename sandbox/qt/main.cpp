// halvorn-sandbox: the same program on the simulated desktop, starting from the default scene
// (the game in front, a rare item hovered, a stack of Chaos Orbs on the cursor).
#include <exception>
#include <iostream>

#include "app/platform/platform_backend.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox/backend/sandbox_guard_source.h"
#include "app/qt/app_entry.h"
#include "sandbox/sandbox_scene.h"

int main() {
  using namespace halvorn;
  SandboxScene scene;
  try {
    scene = make_default_scene();
  } catch (const std::exception& error) {
    std::cerr << "Halvorn practice mode could not build its scene: " << error.what() << std::endl;
    return 1;
  }
  SandboxPlatformBackend backend(*scene.desktop);
  ScopedPlatformBackend installed(backend);
  SandboxHotkeyBoard keyboard(*scene.desktop);

  EntryOptions options;
  options.make_guard_source = [&keyboard] { return keyboard.make_source(); };
  return run_application(options);
}
