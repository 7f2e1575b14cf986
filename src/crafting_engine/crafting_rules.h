#pragma once
// The game's crafting rules over the real modifier export, shared by the simulated game and the
// cost estimator (kept in one place so both apply the same rules): which tiers can roll on an
// item (the weight of the first spawn tag the item carries, required level against item level,
// one modifier per group, prefix and suffix capacity), rolled values within the tier's ranges,
// and what each currency does to an item or why the item refuses it.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "crafting_engine/craft_item.h"
#include "crafting_engine/modifier_weights.h"
#include "item_data/game_export.h"

namespace halvorn {

using CraftRng = std::mt19937_64;

// What one application did. A refused currency leaves the item exactly as it was.
struct CurrencyOutcome {
  bool applied = false;
  std::string reason;  // why it was refused; empty when applied
};

// What a currency does, read once from its name.
enum class CurrencyAction {
  UNKNOWN,  // a name the game does not know
  TRANSMUTE,
  AUGMENT,
  REGAL,
  EXALT,
  CHAOS,
  ANNUL,
  DIVINE,
  FRACTURE,
  VAAL,
  BONE,
};

// How a currency name reads to the game.
struct CurrencyKind {
  CurrencyAction action = CurrencyAction::UNKNOWN;
  int minimum_modifier_level = 0;  // Greater and Perfect forms, Ancient bones
  std::string bone_kind;           // one of BONE_KINDS
  int maximum_item_level = 0;      // Gnawed bones: the item level they still work on; 0 none
};
CurrencyKind currency_kind(std::string_view currency);

// Every currency and bone name the simulated game accepts, in a stable order.
const std::vector<std::string>& game_currency_names();

class CraftingRules {
 public:
  // With `weights`, the modifiers it names roll with its weights instead of the export's.
  explicit CraftingRules(std::shared_ptr<const GameExport> data,
                         std::shared_ptr<const ModifierWeights> weights = nullptr);

  bool loaded() const { return data_ && data_->modifiers_loaded && data_->bases_loaded; }
  const GameExport& data() const { return *data_; }
  // Whether every spawn weight of the export is 0 or 1, as in the shipped data: it then tells
  // only where a modifier can roll, and every modifier that can is as likely as any other.
  bool flat_spawn_weights() const { return flat_spawn_weights_; }
  // The weights file the rules roll with; null with the export's weights alone.
  const ModifierWeights* weights() const { return weights_.get(); }

  // The base of that name (any letter case); nothing when the list has none.
  std::optional<CraftBase> base_named(std::string_view name) const;
  // A stand-in base for an item the list does not know: tags from its class alone.
  CraftBase unlisted_base(std::string_view name, std::string_view class_id) const;
  const ExportModifier* modifier(std::string_view id) const;

  // A fresh normal item of the base with its implicits rolled.
  CraftItem make_item(const CraftBase& base, int item_level, CraftRng& rng) const;
  // That export tier as a modifier of the item: rolled values, affix name and tier number.
  // Nothing when the id is unknown.
  std::optional<CraftModifier> roll_modifier(std::string_view mod_id, const CraftItem& item,
                                             CraftRng& rng) const;
  // The prefix and suffix capacity of a rare item of this base.
  void set_capacity(CraftItem& item) const;

  // The export tiers that could be added to the item now, each with its weight above 0 (the
  // weights file's, for the modifiers it names).
  struct Candidate {
    const ExportModifier* modifier = nullptr;
    double weight = 0;
  };
  std::vector<Candidate> candidates(const CraftItem& item, int minimum_level,
                                    const std::set<std::string>& excluded_groups,
                                    bool desecrated) const;

  // The spawn weight of a tier on the item: the weight of its first spawn tag the item carries.
  static double spawn_weight(const ExportModifier& modifier, const CraftItem& item);
  // Tier number as the game counts it on this base: 1 for the highest required level.
  // `index` is the tier's index in the export.
  int tier_of(std::size_t index, const CraftItem& item) const;

  void reroll_values(CraftModifier& modifier, CraftRng& rng) const;
  std::string rare_name(const CraftItem& item, CraftRng& rng) const;

  // The export tier whose wording reads like this template (ranges as the game shows them,
  // lines joined with "\n"), preferring the given generation and affix name; nothing when none
  // does.
  const ExportModifier* match_wording(std::string_view display_template,
                                      std::string_view generation, std::string_view name) const;
  // For a stat line of a plain copy ("+90 to maximum Life"): a tier of that wording which can
  // roll on the item and whose ranges hold the line's numbers, as its index in the export;
  // nothing when none does.
  std::optional<std::size_t> match_plain_line(std::string_view line, const CraftItem& item) const;
  // A base whose name the line contains (the longest one), for magic item names.
  std::optional<CraftBase> base_within(std::string_view name_line) const;

  // Applies one unit of the currency; a refused currency changes nothing.
  CurrencyOutcome apply_currency(std::string_view currency, CraftItem& item, CraftRng& rng) const;

