#pragma once
// The history by run, for the Statistics page's charts: how many rolls each run verified, on
// which item and with which currency, and after how many of them its targets were first met.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "history/roll_record.h"

namespace halvorn {

struct RunSummary {
  std::string run;  // the run's label: when it began
  std::string item_name;
  std::string item_base;
  std::string currency;  // the currencies applied, in order of first use, joined by ", "
  std::string goal;      // craft_goal_key of the run's first roll; empty for older rolls
  int applications = 0;  // the rolls the run verified
  // The number of the first roll (1-based, oldest first) whose targets were met; none when the
  // run never met them.
  std::optional<int> hit_after;
};

// The applications until the first roll that met the targets, oldest first: 3 for
// {no, no, yes, yes}; none when no roll did.
std::optional<int> applications_until_hit(const std::vector<bool>& targets_met_oldest_first);

// One summary per run, newest run first, at most `most` of them. `newest_first` is the history
// as HistoryView holds it; a run's item and goal are those of its first roll.
std::vector<RunSummary> run_summaries(const std::vector<RollRecord>& newest_first,
                                      std::size_t most);

}  // namespace halvorn
