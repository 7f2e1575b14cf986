// halvorn-fault-campaign: seeded crafting runs of the whole program on the simulated desktop and
// game (the real controller, input guard and clicker), each with faults injected at random
// moments, and after every run the checks that matter when currency has value: no click after
// a stop, none into another window, no key or button left down, a status line that says why the
// run stopped, and a settings file that is the old or the new whole file.
//
//   halvorn-fault-campaign [--runs N] [--seed S] [--stop-times FILE] [--verbose]
//
// Run i uses seed S + i. Prints one line per violation (with the run's seed, so it can be
// replayed alone: --runs 1 --seed that), the times from the faults that stop a run to the stop,
// and, last, "runs N, faults F, violations V"; exits 1 when V > 0. --stop-times writes each of
// those times ("wall-ms virtual-ms", a line each) for a campaign split over several processes.

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sandbox/sandbox_scene.h"
#include "tools/fault-campaign/campaign_run.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

int run_campaign(int runs, std::uint64_t seed, bool verbose, const std::string& stop_times) {
  const fs::path data = default_sandbox_data_dir();
  if (!fs::exists(data / "repoe_mods.min.json")) {
    std::fprintf(stderr, "halvorn-fault-campaign: no game data in %s\n", data.c_str());
    return 2;
  }
  std::ofstream times;
  if (!stop_times.empty()) {
    times.open(stop_times, std::ios::trunc);
    if (!times) {
      std::fprintf(stderr, "halvorn-fault-campaign: cannot write %s\n", stop_times.c_str());
      return 2;
    }
  }
  int faults = 0;
  int violations = 0;
  std::vector<double> wall;
  double longest_virtual = 0;
  for (int i = 0; i < runs; ++i) {
    Outcome outcome = CampaignRun(seed + static_cast<std::uint64_t>(i), data).run();
    faults += outcome.faults;
    violations += static_cast<int>(outcome.violations.size());
    for (const StopTime& stop : outcome.stops) {
      wall.push_back(stop.wall_ms);
      longest_virtual = std::max(longest_virtual, stop.virtual_ms);
      if (times) times << stop.wall_ms << ' ' << stop.virtual_ms << '\n';
    }
    for (const auto& line : outcome.violations) std::printf("violation: %s\n", line.c_str());
    if (verbose) std::printf("run %d: %d faults\n", i + 1, outcome.faults);
    std::fflush(stdout);
  }
  std::sort(wall.begin(), wall.end());
  std::printf(
      "fault to stop: %zu stops, p50 %.1f ms, p99 %.1f ms, longest %.1f ms wall; longest %.1f ms "
      "on the sandbox clock\n",
      wall.size(), percentile(wall, 0.5), percentile(wall, 0.99), wall.empty() ? 0 : wall.back(),
      longest_virtual);
  std::printf("runs %d, faults %d, violations %d\n", runs, faults, violations);
  return violations > 0 ? 1 : 0;
}

}  // namespace
}  // namespace halvorn

int main(int argc, char** argv) {
  int runs = 20;
  std::uint64_t seed = 1;
  bool verbose = false;
  std::string stop_times;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--stop-times" && i + 1 < argc) {
      stop_times = argv[++i];
    } else if (arg == "--verbose") {
      verbose = true;
    } else {
      std::fprintf(stderr, "usage: halvorn-fault-campaign [--runs N] [--seed S] [--stop-times FILE] [--verbose]\n");
      return 2;
    }
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return halvorn::run_campaign(runs, seed, verbose, stop_times);
}
