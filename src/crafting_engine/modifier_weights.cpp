#include "crafting_engine/modifier_weights.h"

#include <cmath>
#include <unordered_set>

#include "common/text.h"

namespace halvorn {

ModifierWeights read_modifier_weights(const std::string& text, const std::string& file_name,
                                      const GameExport& data) {
  auto refuse = [](const std::string& message) { throw WeightsFileError(message); };
  // Ordered, so that the first bad entry named is the first one in the file.
  nlohmann::ordered_json parsed;
  try {
    parsed = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    refuse(file_name + " is not JSON (the text breaks off or goes wrong at byte " +
           std::to_string(error.byte) + ").");
  }
  if (!parsed.is_object()) {
    refuse(file_name + " is not a JSON object of modifier ids and weights.");
  }
  if (parsed.empty()) refuse(file_name + " names no modifier.");
  std::unordered_set<std::string_view> known;
  known.reserve(data.modifiers.size());
  for (const ExportModifier& modifier : data.modifiers) known.insert(modifier.id);

  ModifierWeights out;
  out.file_name = file_name;
  for (const auto& [id, value] : parsed.items()) {
    if (known.count(id) == 0) refuse("Unknown modifier id \"" + id + "\" in " + file_name + ".");
    if (!value.is_number()) {
      std::string shown = value.dump();
      if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
      refuse("The weight of \"" + id + "\" is " + shown + "; weights are numbers, 0 or more.");
    }
    const double weight = value.get<double>();
    if (!std::isfinite(weight)) refuse("The weight of \"" + id + "\" is too large.");
    if (weight < 0) {
      refuse("The weight of \"" + id + "\" is " + format_g(weight) + "; weights are 0 or more.");
    }
    out.weights[id] = weight;
  }
  return out;
}

}  // namespace halvorn
