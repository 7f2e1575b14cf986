#include "history/run_summary.h"

#include <algorithm>
#include <unordered_map>

namespace halvorn {

std::optional<int> applications_until_hit(const std::vector<bool>& targets_met_oldest_first) {
  const auto hit = std::find(targets_met_oldest_first.begin(), targets_met_oldest_first.end(), true);
  if (hit == targets_met_oldest_first.end()) return std::nullopt;
  return static_cast<int>(hit - targets_met_oldest_first.begin()) + 1;
}

std::vector<RunSummary> run_summaries(const std::vector<RollRecord>& newest_first,
                                      std::size_t most) {
  // Runs in the order their newest roll comes, which is newest run first.
  std::vector<RunSummary> runs;
  std::vector<std::vector<bool>> met;  // per run, newest roll first
  std::unordered_map<std::string, std::size_t> index;
  for (const RollRecord& record : newest_first) {
    auto found = index.find(record.run);
    if (found == index.end()) {
      if (runs.size() == most) continue;  // an older run than the ones shown
      found = index.emplace(record.run, runs.size()).first;
      runs.push_back({record.run, {}, {}, {}, {}, 0, std::nullopt});
      met.emplace_back();
    }
    RunSummary& run = runs[found->second];
    ++run.applications;
    // Walking back in time, the last roll seen is the run's first.
    run.item_name = record.item_name;
    run.item_base = record.item_base;
    run.goal = record.goal;
    met[found->second].push_back(record.targets_met);
  }
  // The currencies in order of first use need the rolls oldest first.
  std::vector<std::vector<std::string>> currencies(runs.size());
  for (auto record = newest_first.rbegin(); record != newest_first.rend(); ++record) {
    auto found = index.find(record->run);
    if (found == index.end()) continue;
    auto& used = currencies[found->second];
    if (std::find(used.begin(), used.end(), record->currency) == used.end()) {
      used.push_back(record->currency);
    }
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    for (const std::string& currency : currencies[i]) {
      if (!runs[i].currency.empty()) runs[i].currency += ", ";
      runs[i].currency += currency;
    }
    std::reverse(met[i].begin(), met[i].end());
    runs[i].hit_after = applications_until_hit(met[i]);
  }
  return runs;
}

}  // namespace halvorn
