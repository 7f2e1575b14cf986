#pragma once
// The base item catalog: which spawn tags an item carries and how many prefixes and suffixes it
// can hold. Built once from the base item list and the stats of the modifier export, immutable
// afterwards, so any thread may read it.

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "crafting/base_lookup.h"
#include "crafting/equipment_class_tags.h"
#include "item_data/game_export.h"

namespace halvorn {

// Capacities of bases whose limits no implicit modifier of the export describes (keys are
// folded base type names).
struct BaseAffixLimitFallback {
  std::string_view base_type;
  int prefixes;
  int suffixes;
};
inline constexpr std::array<BaseAffixLimitFallback, 1> BASE_AFFIX_LIMIT_FALLBACKS{{
    {"absent amulet", 2, 2},
}};

struct BaseResolution {
  std::set<std::string> tags;              // always holds "default"
  const BaseItemRecord* record = nullptr;  // into the catalog; absent when no base was found
};

// The base lookup the item text parser consults (BaseLookup), over the shipped data.
class BaseItemCatalog : public BaseLookup {
 public:
  // An empty catalog: answers from the class tag table alone.
  BaseItemCatalog() = default;
  // From the base item list at `base_items_path`; the modifier export is "repoe_mods.min.json"
  // in the same folder. Never fails: unreadable files give empty tables.
  explicit BaseItemCatalog(const std::filesystem::path& base_items_path);
  // From an export already decoded (the one decoding the modifier catalog shares).
  explicit BaseItemCatalog(const GameExport& data);

  // Every entry of the base list, in file order.
  const std::vector<BaseItemRecord>& records() const { return records_; }
  // Trimmed, folded name -> index into records(); the later of two equal names wins.
  const std::unordered_map<std::string, size_t>& by_name() const { return by_name_; }
  // Modifier id -> (prefix delta, suffix delta) for modifiers that change the capacities.
  const std::unordered_map<std::string, std::pair<int, int>>& implicit_affix_deltas() const {
    return implicit_affix_deltas_;
  }

  // The record for a base type: the indexed name equal to the trimmed, folded base type, or else
  // the longest indexed name contained in it without cutting a word ("glowing sapphire ring of
  // the whale" -> "sapphire ring", "advanced silk robe" -> "silk robe"; the earliest record in
  // file order on a tie). Words are runs of Unicode letters and digits (with "_" and combining
  // marks), so a symbol right after a name ends it. An empty base type finds nothing.
  const BaseItemRecord* find_base(std::string_view base_type) const;

  // Tags of the record, plus the class tags of the item class, plus "default".
  BaseResolution resolve(std::string_view base_type, std::string_view item_class) const;

  // Tags, record, implicit ids and the two capacities (3 and 3 changed by the implicits' deltas,
  // or the fallback table when no implicit changes them; never below 0).
  ItemRules item_rules(std::string_view base_type, std::string_view item_class) const override;

 private:
  void build(const GameExport& data);

  std::vector<BaseItemRecord> records_;
  std::unordered_map<std::string, size_t> by_name_;
  size_t longest_name_bytes_ = 0;
  std::unordered_map<std::string, std::pair<int, int>> implicit_affix_deltas_;
};

}  // namespace halvorn