 private:
  // The tiers of a pool that can spawn on the item's base at its item level, with their weights,
  // in pool order. They depend only on the base's tags, the domain and the item level, so they
  // are worked out once per such item and shared by every thread (a simulated craft asks for
  // them on each application).
  // A tier as the draw reads it: its index in the export, weight and tier number on the base
  // (which depends only on the base's tags).
  struct Drawable {
    std::size_t index = 0;
    double weight = 0;
    int tier = 0;
  };
  // Consecutive tiers of a list on the same side with the same groups: the scan checks the side
  // and the groups once for all of them, and copies them whole when none is below the minimum
  // level.
  struct SpawnRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool prefix = false;
    int lowest_level = 0;
    int first_group = -1;                      // -1: none
    const std::vector<int>* groups = nullptr;  // all of them, when there are more than one
  };
  struct SpawnSide {
    std::vector<Drawable> tiers;
    std::vector<int> required_levels;  // per tier
    std::vector<SpawnRun> runs;
  };
  // Every tier, and the prefixes and the suffixes alone (each in pool order), so an item with
  // room on one side only scans that side's.
  struct SpawnList {
    SpawnSide all;
    SpawnSide prefixes;
    SpawnSide suffixes;
  };
  // The list stays this thread's until its next call for the same pool (no shared count to
  // raise and drop on every application).
  const SpawnList& spawnable(const CraftItem& item, bool desecrated_pool) const;

  // The candidates of `candidates`, into `out` (cleared first), each with its tier number;
  // `excluded` holds group numbers.
  void collect_candidates(const CraftItem& item, int minimum_level,
                          const std::vector<int>& excluded, bool desecrated,
                          std::vector<Drawable>& out) const;
  std::vector<int> group_numbers_of(const std::vector<std::string>& groups) const;

  bool add_random(CraftItem& item, CraftRng& rng, int minimum_level,
                  const std::vector<int>& excluded_groups, bool desecrated) const;
  // One function per currency action, each after the checks every currency shares. All but
  // Chaos work on a copy of the item, which apply_currency keeps only when the action applies.
  CurrencyOutcome apply_to_copy(CraftItem& item, CraftRng& rng, const CurrencyKind& kind) const;
  CurrencyOutcome apply_chaos(CraftItem& item, CraftRng& rng, const CurrencyKind& kind) const;
  CurrencyOutcome apply_transmute(CraftItem& item, CraftRng& rng, const CurrencyKind& kind) const;
  CurrencyOutcome apply_augment(CraftItem& item, CraftRng& rng, const CurrencyKind& kind) const;
  CurrencyOutcome apply_regal(CraftItem& item, CraftRng& rng, const CurrencyKind& kind) const;
  CurrencyOutcome apply_exalt(CraftItem& item, CraftRng& rng, const CurrencyKind& kind) const;
  CurrencyOutcome apply_annul(CraftItem& item, CraftRng& rng) const;
  CurrencyOutcome apply_divine(CraftItem& item, CraftRng& rng) const;
  CurrencyOutcome apply_fracture(CraftItem& item, CraftRng& rng) const;
  CurrencyOutcome apply_vaal(CraftItem& item, CraftRng& rng) const;
  CurrencyOutcome apply_bone(CraftItem& item, CraftRng& rng, const CurrencyKind& kind) const;

  // roll_modifier for the tier at that index of the export; `tier` when already known.
  CraftModifier roll_tier(std::size_t index, const CraftItem& item, CraftRng& rng,
                          std::optional<int> tier = std::nullopt) const;

  std::shared_ptr<const GameExport> data_;
  bool flat_spawn_weights_ = true;
  std::shared_ptr<const ModifierWeights> weights_;
  std::vector<std::optional<double>> weight_overrides_;  // per modifier index, from weights_
  std::unordered_map<std::string, std::size_t> by_id_;
  std::unordered_map<std::string, std::size_t> base_by_name_;                // folded name -> index
  std::unordered_map<std::string, std::vector<std::size_t>> explicit_pool_;  // domain -> mods
  std::vector<std::size_t> desecrated_pool_;
  std::vector<std::size_t> corrupted_pool_;
  std::unordered_map<std::string, std::vector<std::size_t>> tier_families_;
  std::unordered_map<std::string, std::vector<std::size_t>> by_wording_;  // folded wording
  std::unordered_map<std::string, std::vector<std::size_t>> by_shape_;    // folded shape

  // Each tier's groups as numbers, so the one-per-group check compares numbers.
  std::unordered_map<std::string, int> group_number_;
  std::vector<std::vector<int>> group_numbers_;  // per modifier index
  // Per modifier index, worked out once because every roll needs them: the wording as the game
  // shows its ranges, and the tiers of its family (same domain, generation and groups).
  std::vector<std::string> display_templates_;
  // Per modifier index: the bounds and decimals of each range of its display template, in order,
  // as reroll_values reads them from the text.
  struct RollRange {
    double low = 0;
    double high = 0;
    int decimals = 0;
  };
  std::vector<std::vector<RollRange>> roll_ranges_;
  std::vector<const std::vector<std::size_t>*> families_;

  // Tells these rules apart from any built later at the same address (the spawn lists are
  // remembered per thread).
  std::uint64_t serial_ = 0;
  mutable std::mutex spawn_lock_;
  mutable std::unordered_map<std::string, std::shared_ptr<const SpawnList>> spawn_cache_;
};

// Small helpers over the generator, so a seed gives the same rolls on every run.
std::size_t pick_index(CraftRng& rng, std::size_t count);
double roll_between(CraftRng& rng, double low, double high, int decimals);

}  // namespace halvorn
