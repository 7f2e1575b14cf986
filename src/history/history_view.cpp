#include "history/history_view.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "common/text.h"

namespace halvorn {

void HistoryView::load(const std::filesystem::path& folder) {
  std::vector<RollRecord> all;
  int damaged = 0;
  for (const auto& file : history_files(folder)) {
    HistoryFileContent content = read_history_file(file);
    damaged += static_cast<int>(content.damaged_lines.size());
    std::move(content.records.begin(), content.records.end(), std::back_inserter(all));
  }
  set_records(std::move(all));
  damaged_lines_ = damaged;
}

void HistoryView::set_records(std::vector<RollRecord> oldest_first) {
  std::reverse(oldest_first.begin(), oldest_first.end());
  records_ = std::move(oldest_first);
  folded_items_.clear();
  folded_items_.reserve(records_.size());
  // A season holds few items, each rolled many times: each is folded once.
  std::unordered_map<std::string, std::string> folded;
  for (const RollRecord& record : records_) {
    std::string key = record.item_name + "\n" + record.item_base;
    auto found = folded.find(key);
    if (found == folded.end()) found = folded.emplace(key, fold(key)).first;
    folded_items_.push_back(found->second);
  }
  damaged_lines_ = 0;
}

std::vector<std::string> HistoryView::runs() const {
  std::vector<std::string> runs;
  std::unordered_set<std::string> seen;
  for (const RollRecord& record : records_) {
    if (seen.insert(record.run).second) runs.push_back(record.run);
  }
  return runs;
}

std::vector<std::size_t> HistoryView::filter(const HistoryFilter& filter) const {
  const std::string item = fold(trim(filter.item));
  std::vector<std::size_t> rows;
  rows.reserve(records_.size());
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (!filter.run.empty() && records_[i].run != filter.run) continue;
    if (!item.empty() && folded_items_[i].find(item) == std::string::npos) continue;
    rows.push_back(i);
  }
  return rows;
}

namespace {

std::string csv_field(const std::string& text) {
  const bool formula =
      !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@');
  const bool quote = text.find_first_of(",\"\r\n") != std::string::npos;
  std::string out;
  out.reserve(text.size() + 4);
  if (quote) out += '"';
  if (formula) out += '\'';
  for (char c : text) {
    if (quote && c == '"') out += '"';
    out += c;
  }
  if (quote) out += '"';
  return out;
}

}  // namespace

std::string history_csv(const std::vector<RollRecord>& records, const std::vector<std::size_t>& rows) {
  std::string out = "time,run,item,base,currency,targets_met,modifiers\r\n";
  for (std::size_t row : rows) {
    const RollRecord& record = records.at(row);
    std::string modifiers;
    for (const RollModifier& modifier : record.modifiers) {
      if (!modifiers.empty()) modifiers += " | ";
      modifiers += modifier.text;
    }
    const std::string fields[] = {record.time,      record.run,      record.item_name,
                                  record.item_base, record.currency,
                                  record.targets_met ? "yes" : "no", modifiers};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
      if (i > 0) out += ',';
      out += csv_field(fields[i]);
    }
    out += "\r\n";
  }
  return out;
}

std::string history_json(const std::vector<RollRecord>& records,
                         const std::vector<std::size_t>& rows) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (std::size_t row : rows) out.push_back(nlohmann::ordered_json::parse(record_line(records.at(row))));
  return out.dump(2) + "\n";
}

}  // namespace halvorn
