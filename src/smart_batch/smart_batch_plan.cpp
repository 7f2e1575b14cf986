#include "smart_batch/smart_batch_plan.h"

#include <algorithm>
#include <limits>

#include "crafting/modifier_matching.h"

namespace halvorn {

namespace {

constexpr long long INT_LIMIT = std::numeric_limits<int>::max();

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n" + line;
  return text;
}

SmartBatchRefusal warning(std::string text) { return {"warning", std::move(text)}; }

}  // namespace

SmartBatchPlan plan_smart_batch(const SmartBatchRequest& request, const SmartCurrencyCells& cells) {
  const bool fracture = request.mode == FRACTURE_BATCH_MODE;
  if (!fracture && request.mode != MAGIC_ANNUL_AUGMENT_MODE) {
    return SmartBatchRefusal{
        "info", "Choose Fracture Batch or Magic Annul + Augment in the top Mode selector."};
  }
  if (request.items.empty()) return warning("Capture at least one inventory item first.");
  const std::size_t needed = fracture ? 1 : 2;
  if (request.selected.size() < needed) {
    return warning(fracture ? "Select the modifier you want before starting."
                            : "This mode needs two selected modifier targets.");
  }
  std::vector<CraftTarget> targets(request.selected.begin(),
                                   request.selected.begin() + static_cast<std::ptrdiff_t>(needed));
  for (CraftTarget& target : targets) target.set_state("Any");
  // A limit that is no number cannot be tested, so no currency is spent on it.
  if (const auto error = craft_goal_error(targets, "All")) {
    return warning(*error + " No currency was used.");
  }
  const long long exalted = std::max(0LL, request.exalted_count);
  std::vector<std::string> required =
      fracture ? std::vector<std::string>{"Chaos Orb", "Fracturing Orb"}
               : std::vector<std::string>{"Orb of Annulment", "Perfect Orb of Augmentation"};
  if (fracture && exalted > 0) required.emplace_back("Exalted Orb");
  if (const auto missing = cells.missing(required); !missing.empty()) {
    return warning("Capture these currency cells first:\n" + join_lines(missing));
  }

  SmartBatchJob job;
  job.mode = request.mode;
  job.targets = std::move(targets);
  job.items = request.items;
  job.minimum_item_level =
      static_cast<int>(std::clamp(request.minimum_item_level, 1LL, INT_LIMIT));
  job.maximum_item_level = static_cast<int>(std::clamp(
      request.maximum_item_level, static_cast<long long>(job.minimum_item_level), INT_LIMIT));
  job.bone_tier = request.bone_tier;
  job.exalted_count = static_cast<int>(std::min(exalted, INT_LIMIT));
  return job;
}

}  // namespace halvorn
