#include "targets/item_capture_view.h"

#include <vector>

#include "common/text.h"
#include "crafting/craft_vocabulary.h"
#include "crafting/modifier_pattern.h"
#include "item_data/base_item_catalog.h"

namespace halvorn {
namespace {

// Group detection asks for every eligible record; the limit sits above any library size.
constexpr size_t DETECTION_LIMIT = 10000;

std::string joined_texts(const std::vector<ItemModifier>& modifiers, std::string_view separator) {
  std::vector<std::string> texts;
  texts.reserve(modifiers.size());
  for (const auto& modifier : modifiers) texts.push_back(modifier.text);
  return join(texts, separator);
}

}  // namespace

std::set<std::string> detect_present_groups(const ModifierCatalog& catalog,
                                             const ItemSnapshot& snapshot) {
  std::set<std::string> groups;
  if (snapshot.modifiers.empty()) return groups;
  std::vector<bool> eligible(catalog.size(), false);
  for (const ModifierRecord* record :
       catalog.search("", DETECTION_LIMIT, &snapshot.tags, snapshot.item_level))
    eligible[*catalog.index_of(*record)] = true;
  for (const ItemModifier& modifier : snapshot.modifiers) {
    for (const ModifierRecord* record :
         catalog.records_matching(compact_for_matching(modifier.text))) {
      if (!eligible[*catalog.index_of(*record)]) continue;
      groups.insert(record->details.groups.begin(), record->details.groups.end());
    }
  }
  return groups;
}

std::string captured_item_line(const ItemSnapshot& snapshot) { return snapshot.summary(); }

std::string item_detail_line(const ItemSnapshot& snapshot) {
  auto implicit_modifiers = snapshot.implicits();
  std::string implicits;
  if (!implicit_modifiers.empty())
    implicits = joined_texts(implicit_modifiers, "; ");
  else if (!snapshot.implicit_ids.empty())
    implicits = std::to_string(snapshot.implicit_ids.size()) + " base implicit record(s)";
  else
    implicits = "None detected";

  std::vector<std::string> tags;
  for (const auto& tag : snapshot.tags)  // a std::set: already sorted
    if (tag != "default") tags.push_back(tag);
  auto fractured_modifiers = snapshot.fractured_modifiers();

  const std::string dot = " \u00b7 ";
  return "Base: " + snapshot.base_type + dot + "Rarity: " + snapshot.rarity + dot +
         "Explicit slots: " + std::to_string(snapshot.explicit_modifiers().size()) + "/" +
         std::to_string(snapshot.max_explicit_modifiers) + " used, " +
         std::to_string(snapshot.open_explicit_slots()) + " open" + dot +
         "Prefixes: " + std::to_string(snapshot.prefixes().size()) + "/" +
         std::to_string(snapshot.max_prefix_modifiers) + dot +
         "Suffixes: " + std::to_string(snapshot.suffixes().size()) + "/" +
         std::to_string(snapshot.max_suffix_modifiers) + dot + "Implicits: " + implicits + dot +
         "Tags: " + (tags.empty() ? std::string("general") : join(tags, ", ")) + dot +
         "Fractured modifier: " +
         (fractured_modifiers.empty() ? std::string("None detected")
                                      : joined_texts(fractured_modifiers, ", "));
}

std::optional<std::string> item_class_for_selector(const ItemSnapshot& snapshot) {
  auto entry = item_base_for_class(snapshot.item_class);
  if (!entry) return std::nullopt;
  return std::string(*entry);
}

ManualItemClassChoice choose_manual_item_class(std::string_view item_class,
                                                 const BaseItemCatalog* bases) {
  ManualItemClassChoice choice;
  if (item_class == "Custom base" || item_class == "Any item") {
    choice.captured_item_line = NO_ITEM_CAPTURED_LINE;
    choice.item_detail_line =
        "General library mode. Capture an item for exact base, item-level and fractured "
        "filtering.";
    return choice;
  }
  ItemSnapshot snapshot;
  snapshot.raw_text.clear();
  snapshot.item_class = std::string(item_class);
  snapshot.rarity = "Unknown";
  snapshot.name = "Manual " + snapshot.item_class + " filter";
  snapshot.base_type = "Any base";
  snapshot.item_level = 100;
  if (bases) {
    snapshot.tags = bases->resolve("", item_class).tags;
  } else {
    for (auto& tag : equipment_class_tags(item_class)) snapshot.tags.insert(std::move(tag));
    snapshot.tags.insert("default");
  }
  choice.captured_item_line =
      "Manual filter \u00b7 " + snapshot.item_class + " \u00b7 ilvl up to 100";
  choice.item_detail_line =
      "Class-level filtering is active. Capture the real item for exact base tags and item "
      "level.";
  choice.picture_caption = "CAPTURE\nAN ITEM";
  choice.captured_snapshot = std::move(snapshot);
  return choice;
}

}  // namespace halvorn
