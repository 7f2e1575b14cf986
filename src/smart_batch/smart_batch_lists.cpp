#include "smart_batch/smart_batch_lists.h"

#include <algorithm>
#include <limits>

#include "crafting/craft_vocabulary.h"
#include "crafting/desecration_bone.h"

namespace halvorn {

namespace {

std::optional<int> coordinate(const SettingsJson& value) {
  const std::optional<long long> number = settings_whole_number(value);
  if (!number || *number < std::numeric_limits<int>::min() ||
      *number > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*number);
}

std::optional<ScreenPoint> cell_of(const SettingsJson& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  const auto x = coordinate(value[0]);
  const auto y = coordinate(value[1]);
  if (!x || !y) return std::nullopt;
  return ScreenPoint{*x, *y};
}

std::optional<std::string> text_member(const SettingsJson& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

const std::vector<std::string>& smart_currency_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> result;
    for (std::string_view currency : CURRENCIES) {
      if (currency != "Custom") result.emplace_back(currency);
    }
    result.insert(result.end(), bone_names_by_kind().begin(), bone_names_by_kind().end());
    return result;
  }();
  return names;
}

QueuedItemSlot QueuedItemSlot::from_json(const SettingsJson& entry) {
  QueuedItemSlot slot;
  if (!entry.is_object()) return slot;
  const auto x = entry.find("x");
  const auto y = entry.find("y");
  if (x != entry.end() && y != entry.end()) {
    const auto column = coordinate(*x);
    const auto row = coordinate(*y);
    if (column && row) slot.position = ScreenPoint{*column, *row};
  }
  slot.summary = text_member(entry, "summary");
  if (const auto level = entry.find("item_level"); level != entry.end()) {
    slot.item_level = settings_whole_number(*level);
  }
  if (auto item_class = text_member(entry, "item_class")) slot.item_class = std::move(*item_class);
  if (auto base = text_member(entry, "base_type")) slot.base_type = std::move(*base);
  return slot;
}

SettingsJson QueuedItemSlot::to_json() const {
  SettingsJson entry = SettingsJson::object();
  entry["x"] = position ? position->x : 0;
  entry["y"] = position ? position->y : 0;
  entry["summary"] = summary.value_or("");
  entry["item_level"] = item_level.value_or(0);
  entry["item_class"] = item_class;
  entry["base_type"] = base_type;
  return entry;
}

std::string QueuedItemSlot::summary_text() const {
  return summary && !summary->empty() ? *summary : "Captured item";
}

std::string QueuedItemSlot::item_level_text() const {
  return item_level ? std::to_string(*item_level) : "?";
}

std::vector<QueuedItemSlot> queued_slots(const SettingsJson& queue) {
  std::vector<QueuedItemSlot> slots;
  if (!queue.is_array()) return slots;
  for (const SettingsJson& entry : queue) slots.push_back(QueuedItemSlot::from_json(entry));
  return slots;
}

void SmartCurrencyCells::capture(const std::string& name, ScreenPoint position) {
  std::lock_guard hold(lock_);
  if (!cells_.is_object()) cells_ = SettingsJson::object();
  cells_[name] = SettingsJson::array({position.x, position.y});
}

std::optional<ScreenPoint> SmartCurrencyCells::find(std::string_view name) const {
  std::lock_guard hold(lock_);
  if (!cells_.is_object()) return std::nullopt;
  const auto found = cells_.find(std::string(name));
  if (found == cells_.end()) return std::nullopt;
  return cell_of(*found);
}

std::vector<std::string> SmartCurrencyCells::missing(const std::vector<std::string>& names) const {
  std::vector<std::string> result;
  for (const std::string& name : names) {
    if (!find(name)) result.push_back(name);
  }
  std::sort(result.begin(), result.end());
  return result;
}

std::vector<std::pair<std::string, std::optional<ScreenPoint>>> SmartCurrencyCells::sorted_entries()
    const {
  std::vector<std::pair<std::string, std::optional<ScreenPoint>>> entries;
  if (cells_.is_object()) {
    for (const auto& [name, value] : cells_.items()) entries.emplace_back(name, cell_of(value));
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

}  // namespace halvorn
