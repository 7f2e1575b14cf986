// halvorn-sandbox: the same program on the simulated desktop, beside a window of the simulated
// game (practice mode); with --demo it plays a scripted run. Exit status 2 for options or a
// scene that cannot be used.
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform_backend.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox/backend/sandbox_guard_source.h"
#include "sandbox/demo/practice_options.h"
#include "sandbox/qt/practice_app.h"
#include "sandbox/sandbox_scene_file.h"

int main(int argc, char** argv) {
  using namespace halvorn;
  PracticeOptions options;
  try {
    options = parse_practice_options(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const PracticeOptionError& error) {
    std::cerr << "halvorn-sandbox: " << error.what() << "\n" << practice_usage();
    return 2;
  }
  SandboxSceneOptions scene_options;
  // The fast demo's desktop runs on a clock that passes its waits at once.
  if (options.fast) scene_options.clock = std::make_shared<VirtualSandboxClock>();
  SandboxScene scene;
  try {
    scene = load_scene_file(options.scene.value_or(default_scene_file()), scene_options);
  } catch (const SandboxSceneFileError& error) {
    std::cerr << error.what() << std::endl;
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "Halvorn practice mode could not build its scene: " << error.what() << std::endl;
    return 1;
  }
  SandboxPlatformBackend backend(*scene.desktop);
  ScopedPlatformBackend installed(backend);
  SandboxHotkeyBoard keyboard(*scene.desktop);
  return run_practice(scene, keyboard, options);
}
