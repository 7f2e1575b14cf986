#pragma once
// Whether a picture that came back from the loader still belongs in the slot.

#include <optional>

#include "crafting/item_snapshot.h"
#include "item_art/item_art_loader.h"

namespace halvorn {

// A result is shown only while it is the loader's latest request and the captured item is
// still of the base type it was made for; anything else arrived too late and is dropped.
inline bool item_art_result_applies(const ItemArtLoader& loader, const ItemArtResult& result,
                                    const std::optional<ItemSnapshot>& captured) {
  return loader.is_current(result) && captured && captured->base_type == result.expected_base_type;
}

}  // namespace halvorn
