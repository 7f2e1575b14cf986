#pragma once
// The two lists a smart batch works from: the queue of captured inventory cells and the map of
// captured currency cells. Both are kept in the JSON shape the settings file stores them in, so
// the file passes them through as written; entries an older or hand-edited file holds in
// another shape are read as far as they can be and never rewritten behind the player's back.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform_backend.h"
#include "settings/settings_file.h"

namespace halvorn {

// The names a currency cell can be captured under: the currencies except "Custom", then the
// bones kind by kind.
const std::vector<std::string>& smart_currency_names();

// One queued inventory cell as stored; members the stored entry lacks stay empty.
struct QueuedItemSlot {
  std::optional<ScreenPoint> position;  // absent when "x" or "y" is no whole number
  std::optional<std::string> summary;   // "{base type} · {item class}"
  std::optional<long long> item_level;
  std::string item_class = "Any item";  // the class the batch expects again
  std::string base_type;                // the base the batch expects again ("": any)

  static QueuedItemSlot from_json(const SettingsJson& entry);
  SettingsJson to_json() const;
  // The queue table's texts: the summary or "Captured item", the level or "?".
  std::string summary_text() const;
  std::string item_level_text() const;
};

std::vector<QueuedItemSlot> queued_slots(const SettingsJson& queue);

// The currency cell map, `smart_currency_positions`: name to [x, y]. The UI thread writes it
// (a capture), a running batch looks cells up; both go through one lock. Reads on the UI
// thread (the table, the settings save) need none, since only that thread writes.
class SmartCurrencyCells {
 public:
  explicit SmartCurrencyCells(SettingsJson& cells) : cells_(cells) {}
  SmartCurrencyCells(const SmartCurrencyCells&) = delete;
  SmartCurrencyCells& operator=(const SmartCurrencyCells&) = delete;

  // Stores or replaces the cell of `name`.
  void capture(const std::string& name, ScreenPoint position);
  // The cell of `name`; absent when it was never captured or is stored in another shape.
  std::optional<ScreenPoint> find(std::string_view name) const;
  // Of `names`, those without a usable cell, sorted.
  std::vector<std::string> missing(const std::vector<std::string>& names) const;
  // Every entry sorted by name, with its cell when it has a usable one. UI thread.
  std::vector<std::pair<std::string, std::optional<ScreenPoint>>> sorted_entries() const;

 private:
  SettingsJson& cells_;
  mutable std::mutex lock_;
};

}  // namespace halvorn
