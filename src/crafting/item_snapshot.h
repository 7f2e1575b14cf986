#pragma once
// The parsed item: what the game's copied text says about an item, as plain values.

#include <set>
#include <string>
#include <vector>

namespace halvorn {

// One modifier block of an item.
struct ItemModifier {
  std::string text;                    // content lines trimmed, markers removed, space-joined
  std::string generation = "unknown";  // "prefix", "suffix", "implicit", "unique" or "unknown"
  std::string state = "standard";      // "standard", "fractured", "desecrated", "corrupted",
                                       // "enchanted"
  friend bool operator==(const ItemModifier&, const ItemModifier&) = default;
};

struct ItemSnapshot {
  std::string raw_text;                // the text exactly as passed in
  std::string item_class = "Unknown";  // as the game wrote it ("Rings"); see canonical_item_class
  std::string rarity = "Unknown";
  std::string name = "Unknown item";
  std::string base_type = "Unknown base";  // the last name line
  int item_level = 0;                      // 0 when absent
  std::set<std::string> tags;              // spawn tags of base and class; holds "default"
  std::vector<ItemModifier> modifiers;     // in text order
  std::vector<std::string> implicit_ids;
  int max_prefix_modifiers = 3;
  int max_suffix_modifiers = 3;
  int max_explicit_modifiers = 6;
  bool fractured = false;
  bool corrupted = false;

  // Derived views, computed on every call.
  std::vector<ItemModifier> prefixes() const;
  std::vector<ItemModifier> suffixes() const;
  std::vector<ItemModifier> implicits() const;
  // Prefixes, suffixes and a unique's own modifiers ("unique"), in order.
  std::vector<ItemModifier> explicit_modifiers() const;
  int open_explicit_slots() const;  // never below 0
  std::vector<ItemModifier> fractured_modifiers() const;
  // "{name}  |  {item_class}  |  ilvl {level or ?}  |  {n}/{max} Explicit  |  {n}/{max} Prefix
  //  |  {n}/{max} Suffix  |  {n} Implicit  |  Fractured: Yes|No" on one line.
  std::string summary() const;
};

}  // namespace halvorn
