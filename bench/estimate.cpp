// Speed of the cost estimate on the real export: 10,000 simulated Chaos Orb crafts of a rare ring
// (a real copied item) to a two-target goal, on the worker threads the estimate uses.
#include <benchmark/benchmark.h>

#include <ctime>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "crafting_engine/crafting_rules.h"
#include "estimate/cost_estimate.h"
#include "item_data/game_export.h"

namespace {

using namespace halvorn;

const std::filesystem::path RARE_RING = std::filesystem::path(HALVORN_ITEM_SAMPLES_DIR) /
                                        "041-rare-rings-rune-loop-prismatic-ring-adv.txt";

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CraftTarget target(const char* text) {
  return CraftTarget(CraftTarget::Json{{"id", text}, {"text", text}, {"state", "Any"}});
}

void BM_TenThousandChaosCrafts(benchmark::State& state) {
  static const CraftingRules rules(load_game_export(HALVORN_GAME_DATA_DIR));
  EstimateRequest request;
  request.item_text = read_file(RARE_RING);
  request.currency = "Chaos Orb";
  request.targets = {target("+#% to Fire Resistance"), target("+# to maximum Life")};
  request.rule = "Any selected";
  request.runs = DEFAULT_ESTIMATE_RUNS;
  request.seed = 7;
  auto prepared = prepare_estimate(rules, request);
  if (auto* refusal = std::get_if<EstimateRefusal>(&prepared)) {
    state.SkipWithError(refusal->message.c_str());
    return;
  }
  const EstimatePlan& plan = std::get<EstimatePlan>(prepared);
  EstimateDistribution result;
  // The processor time of every thread of the estimate (what std::clock counts on Linux; on
  // Windows it counts wall time): on a busy machine the wall time says more about the other
  // programs than about the estimate.
  auto process_cpu_ms = [] { return 1e3 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
  double all_threads_ms = 0;
  for (auto _ : state) {
    EstimateControl control;
    const double before = process_cpu_ms();
    result = run_estimate(rules, plan, control);
    all_threads_ms += process_cpu_ms() - before;
    benchmark::DoNotOptimize(result.runs);
  }
  state.counters["cpu_all_threads_ms"] = all_threads_ms / static_cast<double>(state.iterations());
  state.counters["runs"] = result.runs;
  state.counters["mean_applications"] = result.mean.value_or(0);
}
BENCHMARK(BM_TenThousandChaosCrafts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->ReportAggregatesOnly(false);

}  // namespace

BENCHMARK_MAIN();
