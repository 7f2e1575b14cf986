#pragma once
// A weights file: the player's own odds for some modifiers, as a JSON object from the export's
// modifier ids to weights of 0 or more ({"IncreasedLife1": 1000, "IncreasedLife8": 25}). The
// crafting rules use a named modifier's weight instead of the export's wherever the export lets
// it roll; the export still decides where a modifier can roll at all.

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "item_data/game_export.h"

namespace halvorn {

struct ModifierWeights {
  std::string file_name;  // "weights.json", for the card's note
  std::unordered_map<std::string, double> weights;
};

// Why a weights file is refused, naming the first bad entry.
class WeightsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the file's text (`file_name` is what messages call it). Throws WeightsFileError for text
// that is not a JSON object, an id the export does not have, and a weight that is not a number
// of 0 or more, in the file's order.
ModifierWeights read_modifier_weights(const std::string& text, const std::string& file_name,
                                      const GameExport& data);

}  // namespace halvorn
