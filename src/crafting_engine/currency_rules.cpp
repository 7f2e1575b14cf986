// What each currency does to an item, and the item states that refuse it.

#include <algorithm>
#include <array>

#include "common/text.h"
#include "crafting/desecration_bone.h"
#include "crafting_engine/crafting_rules.h"
#include "crafting_engine/range_tokens.h"

namespace halvorn {
namespace {

struct CurrencyRow {
  std::string_view name;
  CurrencyAction action;
  int minimum_modifier_level;
};

using enum CurrencyAction;

// Greater and Perfect orbs raise the lowest modifier level they can add.
constexpr std::array<CurrencyRow, 19> CURRENCY_ROWS{{
    {"Orb of Transmutation", TRANSMUTE, 0},
    {"Greater Orb of Transmutation", TRANSMUTE, 55},
    {"Perfect Orb of Transmutation", TRANSMUTE, 70},
    {"Orb of Augmentation", AUGMENT, 0},
    {"Greater Orb of Augmentation", AUGMENT, 55},
    {"Perfect Orb of Augmentation", AUGMENT, 70},
    {"Regal Orb", REGAL, 0},
    {"Greater Regal Orb", REGAL, 35},
    {"Perfect Regal Orb", REGAL, 50},
    {"Exalted Orb", EXALT, 0},
    {"Greater Exalted Orb", EXALT, 35},
    {"Perfect Exalted Orb", EXALT, 50},
    {"Chaos Orb", CHAOS, 0},
    {"Greater Chaos Orb", CHAOS, 35},
    {"Perfect Chaos Orb", CHAOS, 50},
    {"Orb of Annulment", ANNUL, 0},
    {"Divine Orb", DIVINE, 0},
    {"Fracturing Orb", FRACTURE, 0},
    {"Vaal Orb", VAAL, 0},
}};

constexpr std::string_view UNKNOWN_CURRENCY = "The game does not know this currency.";
constexpr std::string_view NO_ROOM = "No room for a modifier.";

CurrencyOutcome refused(std::string_view reason) { return {false, std::string(reason)}; }
CurrencyOutcome applied() { return {true, {}}; }

bool has_ranges(const CraftModifier& modifier) {
  return !scan_ranges(modifier.text_template).empty();
}

std::vector<std::size_t> removable(const CraftItem& item) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < item.explicits.size(); ++i) {
    if (item.explicits[i].is_explicit() && !item.explicits[i].fractured) out.push_back(i);
  }
  return out;
}

int explicit_count(const CraftItem& item) { return item.prefix_count() + item.suffix_count(); }

}  // namespace

CurrencyKind currency_kind(std::string_view currency) {
  const std::string name = trim(currency);
  for (const auto& row : CURRENCY_ROWS) {
    if (row.name == name) return {row.action, row.minimum_modifier_level, {}, 0};
  }
  if (const auto bone = bone_currency(name)) {
    return {CurrencyAction::BONE, bone->minimum_modifier_level, std::string(bone->kind),
            bone->maximum_item_level};
  }
  return {};
}

const std::vector<std::string>& game_currency_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& row : CURRENCY_ROWS) out.emplace_back(row.name);
    out.insert(out.end(), bone_names_by_tier().begin(), bone_names_by_tier().end());
    return out;
  }();
  return names;
}

CurrencyOutcome CraftingRules::apply_currency(std::string_view currency, CraftItem& item,
                                              CraftRng& rng) const {
  const CurrencyKind kind = currency_kind(currency);
  if (kind.action == CurrencyAction::UNKNOWN) return refused(UNKNOWN_CURRENCY);
  if (item.corrupted) return refused("Corrupted items cannot be modified.");
  if (item.rarity == "Unique" && kind.action != CurrencyAction::DIVINE &&
      kind.action != CurrencyAction::VAAL) {
    return refused("Unique items cannot be modified by this currency.");
  }
  // The one currency applied thousands of times per estimate changes the item in place.
  if (kind.action == CurrencyAction::CHAOS) return apply_chaos(item, rng, kind);

  // Work on a copy, so a refusal half-way leaves the item exactly as it was.
  CraftItem changed = item;
  const CurrencyOutcome outcome = apply_to_copy(changed, rng, kind);
  if (outcome.applied) item = std::move(changed);
  return outcome;
}

