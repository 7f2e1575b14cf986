// From a fault that stops a run to the stop, in wall time, on the whole program (the real
// controller, input guard, clicker and UI tick) over the simulated desktop and game, as the
// fault campaign drives it: F2 pressed right after a click while its read is under way, and F2
// pressed while the UI thread is held as by a modal box. Each iteration is one run started with
// F2 and stopped by the fault; the counters give the median, the 99th percentile and the longest
// stop (target: p99 at most 20 ms).
#include <benchmark/benchmark.h>

#include "bench/qt_benchmark_main.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "tools/fault-campaign/campaign_run.h"

namespace {

using namespace halvorn;

void stop_times(benchmark::State& state, Fault fault) {
  CampaignRun program(static_cast<std::uint64_t>(state.range(0)), HALVORN_GAME_DATA_DIR);
  program.start_program();
  std::vector<double> wall;
  int missed = 0;
  for (auto _ : state) {
    std::optional<StopTime> stop = program.start_and_stop(fault);
    if (!stop) {
      // A run that stopped by itself before the fault (the read after a click saw no change,
      // as when the stack on the cursor runs out) has no fault-to-stop time.
      if (++missed > 10) {
        state.SkipWithError("runs did not start or stopped before the fault");
        return;
      }
      state.SetIterationTime(0);
      continue;
    }
    wall.push_back(stop->wall_ms);
    state.SetIterationTime(stop->wall_ms / 1000.0);
  }
  std::sort(wall.begin(), wall.end());
  state.counters["p50_ms"] = percentile(wall, 0.5);
  state.counters["p99_ms"] = percentile(wall, 0.99);
  state.counters["longest_ms"] = wall.empty() ? 0 : wall.back();
  state.counters["stops"] = static_cast<double>(wall.size());
  state.counters["missed"] = missed;
}

void BM_F2DuringVerification(benchmark::State& state) {
  stop_times(state, Fault::f2_during_verification);
}
void BM_F2UnderAModalBox(benchmark::State& state) { stop_times(state, Fault::modal_box); }

BENCHMARK(BM_F2DuringVerification)->Arg(1)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F2UnderAModalBox)->Arg(2)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

HALVORN_QT_BENCHMARK_MAIN()
