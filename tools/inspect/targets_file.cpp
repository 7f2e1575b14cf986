#include "targets_file.h"

#include "command.h"

namespace halvorn::inspect {

std::vector<CraftTarget> read_targets_file(const std::string& path) {
  using Json = nlohmann::ordered_json;
  Json parsed = Json::parse(read_utf8_input(path), nullptr, false);
  if (parsed.is_discarded()) throw UsageError(path + " is not valid JSON");
  if (!parsed.is_array()) throw UsageError(path + " must hold a JSON array of targets");
  std::vector<CraftTarget> targets;
  for (auto& entry : parsed) {
    if (!entry.is_object()) throw UsageError(path + ": every target must be a JSON object");
    targets.emplace_back(std::move(entry));
  }
  return targets;
}

}  // namespace halvorn::inspect
