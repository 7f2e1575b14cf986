#pragma once
// Turns the text the game copies for a hovered item into an ItemSnapshot, and cuts out of an
// item text the modifier lines of one state (what target matching searches). Pure functions:
// no files, no shared state, callable from any thread.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "crafting/item_snapshot.h"

namespace halvorn {

class BaseLookup;

// Never fails: whatever the text lacks keeps its default. With `bases` (the base item catalog)
// the snapshot receives the base's tags, implicit ids and capacities (item_rules); without it the
// tags come from the item class alone (EQUIPMENT_CLASS_TAGS through canonical_item_class, so
// "Rings" gives ring) and the capacities stay 3, 3 and 6.
ItemSnapshot parse_item_text(std::string_view text, const BaseLookup* bases = nullptr);

// The texts of the blocks in `requested_state` (one of MODIFIER_STATES in any letter case, or
// the aliases "enchantment" and "corruption"), joined with line feeds. "" or "any" gives the
// whole text; "implicit" gives every implicit block whatever its state; "standard" on a text
// without header lines gives the whole text; a state no block carries gives "".
std::string text_for_state(std::string_view item_text, std::string_view requested_state);

// text_for_state with the blocks of `item_text` already split by modifier_blocks (callers that
// need several states of one text split it once).
std::string text_for_state(std::string_view item_text, const std::vector<ItemModifier>& blocks,
                           std::string_view requested_state);

// The modifier blocks of an advanced copy, in text order. A header is one line
// "{ [Fractured|Desecrated|Crafted] Prefix|Suffix|Implicit|Enchant|Corrupted|Desecrated|Unique
// ... }"; the lines under it up to the next header or "--------" line form one modifier. A
// unique's "{ Unique Modifier }" blocks have generation "unique". Blocks under
// Enchant, Corrupted or Desecrated headers without a side keep generation "unknown" and their
// state ("enchanted", "corrupted", "desecrated"), so targets asking for those states can match.
std::vector<ItemModifier> modifier_blocks(std::string_view text);

// (name, base type): the non-empty lines between the first "Rarity:" line and the next
// "--------" line, space-joined, and the last of them; ("Unknown item", "Unknown base") when
// there are none. When that section holds only the notice "You cannot use this item. Its stats
// will be ignored", the names are read from the section after it.
std::pair<std::string, std::string> item_names(std::string_view text);

}  // namespace halvorn
