// The auto-craft loop and the input guard on the simulated desktop, with their real threads:
//   - click punctuality: how late a click is inserted after its scheduled moment (200 clicks);
//   - emergency stop: from the F2 hotkey message to the last release event (200 stops);
//   - idle cost: CPU used by the clicker and guard threads while no run is active.
// Each figure is reported as counters of one benchmark run; the targets are p99 under 15 ms,
// p99 under 20 ms and under 1% of one core.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "run/input_guard.h"
#include "platform/platform.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox/backend/sandbox_guard_source.h"
#include "run/random_clicker.h"
#include "sandbox/sandbox_scene.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// One desktop with the game in front, the two workers and the flags the controller would own.
struct Bench {
  Bench() {
    SandboxSceneOptions options;
    options.data_dir = HALVORN_GAME_DATA_DIR;
    options.chaos_orbs = 100000;
    scene = make_default_scene(options);
    backend = std::make_unique<SandboxPlatformBackend>(*scene.desktop);
    install_platform_backend(backend.get());
    board = std::make_unique<SandboxHotkeyBoard>(*scene.desktop);
    guard = std::make_unique<WindowsInputGuard>(monitoring, events, board->make_source());
    clicker = std::make_unique<RandomClicker>(
        monitoring, stop_event,
        [this] {
          std::lock_guard lock(mutex);
          return settings;
        },
        events);
    guard->start();
    clicker->start();
    while (!board->hotkey_registered(0, VK_F2_KEY)) std::this_thread::sleep_for(1ms);
  }
  ~Bench() {
    monitoring.clear();
    stop_event.set();
    guard->stop();
    clicker->join();
    clicker.reset();
    guard.reset();
    install_platform_backend(nullptr);
  }
  void change(const std::function<void(ClickerSettings&)>& edit) {
    std::lock_guard lock(mutex);
    edit(settings);
  }

  SandboxScene scene;
  std::unique_ptr<SandboxPlatformBackend> backend;
  std::unique_ptr<SandboxHotkeyBoard> board;
  Flag monitoring, stop_event;
  UiEventQueue events;
  std::mutex mutex;
  ClickerSettings settings;
  std::unique_ptr<WindowsInputGuard> guard;
  std::unique_ptr<RandomClicker> clicker;
};

// With verification off and equal delays, each click is scheduled right after the previous one
// returned, so (gap between two clicks) - delay bounds the lateness from above: it also holds
// the insertion of the previous click itself.
void BM_ClickPunctuality(benchmark::State& state) {
  constexpr int CLICKS = 200;
  constexpr double DELAY_MS = 100;
  for (auto _ : state) {
    Bench bench;
    bench.change([](ClickerSettings& s) {
      s.enabled = true;
      s.low = s.high = DELAY_MS / 1000;
      s.verify = false;
      s.hold_shift = true;
    });
    bench.monitoring.set();
    auto left_downs = [&] {
      std::vector<double> times;
      for (const auto& recorded : bench.scene.desktop->events()) {
        if (recorded.event.kind == InputEventKind::left_down) times.push_back(recorded.time_ms);
      }
      return times;
    };
    while (left_downs().size() < CLICKS + 1) std::this_thread::sleep_for(20ms);
    bench.monitoring.clear();
    std::vector<double> times = left_downs();
    std::vector<double> late;
    for (std::size_t i = 1; i <= CLICKS; ++i) late.push_back(times[i] - times[i - 1] - DELAY_MS);
    state.counters["clicks"] = CLICKS;
    state.counters["late_p50_ms"] = percentile(late, 0.50);
    state.counters["late_p99_ms"] = percentile(late, 0.99);
    state.counters["late_max_ms"] = percentile(late, 1.0);
  }
}
BENCHMARK(BM_ClickPunctuality)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// F2 while a run holds Shift: the hotkey message is posted by the simulated keyboard, the guard
// stops the run on its own thread and the five releases reach the desktop.
void BM_EmergencyStop(benchmark::State& state) {
  constexpr int STOPS = 200;
  for (auto _ : state) {
    Bench bench;  // timed clicking stays off: the clicker idles as in a monitoring-only run
    std::vector<double> stop_ms;
    for (int i = 0; i < STOPS; ++i) {
      send_key(VK_SHIFT_KEY);  // held, as during a run that holds Shift
      bench.scene.desktop->clear_events();
      bench.monitoring.set();
      double pressed = bench.scene.desktop->clock().now_ms();
      bench.board->press(VK_F2_KEY);
      std::vector<SandboxRecordedEvent> received;
      while ((received = bench.scene.desktop->events()).size() < 5) std::this_thread::yield();
      stop_ms.push_back(received.back().time_ms - pressed);
      while (bench.events.get_nowait()) {
      }
      std::this_thread::sleep_for(2ms);
    }
    state.counters["stops"] = STOPS;
    state.counters["stop_p50_ms"] = percentile(stop_ms, 0.50);
    state.counters["stop_p99_ms"] = percentile(stop_ms, 0.99);
    state.counters["stop_max_ms"] = percentile(stop_ms, 1.0);
  }
}
BENCHMARK(BM_EmergencyStop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

double process_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// No run: the clicker passes every 0.05 s and the guard waits in its message loop. The main
// thread only sleeps, so the process's CPU time is the two workers'.
void BM_IdleCost(benchmark::State& state) {
  constexpr auto WINDOW = 10s;
  for (auto _ : state) {
    Bench bench;
    bench.change([](ClickerSettings& s) { s.enabled = true; });  // enabled, but no run
    std::this_thread::sleep_for(500ms);
    double cpu_before = process_cpu_seconds();
    auto wall_before = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(WINDOW);
    double cpu = process_cpu_seconds() - cpu_before;
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
    state.counters["idle_cpu_percent_of_one_core"] = 100.0 * cpu / wall;
  }
}
BENCHMARK(BM_IdleCost)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace halvorn

BENCHMARK_MAIN();
