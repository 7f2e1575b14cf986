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

#include "item_data/game_export.h"

namespace halvorn {

// One entry of the base item list with all its members, plus "metadata_id" (its member name).
using BaseItemRecord = nlohmann::ordered_json;

// Class tags by folded singular item class; unused tag slots are empty.
struct EquipmentClassTags {
  std::string_view item_class;
  std::array<std::string_view, 4> tag_slots;
};

inline constexpr std::array<EquipmentClassTags, 32> EQUIPMENT_CLASS_TAGS{{
    {"amulet", {"amulet"}},
    {"ring", {"ring"}},
    {"belt", {"belt"}},
    {"helmet", {"helmet", "armour"}},
    {"body armour", {"body_armour", "armour"}},
    {"gloves", {"gloves", "armour"}},
    {"boots", {"boots", "armour"}},
    {"shield", {"shield", "armour"}},
    {"buckler", {"buckler", "shield", "armour"}},
    {"focus", {"focus"}},
    {"wand", {"wand", "weapon", "one_hand_weapon"}},
    {"staff", {"staff", "weapon", "two_hand_weapon"}},
    {"warstaff", {"warstaff", "staff", "weapon", "two_hand_weapon"}},
    {"sceptre", {"sceptre", "weapon", "one_hand_weapon"}},
    {"bow", {"bow", "weapon", "two_hand_weapon"}},
    {"crossbow", {"crossbow", "weapon", "two_hand_weapon"}},
    {"quiver", {"quiver"}},
    {"jewel", {"jewel"}},
    {"one hand mace", {"mace", "weapon", "one_hand_weapon"}},
    {"two hand mace", {"mace", "weapon", "two_hand_weapon"}},
    {"one hand sword", {"sword", "weapon", "one_hand_weapon"}},
    {"two hand sword", {"sword", "weapon", "two_hand_weapon"}},
    {"one hand axe", {"axe", "weapon", "one_hand_weapon"}},
    {"two hand axe", {"axe", "weapon", "two_hand_weapon"}},
    {"spear", {"spear", "weapon", "two_hand_weapon"}},
    {"dagger", {"dagger", "weapon", "one_hand_weapon"}},
    {"claw", {"claw", "weapon", "one_hand_weapon"}},
    {"flail", {"flail", "weapon", "one_hand_weapon"}},
    {"talisman", {"talisman", "amulet"}},
    {"life flask", {"life_flask", "flask"}},
    {"mana flask", {"mana_flask", "flask"}},
    {"utility flask", {"utility_flask", "flask"}},
}};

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

// The class tags of an item class looked up through canonical_item_class, so "Rings" and "ring"
// both give {"ring"}; a class outside the table gives no tags.
std::vector<std::string> equipment_class_tags(std::string_view item_class);

struct BaseResolution {
  std::set<std::string> tags;              // always holds "default"
  const BaseItemRecord* record = nullptr;  // into the catalog; absent when no base was found
};

struct ItemRules {
  std::set<std::string> tags;
  const BaseItemRecord* record = nullptr;
  std::vector<std::string> implicit_ids;
  int max_prefix_modifiers = 3;
  int max_suffix_modifiers = 3;
};

class BaseItemCatalog {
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
  ItemRules item_rules(std::string_view base_type, std::string_view item_class) const;

 private:
  void build(const GameExport& data);

  std::vector<BaseItemRecord> records_;
  std::unordered_map<std::string, size_t> by_name_;
  size_t longest_name_bytes_ = 0;
  std::unordered_map<std::string, std::pair<int, int>> implicit_affix_deltas_;
};

}  // namespace halvorn
