#include "smart_batch/smart_batch_worker.h"

#include <exception>

#include "common/text.h"
#include "crafting/craft_goal_key.h"
#include "crafting/desecration_bone.h"
#include "crafting/item_parser.h"
#include "crafting/modifier_matching.h"
#include "crafting/smart_craft_guard.h"
#include "platform/elevation_check.h"
#include "platform/platform.h"

namespace halvorn {

namespace {

void wait(std::chrono::milliseconds duration) { platform_backend().sleep_for(duration); }

bool running(const SmartBatchContext& context) {
  return context.monitoring.is_set() && context.smart_batch_active.is_set();
}

void require_game_in_front() {
  const ForegroundWindow window = foreground_window();
  if (!is_poe_window(window.title, window.process_name)) {
    throw SmartBatchEnded(SMART_LOST_FOCUS_ERROR);
  }
}

// Whether the next input may be sent: false after a stop; throws when the game left the front.
bool may_send(const SmartBatchContext& context) {
  if (!running(context)) return false;
  require_game_in_front();
  return true;
}

ItemSnapshot read_item(const SmartBatchContext& context) {
  return parse_item_text(copy_hovered_item_text(), context.bases);
}

class Batch {
 public:
  Batch(const SmartBatchJob& job, const SmartBatchContext& context)
      : job_(job),
        context_(context),
        run_label_(utc_timestamp(std::chrono::system_clock::now())),
        goal_key_(job.mode == FRACTURE_BATCH_MODE
                      ? craft_goal_key(job.targets, "Any selected", 1, "All")
                      : craft_goal_key(job.targets, "All selected", 2, "All")) {}

  void run() {
    int number = 0;
    for (const QueuedItemSlot& slot : job_.items) {
      ++number;
      if (!running(context_)) break;
      require_game_in_front();
      // Windows would drop every click sent to an elevated game without a word.
      if (auto refusal = elevated_game_refusal()) throw SmartBatchEnded(*refusal);
      if (!slot.position) {
        skip(number, "the captured position cannot be read.");
        continue;
      }
      move_pointer(slot.position->x, slot.position->y);
      wait(SMART_SLOT_SETTLE);
      const ItemSnapshot item = read_item(context_);
      SmartCraftGuard guard{slot.item_class.empty() ? "Any item" : slot.item_class, slot.base_type,
                            job_.minimum_item_level, job_.maximum_item_level};
      const auto [accepted, reason] = guard.validate(item);
      if (!accepted) {
        skip(number, reason);
        continue;
      }
      if (job_.mode == FRACTURE_BATCH_MODE) {
        fracture(number, *slot.position, item);
      } else {
        annul_and_augment(number, *slot.position, item);
      }
    }
  }

  int completed = 0;
  int skipped = 0;

 private:
  void post(const std::string& text) { context_.events.put({UiEventKind::smart_status, text}); }
  void skip(int number, const std::string& reason) {
    ++skipped;
    post("Skipped slot " + std::to_string(number) + ": " + reason);
  }
  // One application and its read, which the roll history keeps.
  std::optional<std::string> apply(const std::string& name, ScreenPoint item) {
    std::optional<std::string> text = apply_smart_currency(context_, name, item);
    if (text && context_.roll_sink) {
      context_.roll_sink(
          {std::chrono::system_clock::now(), run_label_, name, *text, goal_met(*text), goal_key_});
    }
    return text;
  }
  bool goal_met(const std::string& text) const {
    if (job_.mode == FRACTURE_BATCH_MODE) {
      return find_craft_goal_match(text, job_.targets, "Any selected", 1, "All").has_value();
    }
    return find_craft_goal_match(text, job_.targets, "All selected", 2, "All").has_value();
  }

