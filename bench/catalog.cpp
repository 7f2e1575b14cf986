// Speed of the modifier library on the real export: building both catalogs, the library
// search, and a whole capture's library work. Memory of the built catalogs is printed before
// the benchmarks run.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "crafting/item_parser.h"
#include "item_data/base_item_catalog.h"
#include "item_data/game_export.h"
#include "item_data/modifier_catalog.h"
#include "targets/item_capture_view.h"
#include "targets/library_search.h"

namespace {

using namespace halvorn;

const std::filesystem::path DATA_DIR = HALVORN_GAME_DATA_DIR;
const std::filesystem::path RARE_RING = std::filesystem::path(HALVORN_ITEM_SAMPLES_DIR) /
                                        "040-rare-rings-miracle-grip-amethyst-ring-adv.txt";

struct Catalogs {
  BaseItemCatalog bases;
  ModifierCatalog modifiers;
};

std::unique_ptr<Catalogs> build_catalogs() {
  auto decoded = load_game_export(DATA_DIR);
  return std::make_unique<Catalogs>(Catalogs{BaseItemCatalog(*decoded), ModifierCatalog(*decoded)});
}

const Catalogs& shared_catalogs() {
  static std::unique_ptr<Catalogs> catalogs = build_catalogs();
  return *catalogs;
}

// One read into a buffer of the file's size.
std::string read_file(const std::filesystem::path& path) {
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  if (error || !in) return {};
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

bool have_data(benchmark::State& state) {
  if (std::filesystem::exists(DATA_DIR / "repoe_mods.min.json") &&
      std::filesystem::exists(RARE_RING))
    return true;
  state.SkipWithError("no game-data export or item samples");
  return false;
}

void BM_DecodeExportAndBuildCatalogs(benchmark::State& state) {
  if (!have_data(state)) return;
  for (auto _ : state) {
    auto catalogs = build_catalogs();
    benchmark::DoNotOptimize(catalogs->modifiers.size());
  }
}
BENCHMARK(BM_DecodeExportAndBuildCatalogs)->Unit(benchmark::kMillisecond);

void BM_DecodeExportOnly(benchmark::State& state) {
  if (!have_data(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(load_game_export(DATA_DIR));
}
BENCHMARK(BM_DecodeExportOnly)->Unit(benchmark::kMillisecond);

// The two halves of the decoding, from texts already read, to show where its time goes.
void BM_DecodeModifierExportText(benchmark::State& state) {
  if (!have_data(state)) return;
  std::string text = read_file(DATA_DIR / "repoe_mods.min.json");
  for (auto _ : state) benchmark::DoNotOptimize(decode_game_export(text, ""));
}
BENCHMARK(BM_DecodeModifierExportText)->Unit(benchmark::kMillisecond);

// The same decoding with the freed heap handed back to the system before each run, so every
// page it writes is fresh, as in the first decoding after start-up.
void BM_DecodeModifierExportTextIntoFreshMemory(benchmark::State& state) {
  if (!have_data(state)) return;
  std::string text = read_file(DATA_DIR / "repoe_mods.min.json");
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(decode_game_export(text, ""));
  }
}
BENCHMARK(BM_DecodeModifierExportTextIntoFreshMemory)->Unit(benchmark::kMillisecond);

void BM_DecodeBaseListText(benchmark::State& state) {
  if (!have_data(state)) return;
  std::string text = read_file(DATA_DIR / "base_items.min.json");
  for (auto _ : state) benchmark::DoNotOptimize(decode_game_export("", text));
}
BENCHMARK(BM_DecodeBaseListText)->Unit(benchmark::kMillisecond);

// The whole start-up work with the files read in one sized read each, as a comparison for
// the stream-based reading of load_game_export.
void BM_SizedReadsDecodeAndBuildCatalogs(benchmark::State& state) {
  if (!have_data(state)) return;
  for (auto _ : state) {
    auto decoded = decode_game_export(read_file(DATA_DIR / "repoe_mods.min.json"),
                                      read_file(DATA_DIR / "base_items.min.json"));
    Catalogs catalogs{BaseItemCatalog(*decoded), ModifierCatalog(*decoded)};
    benchmark::DoNotOptimize(catalogs.modifiers.size());
  }
}
BENCHMARK(BM_SizedReadsDecodeAndBuildCatalogs)->Unit(benchmark::kMillisecond);

void BM_ReadExportFilesOnly(benchmark::State& state) {
  if (!have_data(state)) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(read_file(DATA_DIR / "repoe_mods.min.json").size());
    benchmark::DoNotOptimize(read_file(DATA_DIR / "base_items.min.json").size());
  }
}
BENCHMARK(BM_ReadExportFilesOnly)->Unit(benchmark::kMillisecond);

void BM_BuildModifierCatalogOnly(benchmark::State& state) {
  if (!have_data(state)) return;
  auto decoded = load_game_export(DATA_DIR);
  for (auto _ : state) benchmark::DoNotOptimize(ModifierCatalog(*decoded).size());
}
BENCHMARK(BM_BuildModifierCatalogOnly)->Unit(benchmark::kMillisecond);

void BM_BuildBaseCatalogOnly(benchmark::State& state) {
  if (!have_data(state)) return;
  auto decoded = load_game_export(DATA_DIR);
  for (auto _ : state) benchmark::DoNotOptimize(BaseItemCatalog(*decoded).records().size());
}
BENCHMARK(BM_BuildBaseCatalogOnly)->Unit(benchmark::kMillisecond);

void BM_SearchSpellSkillsNoItem(benchmark::State& state) {
  if (!have_data(state)) return;
  const auto& catalog = shared_catalogs().modifiers;
  for (auto _ : state) benchmark::DoNotOptimize(catalog.search("spell skills").size());
}
BENCHMARK(BM_SearchSpellSkillsNoItem)->Unit(benchmark::kMicrosecond);

void BM_SearchSpellSkillsWithItem(benchmark::State& state) {
  if (!have_data(state)) return;
  const auto& catalogs = shared_catalogs();
  ItemSnapshot ring = parse_item_text(read_file(RARE_RING), &catalogs.bases);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        catalogs.modifiers.search("spell skills", 500, &ring.tags, ring.item_level).size());
}
BENCHMARK(BM_SearchSpellSkillsWithItem)->Unit(benchmark::kMicrosecond);

// Group detection over every eligible record and every modifier, then the filtered search,
// as a capture runs them (the item text is parsed once, outside the loop).
void BM_CaptureLibraryWork(benchmark::State& state) {
  if (!have_data(state)) return;
  const auto& catalogs = shared_catalogs();
  ItemSnapshot ring = parse_item_text(read_file(RARE_RING), &catalogs.bases);
  benchmark::DoNotOptimize(detect_present_groups(catalogs.modifiers, ring));  // compiles once
  size_t groups = 0;
  for (auto _ : state) {
    auto present = detect_present_groups(catalogs.modifiers, ring);
    auto view = search_catalog(catalogs.modifiers, "spell skills", "All", &ring, present, {});
    groups = present.size();
    benchmark::DoNotOptimize(view.rows.size());
  }
  state.counters["present_groups"] = static_cast<double>(groups);
}
BENCHMARK(BM_CaptureLibraryWork)->Unit(benchmark::kMicrosecond);

// The first capture after start-up also compiles the record patterns.
void BM_FirstCaptureIncludingPatternCompile(benchmark::State& state) {
  if (!have_data(state)) return;
  auto decoded = load_game_export(DATA_DIR);
  BaseItemCatalog bases(*decoded);
  ItemSnapshot ring = parse_item_text(read_file(RARE_RING), &bases);
  for (auto _ : state) {
    state.PauseTiming();
    auto catalog = std::make_unique<ModifierCatalog>(*decoded);
    state.ResumeTiming();
    benchmark::DoNotOptimize(detect_present_groups(*catalog, ring).size());
    state.PauseTiming();
    catalog.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstCaptureIncludingPatternCompile)->Unit(benchmark::kMillisecond);

long resident_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

size_t heap_bytes() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Heap and resident memory held by the two catalogs once the decoding is dropped, and with the
// record patterns compiled by a capture.
void report_catalog_memory() {
  if (!std::filesystem::exists(DATA_DIR / "repoe_mods.min.json")) return;
  malloc_trim(0);
  long rss_before = resident_kib();
  size_t heap_before = heap_bytes();
  auto wall_start = std::chrono::steady_clock::now();
  std::clock_t cpu_start = std::clock();
  auto catalogs = build_catalogs();
  double cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  double wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start)
          .count();
  // The start-up case: one decoding and build in a fresh process, every page touched first.
  std::printf("first decode and build in this process: %.1f ms wall, %.1f ms CPU\n", wall_ms,
              cpu_ms);
  malloc_trim(0);
  size_t heap_built = heap_bytes();
  long rss_built = resident_kib();
  ItemSnapshot ring = parse_item_text(read_file(RARE_RING), &catalogs->bases);
  detect_present_groups(catalogs->modifiers, ring);
  malloc_trim(0);
  std::printf(
      "catalog memory: %zu records; heap %.1f MB (%.1f MB with compiled patterns); resident "
      "growth %.1f MB (%.1f MB with compiled patterns)\n",
      catalogs->modifiers.size(), (heap_built - heap_before) / 1e6,
      (heap_bytes() - heap_before) / 1e6, (rss_built - rss_before) / 1024.0,
      (resident_kib() - rss_before) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  report_catalog_memory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
