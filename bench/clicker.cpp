// The auto-craft loop and the input guard on the simulated desktop, with their real threads:
//   - click punctuality: how late a click is inserted after its scheduled moment (200 clicks);
//   - the same with a read after every click, with the roll history written and without it
//     (100 clicks each): the history must not make a click later;
//   - emergency stop: from the F2 hotkey message to the last release event (200 stops);
//   - idle cost: CPU used by the clicker and guard threads while no run is active.
// Each figure is reported as counters of one benchmark run; the targets are p99 under 15 ms,
// p99 under 20 ms and under 1% of one core.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "history/roll_history.h"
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
  explicit Bench(RollSink roll_sink = {}) {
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
    if (roll_sink) clicker->set_roll_sink(std::move(roll_sink));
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

// With a read after every click the next click is scheduled once the read is judged and its
// roll handed over, so the lateness is measured from the hand-over to the click: it holds the
// hand-over itself (queueing the roll for the history's writer) and the wait's own lateness.
// Argument 1 hands the rolls on to a roll history writing into a temporary folder; argument 0
// only notes the moment.
void BM_ClickPunctualityWithReads(benchmark::State& state) {
  constexpr std::size_t CLICKS = 100;
  constexpr double DELAY_MS = 100;
  const bool history_on = state.range(0) == 1;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("halvorn-bench-clicker-history-" + std::to_string(::getpid()));
  for (auto _ : state) {
    std::unique_ptr<RollHistory> history;
    if (history_on) {
      RollHistory::Options options;
      options.folder = folder;
      history = std::make_unique<RollHistory>(std::move(options));
    }
    RollSink history_sink = history ? history->sink() : RollSink{};
    std::mutex handed_mutex;
    std::vector<double> handed_ms;  // when each roll was handed over, on the desktop's clock
    SandboxScene* scene = nullptr;
    Bench bench([&](VerifiedRoll roll) {
      if (history_sink) history_sink(std::move(roll));
      std::lock_guard lock(handed_mutex);
      handed_ms.push_back(scene->desktop->clock().now_ms());
    });
    scene = &bench.scene;
    bench.change([](ClickerSettings& s) {
      s.enabled = true;
      s.low = s.high = DELAY_MS / 1000;
      s.verify = true;
      s.hold_shift = true;
      CraftTarget never_met;
      never_met.set_id("life");
      never_met.set_text("# to maximum Life");
      never_met.set_state("Any");
      never_met.set_min_value(100000);
      s.targets = {never_met};
      s.currency = "Chaos Orb";
    });
    bench.monitoring.set();
    auto lateness = [&] {
      std::vector<double> downs;
      for (const auto& recorded : bench.scene.desktop->events()) {
        if (recorded.event.kind == InputEventKind::left_down) downs.push_back(recorded.time_ms);
      }
      std::lock_guard lock(handed_mutex);
      std::vector<double> late;
      // Roll i is the read after click i; click i + 1 follows its hand-over.
      for (std::size_t i = 0; i < handed_ms.size() && i + 1 < downs.size(); ++i) {
        late.push_back(downs[i + 1] - handed_ms[i] - DELAY_MS);
      }
      return late;
    };
    std::vector<double> late;
    while ((late = lateness()).size() < CLICKS) std::this_thread::sleep_for(20ms);
    bench.monitoring.clear();
    state.counters["clicks"] = static_cast<double>(late.size());
    state.counters["late_p50_ms"] = percentile(late, 0.50);
    state.counters["late_p99_ms"] = percentile(late, 0.99);
    state.counters["late_max_ms"] = percentile(late, 1.0);
    if (history && history->wait_until_written(5s)) {
      std::size_t written = 0;
      for (const auto& file : history_files(folder)) written += read_history_file(file).records.size();
      state.counters["rolls_written"] = static_cast<double>(written);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_ClickPunctualityWithReads)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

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
