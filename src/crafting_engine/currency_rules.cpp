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
  std::string_view action;
  int minimum_modifier_level;
};

// Greater and Perfect orbs raise the lowest modifier level they can add.
constexpr std::array<CurrencyRow, 19> CURRENCY_ROWS{{
    {"Orb of Transmutation", "transmute", 0},
    {"Greater Orb of Transmutation", "transmute", 55},
    {"Perfect Orb of Transmutation", "transmute", 70},
    {"Orb of Augmentation", "augment", 0},
    {"Greater Orb of Augmentation", "augment", 55},
    {"Perfect Orb of Augmentation", "augment", 70},
    {"Regal Orb", "regal", 0},
    {"Greater Regal Orb", "regal", 35},
    {"Perfect Regal Orb", "regal", 50},
    {"Exalted Orb", "exalt", 0},
    {"Greater Exalted Orb", "exalt", 35},
    {"Perfect Exalted Orb", "exalt", 50},
    {"Chaos Orb", "chaos", 0},
    {"Greater Chaos Orb", "chaos", 35},
    {"Perfect Chaos Orb", "chaos", 50},
    {"Orb of Annulment", "annul", 0},
    {"Divine Orb", "divine", 0},
    {"Fracturing Orb", "fracture", 0},
    {"Vaal Orb", "vaal", 0},
}};

CurrencyOutcome refused(std::string reason) { return {false, std::move(reason)}; }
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
    if (row.name == name) return {std::string(row.action), row.minimum_modifier_level, {}, 0};
  }
  if (const auto bone = bone_currency(name)) {
    return {"bone", bone->minimum_modifier_level, std::string(bone->kind),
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
  if (kind.action.empty()) return refused("The game does not know this currency.");
  if (item.corrupted) return refused("Corrupted items cannot be modified.");
  const std::string& action = kind.action;
  const int min_level = kind.minimum_modifier_level;
  if (item.rarity == "Unique" && action != "divine" && action != "vaal") {
    return refused("Unique items cannot be modified by this currency.");
  }

  if (action == "chaos") {
    if (item.rarity != "Rare") return refused("Requires a Rare item.");
    const auto options = removable(item);
    if (options.empty()) return refused("The item has no modifier that can be removed.");
    const std::size_t removed = options[pick_index(rng, options.size())];
    // The replacement comes from another group, so the item always reads differently.
    const auto at = item.explicits.begin() + static_cast<std::ptrdiff_t>(removed);
    const std::set<std::string> excluded(at->groups.begin(), at->groups.end());
    // The one currency applied thousands of times per estimate changes the item in place (no
    // copy): a failed replacement adds nothing, so putting the removed modifier back restores it.
    CraftModifier taken = std::move(*at);
    item.explicits.erase(at);
    if (!add_random(item, rng, min_level, excluded, false)) {
      item.explicits.insert(item.explicits.begin() + static_cast<std::ptrdiff_t>(removed),
                            std::move(taken));
      return refused("No modifier can replace the removed one.");
    }
    return applied();
  }

  // Work on a copy, so a refusal half-way leaves the item exactly as it was.
  CraftItem changed = item;
  auto commit = [&]() {
    item = std::move(changed);
    return applied();
  };

  if (action == "transmute") {
    if (item.rarity != "Normal") return refused("Requires a Normal item.");
    changed.rarity = "Magic";
    if (!add_random(changed, rng, min_level, {}, false)) return refused("No modifier can roll.");
    return commit();
  }
  if (action == "augment") {
    if (item.rarity != "Magic") return refused("Requires a Magic item.");
    if (!add_random(changed, rng, min_level, {}, false)) return refused("No room for a modifier.");
    return commit();
  }
  if (action == "regal") {
    if (item.rarity != "Magic") return refused("Requires a Magic item.");
    changed.rarity = "Rare";
    changed.name = rare_name(changed, rng);
    if (!add_random(changed, rng, min_level, {}, false)) return refused("No room for a modifier.");
    return commit();
  }
  if (action == "exalt") {
    if (item.rarity != "Rare") return refused("Requires a Rare item.");
    if (!add_random(changed, rng, min_level, {}, false)) return refused("No room for a modifier.");
    return commit();
  }
  if (action == "annul") {
    if (item.rarity != "Magic" && item.rarity != "Rare")
      return refused("Requires a Magic or Rare item.");
    const auto options = removable(item);
    if (options.empty()) return refused("The item has no modifier that can be removed.");
    const std::size_t removed = options[pick_index(rng, options.size())];
    changed.explicits.erase(changed.explicits.begin() + static_cast<std::ptrdiff_t>(removed));
    return commit();
  }
  if (action == "divine") {
    if (item.rarity == "Normal") return refused("Requires a Magic, Rare or Unique item.");
    bool any = false;
    for (auto* list : {&changed.implicits, &changed.explicits}) {
      for (auto& modifier : *list) {
        if (modifier.fractured || !has_ranges(modifier)) continue;
        reroll_values(modifier, rng);
        any = true;
      }
    }
    if (!any) return refused("The item has no values to randomise.");
    return commit();
  }
  if (action == "fracture") {
    if (item.rarity != "Rare") return refused("Requires a Rare item.");
    if (item.fractured()) return refused("The item already has a fractured modifier.");
    if (explicit_count(item) < 4) return refused("Requires at least 4 modifiers.");
    std::vector<std::size_t> options;
    for (std::size_t i = 0; i < changed.explicits.size(); ++i) {
      if (changed.explicits[i].is_explicit()) options.push_back(i);
    }
    changed.explicits[options[pick_index(rng, options.size())]].fractured = true;
    return commit();
  }
  if (action == "vaal") {
    changed.corrupted = true;
    switch (rng() % 4) {
      case 1: {  // a corruption enhancement of its own kind
        std::vector<std::size_t> pool;
        for (std::size_t index : corrupted_pool_) {
          const ExportModifier& candidate = data_->modifiers[index];
          if (candidate.required_level <= item.item_level && spawn_weight(candidate, item) > 0) {
            pool.push_back(index);
          }
        }
        if (!pool.empty() && changed.enhancements.empty()) {
          auto rolled =
              roll_modifier(data_->modifiers[pool[pick_index(rng, pool.size())]].id, changed, rng);
          if (rolled) changed.enhancements.push_back(std::move(*rolled));
        }
        break;
      }
      case 2:  // the values are randomised again
        for (auto* list : {&changed.implicits, &changed.explicits}) {
          for (auto& modifier : *list) {
            if (!modifier.fractured && has_ranges(modifier)) reroll_values(modifier, rng);
          }
        }
        break;
      default:  // only corrupted
        break;
    }
    return commit();
  }
  if (action == "bone") {
    if (desecration_bone_for(item.base.item_class) != kind.bone_kind) {
      return refused("This bone cannot be used on this item class.");
    }
    if (item.rarity != "Rare") return refused("Requires a Rare item.");
    if (kind.maximum_item_level > 0 && item.item_level > kind.maximum_item_level) {
      return refused("Requires an item of item level " + std::to_string(kind.maximum_item_level) +
                     " or lower.");
    }
    if (item.has_desecrated()) return refused("The item already has a desecrated modifier.");
    if (!add_random(changed, rng, min_level, {}, true)) return refused("No room for a modifier.");
    return commit();
  }
  return refused("The game does not know this currency.");
}

}  // namespace halvorn
