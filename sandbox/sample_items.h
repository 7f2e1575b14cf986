#pragma once
// Real item texts as the game copies them (the same texts as tests/data/items), for the
// practice scene's inventory: several classes and rarities to capture.

#include <string_view>

namespace halvorn {

// 041-rare-rings-rune-loop-prismatic-ring-adv.txt
inline constexpr std::string_view SAMPLE_RARE_RING = R"(Item Class: Rings
Rarity: Rare
Rune Loop
Prismatic Ring
--------
Requires: Level 45
--------
Item Level: 79
--------
{ Implicit Modifier — Elemental, Fire, Cold, Lightning, Resistance }
+8(7-10)% to all Elemental Resistances
--------
{ Prefix Modifier "Vaporous" (Tier: 3) — Defences }
+143(124-151) to Evasion Rating
{ Suffix Modifier "of the Wrestler" (Tier: 7) — Attribute }
+12(9-12) to Strength
{ Suffix Modifier "of Warmth" (Tier: 3) — Mana }
8(8-12)% increased Mana Regeneration Rate
5% increased Light Radius
{ Suffix Modifier "of the Penguin" (Tier: 7) — Elemental, Cold, Resistance }
+15(11-15)% to Cold Resistance
)";

// 072-magic-helmets-plated-warmonger-greathelm-of-the-adv.txt
inline constexpr std::string_view SAMPLE_MAGIC_HELMET = R"(Item Class: Helmets
Rarity: Magic
Plated Warmonger Greathelm of the Maelstrom
--------
Armour: 438 (augmented)
--------
Requires: Level 65, 91 Str
--------
Item Level: 67
--------
{ Prefix Modifier "Plated" (Tier: 4) — Armour }
+113(99-127) to Armour
{ Suffix Modifier "of the Maelstrom" (Tier: 3) — Elemental, Lightning, Resistance }
+31(31-35)% to Lightning Resistance)";

// 067-unique-rings-blackheart-iron-ring.txt
inline constexpr std::string_view SAMPLE_UNIQUE_RING = R"(Item Class: Rings
Rarity: Unique
Blackheart
Iron Ring
--------
Item Level: 72
--------
Adds 1 to 4 Physical Damage to Attacks (implicit)
--------
4.8 Life Regeneration per second
Adds 2 to 5 Chaos Damage to Attacks
25% chance to Intimidate Enemies for 4 seconds on Hit
--------
Fear is highly infectious.
)";

// 083-normal-belts-utility-belt-adv.txt
inline constexpr std::string_view SAMPLE_NORMAL_BELT = R"(Item Class: Belts
Rarity: Normal
Utility Belt
--------
Item Level: 81
--------
{ Implicit Modifier — Charm }
Has 3(1-3) Charm Slots
--------
)";

// 104-magic-charms-sprouting-silver-charm-of-the-bount-adv.txt
inline constexpr std::string_view SAMPLE_MAGIC_CHARM = R"(Item Class: Charms
Rarity: Magic
Sprouting Silver Charm of the Bountiful
--------
Quality: +14% (augmented)
Lasts 3.40 (augmented) Seconds
Consumes 20 of 60 (augmented) Charges on use
Currently has 0 Charges
Your speed is unaffected by Slows
--------
Requires: Level 37
--------
Item Level: 80
--------
{ Implicit Modifier }
Used when you are affected by a Slow — Unscalable Value
--------
{ Prefix Modifier "Sprouting" (Tier: 5) — Charm, Life }
Recover 106(96-130) Life when Used
{ Suffix Modifier "of the Bountiful" (Tier: 3) }
51(47-54)% increased Charges
--------
Used automatically when condition is met. Can only hold charges while in belt. Refill at Wells or by killing monsters.
)";

}  // namespace halvorn