CurrencyOutcome CraftingRules::apply_to_copy(CraftItem& item, CraftRng& rng,
                                             const CurrencyKind& kind) const {
  switch (kind.action) {
    case CurrencyAction::TRANSMUTE:
      return apply_transmute(item, rng, kind);
    case CurrencyAction::AUGMENT:
      return apply_augment(item, rng, kind);
    case CurrencyAction::REGAL:
      return apply_regal(item, rng, kind);
    case CurrencyAction::EXALT:
      return apply_exalt(item, rng, kind);
    case CurrencyAction::ANNUL:
      return apply_annul(item, rng);
    case CurrencyAction::DIVINE:
      return apply_divine(item, rng);
    case CurrencyAction::FRACTURE:
      return apply_fracture(item, rng);
    case CurrencyAction::VAAL:
      return apply_vaal(item, rng);
    case CurrencyAction::BONE:
      return apply_bone(item, rng, kind);
    case CurrencyAction::CHAOS:
      return apply_chaos(item, rng, kind);
    case CurrencyAction::UNKNOWN:
      break;
  }
  return refused(UNKNOWN_CURRENCY);
}

CurrencyOutcome CraftingRules::apply_chaos(CraftItem& item, CraftRng& rng,
                                           const CurrencyKind& kind) const {
  if (item.rarity != "Rare") return refused("Requires a Rare item.");
  const auto options = removable(item);
  if (options.empty()) return refused("The item has no modifier that can be removed.");
  const std::size_t removed = options[pick_index(rng, options.size())];
  // The replacement comes from another group, so the item always reads differently.
  const auto at = item.explicits.begin() + static_cast<std::ptrdiff_t>(removed);
  const std::vector<int> excluded = group_numbers_of(at->groups);
  // No copy of the item: a failed replacement adds nothing, so putting the removed modifier back
  // restores it.
  CraftModifier taken = std::move(*at);
  item.explicits.erase(at);
  if (!add_random(item, rng, kind.minimum_modifier_level, excluded, false)) {
    item.explicits.insert(item.explicits.begin() + static_cast<std::ptrdiff_t>(removed),
                          std::move(taken));
    return refused("No modifier can replace the removed one.");
  }
  return applied();
}

CurrencyOutcome CraftingRules::apply_transmute(CraftItem& item, CraftRng& rng,
                                               const CurrencyKind& kind) const {
  if (item.rarity != "Normal") return refused("Requires a Normal item.");
  item.rarity = "Magic";
  if (!add_random(item, rng, kind.minimum_modifier_level, {}, false)) {
    return refused("No modifier can roll.");
  }
  return applied();
}

CurrencyOutcome CraftingRules::apply_augment(CraftItem& item, CraftRng& rng,
                                             const CurrencyKind& kind) const {
  if (item.rarity != "Magic") return refused("Requires a Magic item.");
  if (!add_random(item, rng, kind.minimum_modifier_level, {}, false)) return refused(NO_ROOM);
  return applied();
}

CurrencyOutcome CraftingRules::apply_regal(CraftItem& item, CraftRng& rng,
                                           const CurrencyKind& kind) const {
  if (item.rarity != "Magic") return refused("Requires a Magic item.");
  item.rarity = "Rare";
  item.name = rare_name(item, rng);
  if (!add_random(item, rng, kind.minimum_modifier_level, {}, false)) return refused(NO_ROOM);
  return applied();
}

CurrencyOutcome CraftingRules::apply_exalt(CraftItem& item, CraftRng& rng,
                                           const CurrencyKind& kind) const {
  if (item.rarity != "Rare") return refused("Requires a Rare item.");
  if (!add_random(item, rng, kind.minimum_modifier_level, {}, false)) return refused(NO_ROOM);
  return applied();
}

