#pragma once
// What a smart batch would run, decided before anything is sent: the job, or the one reason it
// cannot start (the mode, the queue, the selected targets, their limits, the currency cells),
// checked in that order. No window, no dialog and no input: the component shows the refusal.

#include <string>
#include <variant>
#include <vector>

#include "crafting/craft_target.h"
#include "smart_batch/smart_batch_lists.h"
#include "smart_batch/smart_batch_worker.h"

namespace halvorn {

// The player's choices at the press of the start button.
struct SmartBatchRequest {
  std::string mode;
  std::vector<QueuedItemSlot> items;
  std::vector<CraftTarget> selected;  // the target list's selection, in order
  long long minimum_item_level = 1;
  long long maximum_item_level = 100;
  long long exalted_count = 0;
  std::string bone_tier = "Preserved";
};

struct SmartBatchRefusal {
  std::string kind;  // the box: "info" or "warning"
  std::string text;
};

using SmartBatchPlan = std::variant<SmartBatchJob, SmartBatchRefusal>;

SmartBatchPlan plan_smart_batch(const SmartBatchRequest& request, const SmartCurrencyCells& cells);

}  // namespace halvorn
