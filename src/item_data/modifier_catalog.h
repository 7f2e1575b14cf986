#pragma once
// The modifier library: the export's modifier tiers grouped into one record per tier template,
// searchable by words and narrowed to what can roll on an item's tags and item level.
// Immutable after construction.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "item_data/game_export.h"

namespace halvorn {

class ModifierPatternSet;

// One export tier of a record.
struct ModifierVariant {
  std::string id;
  std::string name;
  std::string text;  // this tier's cleaned text, its own ranges kept ("+(10-19) to maximum Life")
  int required_level = 0;
  std::vector<ExportStat> stats;
  std::vector<std::string> spawn_tags;  // sorted tags of weight above 0 (repeats stay)
};

struct ModifierDetails {
  std::string domain;                     // "item", "crafted" or "desecrated"
  std::string generation;                 // "prefix", "suffix", "corrupted" or "instilled"
  std::vector<std::string> groups;        // sorted
  std::vector<ModifierVariant> variants;  // by required level, equal levels in file order
  int required_level = 0;                 // lowest of the variants
  int max_required_level = 0;             // highest of the variants
  int tier_count = 0;
  std::vector<std::string> spawn_tags;  // sorted union of the variants' tags
};

struct ModifierRecord {
  std::string source = "RePoE2";
  std::string category;  // "Item / Prefix", "Desecrated / Suffix", ...
  std::string id;        // the first tier's id, in file order
  std::string text;      // the first tier's template: ranges replaced by "#"
  ModifierDetails details;
};

// An item's spawn tags as the parser gives them; absent or empty means no item filter.
using ItemTagSet = std::set<std::string>;

class ModifierCatalog {
 public:
  static constexpr int DEFAULT_SEARCH_LIMIT = 500;

  ModifierCatalog();  // an empty library
  // Builds the library from the shared decoding of the export. Never throws.
  explicit ModifierCatalog(const GameExport& game_export);
  // Decodes `data_dir`/repoe_mods.min.json itself (tools and tests that need only the library).
  static ModifierCatalog from_data_dir(const std::filesystem::path& data_dir);

  ModifierCatalog(ModifierCatalog&&) noexcept;
  ModifierCatalog& operator=(ModifierCatalog&&) noexcept;
  ~ModifierCatalog();

  const std::vector<ModifierRecord>& records() const { return records_; }
  size_t size() const { return records_.size(); }

  // Matching records in library order, at most `limit` of them. Every word of the query must
  // occur, caselessly, in "{text} {id} {category}".
  std::vector<const ModifierRecord*> search(std::string_view query,
                                            size_t limit = DEFAULT_SEARCH_LIMIT,
                                            const ItemTagSet* item_tags = nullptr,
                                            int item_level = 0) const;

  // Whether a record can roll on an item with these tags and item level (0: no level limit).
  bool eligible(const ModifierRecord& record, const ItemTagSet* item_tags, int item_level) const;

  // Library records whose pattern (no value capture) is found in `compact_text`, in library
  // order. The patterns are compiled once per catalog, on first use; safe from any thread.
  std::vector<const ModifierRecord*> records_matching(std::string_view compact_text) const;

  // Position of a record of this library in `records()`, or absent for a foreign record.
  std::optional<size_t> index_of(const ModifierRecord& record) const;

 private:
  void build_search_index();
  // A mask of the item's known tags over this library's tag numbering.
  std::vector<uint64_t> item_mask(const ItemTagSet& item_tags) const;
  bool eligible_at(size_t index, const std::vector<uint64_t>& mask, int item_level) const;
  const ModifierPatternSet& patterns() const;

  std::vector<ModifierRecord> records_;
  std::vector<std::string> haystacks_;  // folded "{text} {id} {category}" per record
  // Per record, its variants' (required level, first mask word) pairs, in variant order.
  std::vector<std::vector<std::pair<int, uint32_t>>> variant_masks_;
  std::vector<uint64_t> mask_words_;  // words_per_mask_ words per variant
  size_t words_per_mask_ = 0;
  std::unordered_map<std::string, uint32_t> tag_numbers_;
  struct LazyPatterns;
  std::unique_ptr<LazyPatterns> patterns_;
};

// Text with every parenthesised numeric range ("(10-19)", "(10.5 - 20)") replaced by "#".
std::string modifier_tier_template(std::string_view cleaned_text);

}  // namespace halvorn
