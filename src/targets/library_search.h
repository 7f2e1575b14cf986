#pragma once
// The library browser's table: the records of a search narrowed to what can still roll on the
// captured item, one row per record, and the count line under the table. Plain values, so the
// Craft Studio page only copies them into its widgets.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "crafting/craft_target.h"
#include "crafting/item_snapshot.h"
#include "item_data/modifier_catalog.h"

namespace halvorn {

inline constexpr size_t LIBRARY_SEARCH_LIMIT = 500;
inline constexpr const char* DEFAULT_LIBRARY_SEARCH = "spell skills";
// The library filter selector, in order.
inline constexpr const char* LIBRARY_FILTERS[] = {"All", "Prefix", "Suffix", "Selected"};

struct LibraryRow {
  std::string affix;  // "Prefix", "Suffix" or "Any"
  int ilvl = 0;
  std::string source;
  std::string text;
  bool selected = false;  // the record is already a target (the row's "selected" tag)
};

struct LibraryView {
  std::vector<const ModifierRecord*> catalog_results;  // row n shows element n
  std::vector<LibraryRow> rows;
  std::string count_line;  // "{n} results[ (first 500 shown)] · {m} records loaded"
};

// What the library table shows for the search text and filter, with `captured` (absent: no
// item captured) and the groups it already carries.
LibraryView search_catalog(const ModifierCatalog& catalog, std::string_view search_text,
                           std::string_view library_filter, const ItemSnapshot* captured,
                           const std::set<std::string>& present_modifier_groups,
                           const std::vector<CraftTarget>& selected_targets);

// The ilvl column: the highest required level among the tiers available on the item (every
// tier without an item), or the record's lowest level when none is.
int library_row_level(const ModifierRecord& record, const ItemSnapshot* captured);

// "{n} results{more} · {m} records loaded" with comma thousands separators; {more} is
// " (first 500 shown)" exactly when n is the search limit.
std::string library_count_line(size_t rows, size_t records_loaded);

// The explanation shown for a highlighted library row, lines separated by line feeds.
std::string catalog_details_text(const ModifierRecord& record);

}  // namespace halvorn
