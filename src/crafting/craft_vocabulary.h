#pragma once
// The fixed vocabulary of crafting. Table order is the order in which the selectors list them.

#include <array>
#include <optional>
#include <string_view>

namespace halvorn {

struct CraftMode {
  std::string_view name;
  std::string_view description;       // shown under the mode selector
  std::string_view default_currency;  // replaces an empty or "Custom" currency on a mode change
};

inline constexpr std::array<CraftMode, 7> CRAFT_MODES{{
    {"Explicit Spam",
     "Repeat the selected explicit-changing currency until the target rule is satisfied.",
     "Chaos Orb"},
    {"Prefix Focus",
     "Evaluate only selected prefix targets and stop when the required prefix count is reached.",
     "Chaos Orb"},
    {"Suffix Focus",
     "Evaluate only selected suffix targets and stop when the required suffix count is reached.",
     "Chaos Orb"},
    {"Fracture Scout",
     "Verify the requested fractured modifier, mark the item complete and prepare the next-item "
     "checklist.",
     "Fracturing Orb"},
    {"Fracture Batch",
     "Process user-selected inventory bases: roll the target with Chaos, add the configured "
     "Exalted Orbs, apply the matching desecration bone, attempt the fracture and continue to the "
     "next validated base.",
     "Chaos Orb"},
    {"Magic Annul + Augment",
     "On a validated magic item, alternate Orb of Annulment and Perfect Orb of Augmentation until "
     "both selected modifiers are present.",
     "Perfect Orb of Augmentation"},
    {"Profit Craft Planner",
     "Prepare a repeatable craft profile with base, item-level, target and cost safeguards before "
     "any input is sent.",
     "Chaos Orb"},
}};

// The entry of `name` (exact), or that of "Explicit Spam" for any other name.
const CraftMode& mode_metadata(std::string_view name);

inline constexpr std::array<std::string_view, 21> CURRENCIES{
    "Orb of Transmutation",
    "Orb of Augmentation",
    "Regal Orb",
    "Exalted Orb",
    "Chaos Orb",
    "Greater Orb of Transmutation",
    "Perfect Orb of Transmutation",
    "Greater Orb of Augmentation",
    "Perfect Orb of Augmentation",
    "Greater Regal Orb",
    "Perfect Regal Orb",
    "Greater Exalted Orb",
    "Perfect Exalted Orb",
    "Greater Chaos Orb",
    "Perfect Chaos Orb",
    "Orb of Annulment",
    "Divine Orb",
    "Fracturing Orb",
    "Vaal Orb",
    "Mirror of Kalandra",
    "Custom",
};

// The item class selector. "Any item" and "Custom base" mean no class filter; the others,
// folded, are the keys of EQUIPMENT_CLASS_TAGS.
inline constexpr std::array<std::string_view, 34> ITEM_BASES{
    "Any item",       "Amulet",        "Ring",          "Belt",
    "Helmet",         "Body Armour",   "Gloves",        "Boots",
    "Shield",         "Buckler",       "Focus",         "Wand",
    "Staff",          "Warstaff",      "Sceptre",       "Bow",
    "Crossbow",       "One Hand Mace", "Two Hand Mace", "One Hand Sword",
    "Two Hand Sword", "One Hand Axe",  "Two Hand Axe",  "Spear",
    "Dagger",         "Claw",          "Flail",         "Quiver",
    "Jewel",          "Talisman",      "Life Flask",    "Mana Flask",
    "Utility Flask",  "Custom base",
};

// The ITEM_BASES entry a copied item class selects, through canonical_item_class: "Rings" and
// "ring" give "Ring", "Quarterstaves" gives "Warstaff"; absent for a class with no entry
// ("Stackable Currency") and for the two no-filter entries.
std::optional<std::string_view> item_base_for_class(std::string_view item_class);

// The required state of new targets; text_for_state gives each its meaning.
inline constexpr std::array<std::string_view, 7> MODIFIER_STATES{
    "Any", "Standard", "Fractured", "Desecrated", "Corrupted", "Enchanted", "Implicit",
};

// How the targets combine into a goal: the RULE selector's choices.
inline constexpr const char* RULE_CHOICES[] = {"Any selected", "At least", "All selected"};

}  // namespace halvorn
