#include "history/history_view.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "common/processors.h"
#include "common/text.h"

namespace halvorn {

void HistoryView::load(const std::filesystem::path& folder) {
  const std::vector<std::filesystem::path> files = history_files(folder);
  // The day files are read side by side, one reader per core.
  std::vector<HistoryFileContent> contents(files.size());
  std::atomic<std::size_t> next_file{0};
  auto read_files = [&] {
    for (std::size_t i; (i = next_file++) < files.size();) contents[i] = read_history_file(files[i]);
  };
  const std::size_t readers =
      std::min<std::size_t>(files.size(), static_cast<std::size_t>(usable_processor_count()));
  std::vector<std::future<void>> helpers;
  for (std::size_t i = 1; i < readers; ++i) helpers.push_back(std::async(std::launch::async, read_files));
  read_files();
  for (auto& helper : helpers) helper.get();

  std::size_t total = 0;
  int damaged = 0;
  for (const HistoryFileContent& content : contents) {
    total += content.records.size();
    damaged += static_cast<int>(content.damaged_lines.size());
  }
  records_.clear();
  records_.reserve(total);
  for (auto file = contents.rbegin(); file != contents.rend(); ++file) {
    std::move(file->records.rbegin(), file->records.rend(), std::back_inserter(records_));
  }
  fold_items();
  damaged_lines_ = damaged;
}

void HistoryView::set_records(std::vector<RollRecord> oldest_first) {
  std::reverse(oldest_first.begin(), oldest_first.end());
  records_ = std::move(oldest_first);
  fold_items();
  damaged_lines_ = 0;
}

void HistoryView::fold_items() {
  folded_items_.clear();
  item_of_record_.clear();
  item_of_record_.reserve(records_.size());
  // A season holds few items, each rolled many times: each is folded once.
  std::unordered_map<std::string, std::uint32_t> known;
  std::string key;
  for (const RollRecord& record : records_) {
    key.assign(record.item_name).append("\n").append(record.item_base);
    auto found = known.find(key);
    if (found == known.end()) {
      found = known.emplace(key, static_cast<std::uint32_t>(folded_items_.size())).first;
      folded_items_.push_back(fold(key));
    }
    item_of_record_.push_back(found->second);
  }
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
  std::vector<char> item_kept(folded_items_.size(), 1);
  if (!item.empty()) {
    for (std::size_t i = 0; i < folded_items_.size(); ++i) {
      item_kept[i] = folded_items_[i].find(item) != std::string::npos;
    }
  }
  std::vector<std::size_t> rows;
  rows.reserve(records_.size());
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (!filter.run.empty() && records_[i].run != filter.run) continue;
    if (!item_kept[item_of_record_[i]]) continue;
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
