#pragma once
// The smart batch's worker: for every queued cell it moves the pointer there, re-reads and
// validates the item, then applies currency by picking it up from its captured cell with a
// right click and applying it with a left click, reading the item after each application.
// Two recipes: Fracture Batch and Magic Annul + Augment.
//
// It works from copies taken at the start, the immutable base catalog and the live currency
// cell map; it reports only through UI events and acts only through the platform operations.
// Every input is sent only while both run flags are set and the game is in front, so a stop
// (F2, STOP, START / STOP) or a change of window is never followed by another click; whatever
// ends the batch, all input is released and the completion message is posted last.

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/threads.h"
#include "crafting/craft_target.h"
#include "run/verified_roll.h"
#include "smart_batch/smart_batch_lists.h"

namespace halvorn {

class BaseLookup;

inline constexpr const char* FRACTURE_BATCH_MODE = "Fracture Batch";
inline constexpr const char* MAGIC_ANNUL_AUGMENT_MODE = "Magic Annul + Augment";

// The fixed timing of one application and of a new slot.
inline constexpr std::chrono::milliseconds SMART_POINTER_SETTLE{60};
inline constexpr std::chrono::milliseconds SMART_PICKUP_WAIT{80};
inline constexpr std::chrono::milliseconds SMART_APPLY_SETTLE{180};
inline constexpr std::chrono::milliseconds SMART_SLOT_SETTLE{100};
// Rolling currencies per slot (Chaos Orbs; augmentations and annulments together).
inline constexpr int SMART_ROLL_LIMIT = 500;

// Reasons the status line gives for a batch that ended early.
inline constexpr const char* SMART_LOST_FOCUS_ERROR = "Path of Exile 2 lost focus";
inline constexpr const char* SMART_STOPPED_REASON = "F2 or STOP was pressed";

// What a batch runs on, fixed at its start.
struct SmartBatchJob {
  std::string mode;                  // FRACTURE_BATCH_MODE or MAGIC_ANNUL_AUGMENT_MODE
  std::vector<CraftTarget> targets;  // copies, each with the state "Any"
  std::vector<QueuedItemSlot> items;
  int minimum_item_level = 1;
  int maximum_item_level = 100;
  std::string bone_tier = "Preserved";
  int exalted_count = 0;
};

struct SmartBatchContext {
  Flag& monitoring;
  Flag& smart_batch_active;
  UiEventQueue& events;
  const SmartCurrencyCells& cells;
  const BaseLookup* bases = nullptr;
  // Where the read after each application goes (the roll history); may be empty.
  RollSink roll_sink = {};
};

// Runs the whole batch on the calling thread (the component starts it on "smart-craft-batch").
void run_smart_batch(const SmartBatchJob& job, const SmartBatchContext& context);

// The batch's last status line: "Batch complete: 2 completed, 1 skipped." for a batch that
// went through its queue, else "Smart batch stopped: {reason} · {counts}".
std::string smart_batch_end_text(std::string reason, int completed, int skipped);

// One application: pick up `name` from its cell, apply it to the item at `item`, read the item
// back and return its text. Nothing (and no further input) when a run flag was cleared before
// one of its inputs. Throws SmartBatchEnded when the cell is missing or the game is not in
// front before an input, and InputError when the system refused one.
std::optional<std::string> apply_smart_currency(const SmartBatchContext& context,
                                                 const std::string& name, ScreenPoint item);

// Ends a batch before the next input, with the reason for the status line ("" for a stop).
class SmartBatchEnded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace halvorn
