// The smart batch's own cost between two currency applications on the simulated desktop: one
// application (pointer moves, the two clicks, the read back) plus the goal test on the text it
// returns, on the simulated clock's virtual time, so the fixed waits of an application cost
// nothing and what is measured is the batch's work and the platform layer's (the simulated
// game's answers included, which only makes the figure larger). Reported as counters of one
// run over 2,000 applications; the target is p99 at most 2 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/platform.h"
#include "crafting/modifier_matching.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox/sandbox_scene.h"
#include "smart_batch/smart_batch_worker.h"

namespace halvorn {
namespace {

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

void BM_SmartBatchApplicationOverhead(benchmark::State& state) {
  const auto rules = load_sandbox_rules(HALVORN_GAME_DATA_DIR);
  if (!rules->loaded()) {
    state.SkipWithError("the game-data export is missing");
    return;
  }
  auto game = std::make_unique<SandboxGame>(rules, 5);
  add_standard_layout(*game, 1000000);
  game->item_cells()[inventory_index(0, 0)].item = make_sandbox_item(
      *rules, game->rng(), "Sapphire Ring", 82, "Rare",
      {"FireResist3", "ColdResist3", "LightningResist3"});
  const ScreenPoint item = inventory_cell_area(0, 0).center();
  SettingsJson cells_json = SettingsJson::object();
  const SandboxRect chaos = game->currency_cells()[*game->currency_cell_named("Chaos Orb")].area;
  cells_json["Chaos Orb"] = SettingsJson::array({chaos.center().x, chaos.center().y});
  SandboxDesktop desktop(std::make_shared<VirtualSandboxClock>());
  desktop.attach_game(std::move(game));
  SandboxPlatformBackend backend(desktop);
  ScopedPlatformBackend installed(backend);

  Flag monitoring(true);
  Flag active(true);
  UiEventQueue events;
  SmartCurrencyCells cells(cells_json);
  const SmartBatchContext context{monitoring, active, events, cells, nullptr};
  CraftTarget life;
  life.set_id("life");
  life.set_text("# to maximum Life");
  life.set_min_value(100000);  // never met: every application is followed by another
  const std::vector<CraftTarget> targets{life};

  std::vector<double> samples;
  for (auto _ : state) {
    samples.clear();
    for (int i = 0; i < 2000; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const std::optional<std::string> text = apply_smart_currency(context, "Chaos Orb", item);
      benchmark::DoNotOptimize(find_craft_goal_match(*text, targets, "Any selected", 1, "All"));
      samples.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      events.drain(16);
      desktop.clear_events();
    }
  }
  state.counters["p50_ms"] = percentile(samples, 0.50);
  state.counters["p99_ms"] = percentile(samples, 0.99);
  state.counters["max_ms"] = percentile(samples, 1.0);
}
BENCHMARK(BM_SmartBatchApplicationOverhead)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvorn

BENCHMARK_MAIN();
