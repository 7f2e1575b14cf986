#include "crafting/desecration_bone.h"

#include "common/text.h"
#include "crafting/item_class.h"

namespace halvorn {

std::string_view desecration_bone_for(std::string_view item_class) {
  std::string key = canonical_item_class(item_class);
  for (const auto& [name, bone] : BONE_BY_ITEM_CLASS)
    if (name == key) return bone;
  for (std::string_view word : {"helmet", "armour", "gloves", "boots", "shield", "buckler"})
    if (contains(key, word)) return "Rib";
  for (std::string_view word : {"wand", "staff", "sceptre", "bow", "crossbow", "mace", "sword",
                                "axe", "spear", "dagger", "claw", "flail", "weapon"})
    if (contains(key, word)) return "Jawbone";
  return UNSUPPORTED_BONE;
}

std::string bone_currency_name(std::string_view tier, std::string_view kind) {
  std::string name(tier);
  name += ' ';
  name += kind;
  return name;
}

const std::vector<std::string>& bone_names_by_kind() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> result;
    for (std::string_view kind : BONE_KINDS) {
      for (std::string_view tier : BONE_TIERS) result.push_back(bone_currency_name(tier, kind));
    }
    return result;
  }();
  return names;
}

const std::vector<std::string>& bone_names_by_tier() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> result;
    for (std::string_view tier : BONE_TIERS) {
      for (std::string_view kind : BONE_KINDS) result.push_back(bone_currency_name(tier, kind));
    }
    return result;
  }();
  return names;
}

std::optional<BoneCurrency> bone_currency(std::string_view name) {
  for (std::string_view tier : BONE_TIERS) {
    if (name.size() <= tier.size() || !name.starts_with(tier) || name[tier.size()] != ' ') continue;
    const std::string_view rest = name.substr(tier.size() + 1);
    for (std::string_view kind : BONE_KINDS) {
      if (rest != kind) continue;
      BoneCurrency bone{tier, kind};
      if (tier == BONE_TIERS.front()) bone.maximum_item_level = GNAWED_MAXIMUM_ITEM_LEVEL;
      if (tier == BONE_TIERS.back()) bone.minimum_modifier_level = ANCIENT_MINIMUM_MODIFIER_LEVEL;
      return bone;
    }
  }
  return std::nullopt;
}

}  // namespace halvorn
