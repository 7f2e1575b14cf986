#include "crafting/item_snapshot.h"

#include <algorithm>

namespace halvorn {
namespace {

template <typename Keep>
std::vector<ItemModifier> select(const std::vector<ItemModifier>& modifiers, Keep keep) {
  std::vector<ItemModifier> out;
  for (const auto& modifier : modifiers)
    if (keep(modifier)) out.push_back(modifier);
  return out;
}

template <typename Keep>
int count(const std::vector<ItemModifier>& modifiers, Keep keep) {
  return static_cast<int>(std::count_if(modifiers.begin(), modifiers.end(), keep));
}

bool is_prefix(const ItemModifier& m) { return m.generation == "prefix"; }
bool is_suffix(const ItemModifier& m) { return m.generation == "suffix"; }
bool is_implicit(const ItemModifier& m) { return m.generation == "implicit"; }
bool is_unique(const ItemModifier& m) { return m.generation == "unique"; }
// A unique's own modifiers take explicit slots without being prefixes or suffixes.
bool is_explicit(const ItemModifier& m) { return is_prefix(m) || is_suffix(m) || is_unique(m); }

}  // namespace

std::vector<ItemModifier> ItemSnapshot::prefixes() const { return select(modifiers, is_prefix); }
std::vector<ItemModifier> ItemSnapshot::suffixes() const { return select(modifiers, is_suffix); }
std::vector<ItemModifier> ItemSnapshot::implicits() const { return select(modifiers, is_implicit); }
std::vector<ItemModifier> ItemSnapshot::explicit_modifiers() const {
  return select(modifiers, is_explicit);
}

int ItemSnapshot::open_explicit_slots() const {
  return std::max(0, max_explicit_modifiers - count(modifiers, is_explicit));
}

std::vector<ItemModifier> ItemSnapshot::fractured_modifiers() const {
  return select(modifiers, [](const ItemModifier& m) { return m.state == "fractured"; });
}

std::string ItemSnapshot::summary() const {
  const std::string bar = "  |  ";
  std::string level = item_level == 0 ? "?" : std::to_string(item_level);
  return name + bar + item_class + bar + "ilvl " + level + bar +
         std::to_string(count(modifiers, is_explicit)) + "/" +
         std::to_string(max_explicit_modifiers) + " Explicit" + bar +
         std::to_string(count(modifiers, is_prefix)) + "/" + std::to_string(max_prefix_modifiers) +
         " Prefix" + bar + std::to_string(count(modifiers, is_suffix)) + "/" +
         std::to_string(max_suffix_modifiers) + " Suffix" + bar +
         std::to_string(count(modifiers, is_implicit)) + " Implicit" + bar +
         "Fractured: " + (fractured ? "Yes" : "No");
}

}  // namespace halvorn
