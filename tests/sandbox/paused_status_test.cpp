// The run's status line on the simulated desktop: a clicking run pauses while the game is not
// in front (another window, or none), and the line says so until the game is back.

#include <gtest/gtest.h>

#include <memory>

#include "platform/platform.h"
#include "run/run_control.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox_test_support.h"
#include "targets/target_list.h"

namespace halvorn {
namespace {

TEST(PausedStatus, TheStatusLineSaysWhyAClickingRunIsPaused) {
  SANDBOX_REQUIRE_GAME_DATA();
  SandboxSceneOptions options;
  options.data_dir = sandbox_test::game_data_dir();
  SandboxScene scene = make_default_scene(options);
  SandboxPlatformBackend backend(*scene.desktop);
  ScopedPlatformBackend installed(backend);
  TargetList targets;
  RunControl run(targets.state_lock());
  run.monitoring.set();
  run.clicker_settings.enabled = true;

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* status;
  };
  const std::vector<Step> steps = {
      {"the game in front", [] {}, "MONITORING + CLICKING"},
      {"Halvorn in front", [&] { scene.desktop->bring_to_front(scene.halvorn_window); },
       PAUSED_STATUS},
      {"no window in front", [&] { scene.desktop->clear_foreground(); }, PAUSED_STATUS},
      {"the game back", [&] { scene.desktop->bring_to_front(scene.game_window); },
       "MONITORING + CLICKING"},
      {"timed clicking off, Halvorn in front",
       [&] {
         run.clicker_settings.enabled = false;
         scene.desktop->bring_to_front(scene.halvorn_window);
       },
       "MONITORING"},
      {"the run stopped", [&] { run.monitoring.clear(); }, "STOPPED"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    run.write_status_line();
    EXPECT_EQ(run.status_var.get(), step.status);
  }
}

}  // namespace
}  // namespace halvorn
