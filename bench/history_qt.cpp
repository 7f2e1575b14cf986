// The Statistics page's roll history with 100,000 records: reading the files and showing the
// table (target: 200 ms), and filtering the shown rows (target: 50 ms).
#include "qt_benchmark_main.h"

#include <QLineEdit>
#include <QTableView>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "common/dialogs.h"
#include "history/history_view.h"
#include "pages/statistics/history_box.h"

namespace {

using namespace halvorn;
namespace fs = std::filesystem;

class NoDialogs final : public Dialogs {
 public:
  void show_info(const std::string&, const std::string&) override {}
  void show_warning(const std::string&, const std::string&) override {}
  void show_error(const std::string&, const std::string&) override {}
};

// 100,000 records of one run each 50 rolls, over ten days' files, as a long season leaves them.
struct FixtureFolder {
  fs::path path;
  ~FixtureFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

const fs::path& history_folder() {
  static const FixtureFolder folder{[] {
    fs::path path = fs::temp_directory_path() / ("halvorn-bench-history-" + std::to_string(::getpid()));
    fs::create_directories(path);
    for (int day = 0; day < 10; ++day) {
      std::ofstream out(path / ("2026-12-" + std::to_string(10 + day) + ".jsonl"), std::ios::binary);
      for (int i = 0; i < 10000; ++i) {
        const int n = day * 10000 + i;
        RollRecord record{"2026-12-" + std::to_string(10 + day) + "T10:00:00.000Z",
                          "run-" + std::to_string(n / 50),
                          n % 3 ? "Rune Loop Prismatic Ring" : "Gloom Medallion Gold Amulet",
                          n % 3 ? "Prismatic Ring" : "Gold Amulet",
                          "Chaos Orb",
                          {{"+8(7-10)% to all Elemental Resistances", "implicit"},
                           {"+143(124-151) to Evasion Rating", "prefix"},
                           {"+12(9-12) to Strength", "suffix"},
                           {"+15(11-15)% to Cold Resistance", "suffix"}},
                          n % 97 == 0,
                          "3f2a9c0d1b7e4a55"};
        out << record_line(record) << '\n';
      }
    }
    return path;
  }()};
  return folder.path;
}

void OpenTheTableOf100000Records(benchmark::State& state) {
  const fs::path& folder = history_folder();
  NoDialogs dialogs;
  Observable<std::string> limit{"50"};
  for (auto _ : state) {
    HistoryBox box(nullptr, folder, dialogs, limit);
    box.reload();  // what showing the page does
    box.table()->resize(900, 400);
    benchmark::DoNotOptimize(box.table()->model()->rowCount());
  }
}
BENCHMARK(OpenTheTableOf100000Records)->Unit(benchmark::kMillisecond);

void FilterThe100000RecordsByItem(benchmark::State& state) {
  NoDialogs dialogs;
  Observable<std::string> limit{"50"};
  HistoryBox box(nullptr, history_folder(), dialogs, limit);
  box.reload();
  bool amulet = false;
  for (auto _ : state) {
    box.item_filter()->setText(amulet ? "amulet" : "prismatic");
    amulet = !amulet;
    benchmark::DoNotOptimize(box.table()->model()->rowCount());
  }
}
BENCHMARK(FilterThe100000RecordsByItem)->Unit(benchmark::kMillisecond);

}  // namespace

HALVORN_QT_BENCHMARK_MAIN()
