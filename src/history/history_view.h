#pragma once
// The roll history as the Statistics page shows it: every record of the history files, newest
// first, filtered by run and by item, and the shown rows written out as CSV or JSON.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "history/roll_record.h"

namespace halvorn {

struct HistoryFilter {
  std::string run;   // one run's label; empty for every run
  std::string item;  // a part of the item's name or base, in any case; empty for every item
};

class HistoryView {
 public:
  // Reads every history file of `folder` (the files side by side, one reader per core);
  // damaged lines are skipped and counted.
  void load(const std::filesystem::path& folder);
  // The records in file order (oldest first), as load would have read them.
  void set_records(std::vector<RollRecord> oldest_first);

  // Newest first.
  const std::vector<RollRecord>& records() const { return records_; }
  // The runs, newest first, each once.
  std::vector<std::string> runs() const;
  // The positions in records() of those the filter keeps, in order.
  std::vector<std::size_t> filter(const HistoryFilter& filter) const;
  int damaged_lines() const { return damaged_lines_; }

 private:
  void fold_items();

  std::vector<RollRecord> records_;
  std::vector<std::string> folded_items_;   // each item's name and base once, folded for the filter
  std::vector<std::uint32_t> item_of_record_;  // the position in folded_items_ of each record's item
  int damaged_lines_ = 0;
};

// The rows as CSV: a header line, then one line per row (modifiers joined by " | "). A field
// that a spreadsheet would run as a formula (one that starts with =, +, - or @) is written with
// a leading apostrophe, so opening the file never runs anything.
std::string history_csv(const std::vector<RollRecord>& records, const std::vector<std::size_t>& rows);
// The rows as a JSON array of the records, as the history files hold them.
std::string history_json(const std::vector<RollRecord>& records,
                         const std::vector<std::size_t>& rows);

}  // namespace halvorn