CurrencyOutcome CraftingRules::apply_annul(CraftItem& item, CraftRng& rng) const {
  if (item.rarity != "Magic" && item.rarity != "Rare") {
    return refused("Requires a Magic or Rare item.");
  }
  const auto options = removable(item);
  if (options.empty()) return refused("The item has no modifier that can be removed.");
  const std::size_t removed = options[pick_index(rng, options.size())];
  item.explicits.erase(item.explicits.begin() + static_cast<std::ptrdiff_t>(removed));
  return applied();
}

CurrencyOutcome CraftingRules::apply_divine(CraftItem& item, CraftRng& rng) const {
  if (item.rarity == "Normal") return refused("Requires a Magic, Rare or Unique item.");
  bool any = false;
  for (auto* list : {&item.implicits, &item.explicits}) {
    for (auto& modifier : *list) {
      if (modifier.fractured || !has_ranges(modifier)) continue;
      reroll_values(modifier, rng);
      any = true;
    }
  }
  if (!any) return refused("The item has no values to randomise.");
  return applied();
}

CurrencyOutcome CraftingRules::apply_fracture(CraftItem& item, CraftRng& rng) const {
  if (item.rarity != "Rare") return refused("Requires a Rare item.");
  if (item.fractured()) return refused("The item already has a fractured modifier.");
  if (explicit_count(item) < 4) return refused("Requires at least 4 modifiers.");
  std::vector<std::size_t> options;
  for (std::size_t i = 0; i < item.explicits.size(); ++i) {
    if (item.explicits[i].is_explicit()) options.push_back(i);
  }
  item.explicits[options[pick_index(rng, options.size())]].fractured = true;
  return applied();
}

CurrencyOutcome CraftingRules::apply_vaal(CraftItem& item, CraftRng& rng) const {
  item.corrupted = true;
  // The game's odds, one draw of four: 1 adds a corruption enhancement, 2 randomises the values
  // again, 0 and 3 (half the time) leave the item only corrupted. An item that cannot take an
  // enhancement is only corrupted on a 1 as well.
  switch (rng() % 4) {
    case 1: {
      std::vector<std::size_t> pool;
      for (std::size_t index : corrupted_pool_) {
        const ExportModifier& candidate = data_->modifiers[index];
        if (candidate.required_level <= item.item_level && spawn_weight(candidate, item) > 0) {
          pool.push_back(index);
        }
      }
      if (!pool.empty() && item.enhancements.empty()) {
        auto rolled =
            roll_modifier(data_->modifiers[pool[pick_index(rng, pool.size())]].id, item, rng);
        if (rolled) item.enhancements.push_back(std::move(*rolled));
      }
      break;
    }
    case 2:
      for (auto* list : {&item.implicits, &item.explicits}) {
        for (auto& modifier : *list) {
          if (!modifier.fractured && has_ranges(modifier)) reroll_values(modifier, rng);
        }
      }
      break;
    default:
      break;
  }
  return applied();
}

CurrencyOutcome CraftingRules::apply_bone(CraftItem& item, CraftRng& rng,
                                          const CurrencyKind& kind) const {
  if (desecration_bone_for(item.base.item_class) != kind.bone_kind) {
    return refused("This bone cannot be used on this item class.");
  }
  if (item.rarity != "Rare") return refused("Requires a Rare item.");
  if (kind.maximum_item_level > 0 && item.item_level > kind.maximum_item_level) {
    return refused("Requires an item of item level " + std::to_string(kind.maximum_item_level) +
                   " or lower.");
  }
  if (item.has_desecrated()) return refused("The item already has a desecrated modifier.");
  if (!add_random(item, rng, kind.minimum_modifier_level, {}, true)) return refused(NO_ROOM);
  return applied();
}

}  // namespace halvorn
