#include "targets/library_search.h"

#include <algorithm>
#include <utility>

#include "common/text.h"
#include "crafting/modifier_matching.h"

namespace halvorn {
namespace {

using Identity = std::pair<std::string, std::string>;

std::set<Identity> target_identities(const std::vector<CraftTarget>& targets) {
  std::set<Identity> out;
  for (const auto& target : targets) out.insert(target.identity());
  return out;
}

// The side rule of the matcher, on a record's generation.
std::string side_of(const std::string& generation) {
  return target_generation(CraftTarget(CraftTarget::Json{{"generation", generation}}));
}

bool shares_tag(const std::vector<std::string>& tags, const std::set<std::string>& item_tags) {
  return std::any_of(tags.begin(), tags.end(),
                     [&](const std::string& tag) { return item_tags.count(tag) > 0; });
}

// "body_armour two" -> "Body Armour Two"
std::string capitalise_words(std::string text) {
  bool start = true;
  for (char& ch : text) {
    if (ch == ' ') {
      start = true;
      continue;
    }
    if (start && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (!start && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    start = false;
  }
  return text;
}

std::string underscores_as_spaces(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

}  // namespace

int library_row_level(const ModifierRecord& record, const ItemSnapshot* captured) {
  bool any = false;
  int highest = 0;
  for (const auto& variant : record.details.variants) {
    if (captured && (variant.required_level > captured->item_level ||
                     !shares_tag(variant.spawn_tags, captured->tags)))
      continue;
    highest = any ? std::max(highest, variant.required_level) : variant.required_level;
    any = true;
  }
  return any ? highest : record.details.required_level;
}

std::string library_count_line(size_t rows, size_t records_loaded) {
  std::string line = with_thousands(static_cast<long long>(rows)) + " results";
  if (rows == LIBRARY_SEARCH_LIMIT) line += " (first 500 shown)";
  return line + " \u00b7 " + with_thousands(static_cast<long long>(records_loaded)) +
         " records loaded";
}

LibraryView search_catalog(const ModifierCatalog& catalog, std::string_view search_text,
                           std::string_view library_filter, const ItemSnapshot* captured,
                           const std::set<std::string>& present_modifier_groups,
                           const std::vector<CraftTarget>& selected_targets) {
  auto found = captured ? catalog.search(search_text, LIBRARY_SEARCH_LIMIT, &captured->tags,
                                         captured->item_level)
                        : catalog.search(search_text, LIBRARY_SEARCH_LIMIT);
  std::set<Identity> targets = target_identities(selected_targets);

  bool unique = false;
  bool prefix_open = true;
  bool suffix_open = true;
  if (captured) {
    std::string rarity = fold(captured->rarity);
    unique = rarity == "unique";
    size_t limit = rarity == "magic" ? 1 : 3;
    prefix_open = captured->prefixes().size() < limit;
    suffix_open = captured->suffixes().size() < limit;
  }

  LibraryView view;
  if (!unique) {
    for (const ModifierRecord* record : found) {
      const auto& details = record->details;
      if (std::any_of(details.groups.begin(), details.groups.end(),
                      [&](const std::string& g) { return present_modifier_groups.count(g) > 0; }))
        continue;
      if (details.generation == "prefix" && !prefix_open) continue;
      if (details.generation == "suffix" && !suffix_open) continue;
      bool selected = targets.count(Identity(record->id, record->text)) > 0;
      std::string side = side_of(details.generation);
      if (library_filter == "Selected" && !selected) continue;
      if ((library_filter == "Prefix" || library_filter == "Suffix") && side != library_filter)
        continue;
      view.catalog_results.push_back(record);
      view.rows.push_back(LibraryRow{std::move(side), library_row_level(*record, captured),
                                     record->source, record->text, selected});
    }
  }
  view.count_line = library_count_line(view.rows.size(), catalog.size());
  return view;
}

std::string catalog_details_text(const ModifierRecord& record) {
  const auto& details = record.details;
  std::string generation = details.generation.empty() ? "modifier" : details.generation;
  std::string domain = details.domain.empty() ? "item" : details.domain;
  std::vector<std::string> lines;
  lines.push_back(record.text);
  lines.emplace_back();
  lines.push_back("Type: " + capitalise_words(generation) +
                  " \u00b7 Source: " + capitalise_words(underscores_as_spaces(domain)) +
                  " \u00b7 Database: " + record.source);
  std::string availability =
      "Availability: item level " + std::to_string(details.required_level) + "+";
  if (!details.variants.empty())
    availability += " \u00b7 " + std::to_string(details.variants.size()) +
                    " database tiers up to level " + std::to_string(details.max_required_level);
  lines.push_back(std::move(availability));
  std::vector<std::string> tags;
  for (const auto& tag : details.spawn_tags) {
    if (tag == "default") continue;
    if (tags.size() == 12) break;
    tags.push_back(underscores_as_spaces(tag));
  }
  lines.push_back(tags.empty() ? "Compatible with the current general item filter."
                               : "Compatible item tags: " + join(tags, ", ") + ".");
  lines.emplace_back();
  std::string last;
  if (contains(record.text, "#"))
    last =
        "The # symbol accepts any numeric roll. Set a minimum or maximum when adding the "
        "target to restrict it. ";
  last +=
      "Double-click this row or choose Add Target, then select the required modifier "
      "state and value range.";
  lines.push_back(std::move(last));
  return join(lines, "\n");
}

}  // namespace halvorn
