#include "history/roll_record.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#if defined(HALVORN_HAVE_SIMDJSON)
#include <simdjson.h>
#endif

#include "common/player_file.h"

namespace halvorn {

namespace fs = std::filesystem;
using RecordJson = nlohmann::ordered_json;

std::string record_line(const RollRecord& record) {
  RecordJson modifiers = RecordJson::array();
  for (const RollModifier& modifier : record.modifiers) {
    modifiers.push_back({{"text", modifier.text}, {"generation", modifier.generation}});
  }
  RecordJson line = {{"time", record.time},
                     {"run", record.run},
                     {"item", {{"name", record.item_name}, {"base", record.item_base}}},
                     {"currency", record.currency},
                     {"modifiers", std::move(modifiers)},
                     {"targets_met", record.targets_met}};
  if (!record.goal.empty()) line["goal"] = record.goal;
  // Text that is not UTF-8 is written with replacement characters rather than refused.
  return line.dump(-1, ' ', false, RecordJson::error_handler_t::replace);
}

#if defined(HALVORN_HAVE_SIMDJSON)

// A season's history is read whole when the Statistics page opens: simdjson reads a line in a
// fraction of the time a full JSON library takes.
std::optional<RollRecord> read_record_line(std::string_view line) {
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element document;
  if (parser.parse(line.data(), line.size(), true).get(document)) return std::nullopt;
  simdjson::dom::object json;
  simdjson::dom::object item;
  simdjson::dom::array modifiers;
  std::string_view time, run, currency, name, base;
  bool met = false;
  if (document.get_object().get(json) || json["time"].get_string().get(time) ||
      json["run"].get_string().get(run) || json["currency"].get_string().get(currency) ||
      json["item"].get_object().get(item) || item["name"].get_string().get(name) ||
      item["base"].get_string().get(base) || json["modifiers"].get_array().get(modifiers) ||
      json["targets_met"].get_bool().get(met)) {
    return std::nullopt;
  }
  RollRecord record{std::string(time), std::string(run),      std::string(name),
                    std::string(base), std::string(currency), {},
                    met,               {}};
  // Rolls written before runs named their goal have none.
  std::string_view goal;
  if (!json["goal"].get_string().get(goal)) record.goal = std::string(goal);
  record.modifiers.reserve(modifiers.size());
  for (simdjson::dom::element modifier : modifiers) {
    std::string_view text, generation;
    if (modifier["text"].get_string().get(text) ||
        modifier["generation"].get_string().get(generation)) {
      return std::nullopt;
    }
    record.modifiers.push_back({std::string(text), std::string(generation)});
  }
  return record;
}

#else

std::optional<RollRecord> read_record_line(std::string_view line) {
  const RecordJson json = RecordJson::parse(line.begin(), line.end(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  auto text = [&](const RecordJson& object, const char* key) -> const std::string* {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get_ptr<const std::string*>()
                                                       : nullptr;
  };
  const auto item = json.find("item");
  const auto modifiers = json.find("modifiers");
  const auto met = json.find("targets_met");
  if (item == json.end() || !item->is_object() || modifiers == json.end() ||
      !modifiers->is_array() || met == json.end() || !met->is_boolean()) {
    return std::nullopt;
  }
  const std::string* time = text(json, "time");
  const std::string* run = text(json, "run");
  const std::string* currency = text(json, "currency");
  const std::string* name = text(*item, "name");
  const std::string* base = text(*item, "base");
  if (!time || !run || !currency || !name || !base) return std::nullopt;
  RollRecord record{*time, *run, *name, *base, *currency, {}, met->get<bool>(), {}};
  // Rolls written before runs named their goal have none.
  if (const std::string* goal = text(json, "goal")) record.goal = *goal;
  for (const RecordJson& modifier : *modifiers) {
    if (!modifier.is_object()) return std::nullopt;
    const std::string* modifier_text = text(modifier, "text");
    const std::string* generation = text(modifier, "generation");
    if (!modifier_text || !generation) return std::nullopt;
    record.modifiers.push_back({*modifier_text, *generation});
  }
  return record;
}

#endif

HistoryFileContent read_history_file(const fs::path& file) {
  HistoryFileContent content;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    content.error = "it cannot be opened";
    return content;
  }
  // Read in one piece: a season's files are read whole each time the Statistics page opens.
  std::string bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), size);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  content.records.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  int number = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    ++number;
    std::string_view line(bytes.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) {
      if (auto record = read_record_line(line)) {
        content.records.push_back(std::move(*record));
      } else {
        content.damaged_lines.push_back(number);
      }
    }
    start = end + 1;
  }
  return content;
}

std::string history_file_name(std::chrono::system_clock::time_point when) {
  const LocalMinute day = local_minute(when);
  char name[32];
  std::snprintf(name, sizeof name, "%04d-%02d-%02d.jsonl", day.year, day.month, day.day);
  return name;
}

std::vector<fs::path> history_files(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    // Only names of our own form: "YYYY-MM-DD.jsonl".
    const bool ours = name.size() == 16 && name.ends_with(".jsonl") && name[4] == '-' &&
                      name[7] == '-' &&
                      std::all_of(name.begin(), name.begin() + 10, [](char c) {
                        return c == '-' || (c >= '0' && c <= '9');
                      });
    if (ours && entry.is_regular_file(ignored)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace halvorn