  void fracture(int number, ScreenPoint position, const ItemSnapshot& item) {
    const std::string_view kind = desecration_bone_for(item.item_class);
    const std::string bone = bone_currency_name(job_.bone_tier, kind);
    if (kind == UNSUPPORTED_BONE || !context_.cells.find(bone)) {
      ++skipped;
      post("Skipped " + item.base_type + ": capture the matching " + bone + " cell first.");
      return;
    }
    bool met = goal_met(item.raw_text);
    for (int chaos = 0; !met && chaos < SMART_ROLL_LIMIT && running(context_); ++chaos) {
      const std::optional<std::string> text = apply("Chaos Orb", position);
      if (!text) break;
      met = goal_met(*text);
    }
    if (!running(context_)) return;
    if (!met) {
      ++skipped;
      post("Slot " + std::to_string(number) + " stopped after the 500-Chaos safety limit.");
      return;
    }
    for (int exalted = 0; exalted < job_.exalted_count && running(context_); ++exalted) {
      if (!apply("Exalted Orb", position)) break;
    }
    if (!running(context_)) return;
    if (!apply(bone, position) || !apply("Fracturing Orb", position)) return;
    ++completed;
    post("Fracture attempted on slot " + std::to_string(number) +
         "; continuing regardless of the result.");
  }

  void annul_and_augment(int number, ScreenPoint position, const ItemSnapshot& item) {
    bool met = goal_met(item.raw_text);
    for (int applied = 0; !met && applied < SMART_ROLL_LIMIT && running(context_); ++applied) {
      const ItemSnapshot current = read_item(context_);
      if (fold(current.rarity) != "magic") {
        skip(number, "Magic Annul + Augment requires a magic item.");
        return;
      }
      const char* currency = current.explicit_modifiers().size() < 2 ? "Perfect Orb of Augmentation"
                                                                     : "Orb of Annulment";
      const std::optional<std::string> text = apply(currency, position);
      if (!text) break;
      met = goal_met(*text);
    }
    if (met) {
      ++completed;
      post("Both targets found on slot " + std::to_string(number) + ".");
    }
  }

  const SmartBatchJob& job_;
  const SmartBatchContext& context_;
  const std::string run_label_;  // when the batch began, for the roll history
  const std::string goal_key_;   // the goals goal_met checks, named as the roll history names them
};

}  // namespace

std::optional<std::string> apply_smart_currency(const SmartBatchContext& context,
                                                const std::string& name, ScreenPoint item) {
  const std::optional<ScreenPoint> cell = context.cells.find(name);
  if (!cell) throw SmartBatchEnded("the " + name + " cell is not captured.");
  if (!may_send(context)) return std::nullopt;
  move_pointer(cell->x, cell->y);
  wait(SMART_POINTER_SETTLE);
  if (!may_send(context)) return std::nullopt;
  send_right_click();
  wait(SMART_PICKUP_WAIT);
  if (!may_send(context)) return std::nullopt;
  move_pointer(item.x, item.y);
  wait(SMART_POINTER_SETTLE);
  if (!may_send(context)) return std::nullopt;
  send_left_click();
  context.events.put({UiEventKind::craft_attempt, name});
  wait(SMART_APPLY_SETTLE);
  context.events.put({UiEventKind::clipboard_check, {}});
  return copy_hovered_item_text();
}

void run_smart_batch(const SmartBatchJob& job, const SmartBatchContext& context) {
  Batch batch(job, context);
  std::string reason;  // why the batch ended early; empty when it went through its queue
  try {
    batch.run();
    if (!running(context)) reason = SMART_STOPPED_REASON;
  } catch (const SmartBatchEnded& ended) {
    reason = ended.what();
  } catch (const InputError& error) {
    reason = error.what();
  } catch (const std::exception& error) {
    reason = error.what();
  }
  context.smart_batch_active.clear();
  context.monitoring.clear();
  release_all_inputs();
  context.events.put({UiEventKind::smart_status, smart_batch_end_text(reason, batch.completed,
                                                                      batch.skipped)});
}

std::string smart_batch_end_text(std::string reason, int completed, int skipped) {
  const std::string counts =
      std::to_string(completed) + " completed, " + std::to_string(skipped) + " skipped.";
  if (reason.empty()) return "Batch complete: " + counts;
  while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
  return "Smart batch stopped: " + reason + " \u00b7 " + counts;
}

}  // namespace halvorn
