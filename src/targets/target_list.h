#pragma once
// The target list: `selected_targets` with `state_lock`, the rules for adding, replacing,
// editing and removing targets, and what follows every change (the table refilled, the library
// searched again, the settings saved, in that order).
//
// The UI thread is the only writer, and it changes the list only while holding `state_lock`;
// the clicker copies it under the same lock (with the run snapshot), so it sees the old or the
// new list, never a half-changed one.

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "crafting/craft_target.h"

namespace halvorn {

class Dialogs;
struct ModifierRecord;

// The value dialog's result: each limit a number, or none for no limit.
struct TargetLimits {
  std::optional<double> min_value;
  std::optional<double> max_value;
};

// Asks the player for the limits of a target with this modifier text, showing `initial`;
// absent when the player cancelled. The program opens the value dialog; tests answer directly.
using LimitsPrompt = std::function<std::optional<TargetLimits>(const std::string& text,
                                                               const TargetLimits& initial)>;

// One row of the selected-targets table.
struct TargetRow {
  std::string affix;     // the target's side: "Prefix", "Suffix" or "Any"
  std::string state;     // its required state, or "Any"
  std::string modifier;  // its text
  std::string value;     // "Any value", "At least 30", ...
};

class TargetList {
 public:
  explicit TargetList(std::vector<CraftTarget> targets = {});
  TargetList(const TargetList&) = delete;
  TargetList& operator=(const TargetList&) = delete;

  std::mutex& state_lock() { return state_lock_; }

  // The list. On the UI thread, or on any thread while holding `state_lock`.
  const std::vector<CraftTarget>& selected_targets() const { return selected_targets_; }
  // A copy taken under `state_lock`, for any thread.
  std::vector<CraftTarget> copy() const;

  // What every change is followed by: the table's refill, the listeners in the order they were
  // added (the library search), then the save.
  void set_refresh_target_tree(std::function<void()> refresh);
  void add_change_listener(std::function<void()> listener);
  void set_save(std::function<void()> save);

  // Runs the follow-ups of a change (a profile applied without a target list of its own).
  void notify_changed() { changed(); }
  // The table's refill on its own (page construction, and after a profile replaced the list).
  void refresh_target_tree();

  // The value dialog the add and edit flows open.
  void set_limits_prompt(LimitsPrompt prompt);
  const LimitsPrompt& limits_prompt() const { return prompt_; }
  // The highlighted rows of the selected-targets table, in table order; every change clears
  // them (the table is refilled).
  void set_highlighted_rows(std::vector<std::size_t> rows);
  const std::vector<std::size_t>& highlighted_rows() const { return highlighted_rows_; }

  // The Add Target button: without a highlighted library record (null) the box "Modifier
  // Library"; otherwise the value dialog for the record's text, and a cancel changes nothing.
  void add_catalog_target(const ModifierRecord* record, const std::string& state, Dialogs& dialogs);
  // The Edit Value button: the first highlighted row's limits through the value dialog; the box
  // "Target value" when no row is highlighted.
  void edit_target_value(Dialogs& dialogs);
  // The Remove Target button: every highlighted row.
  void remove_target();

  // Replaces the whole list. Start-up loads it without the follow-ups; applying a profile
  // runs them.
  void replace_all(std::vector<CraftTarget> targets, bool follow_up = true);

  // A target made from a library record with the new-target state and the dialog's limits. A
  // target with the record's id and text is overwritten in place (category, source, generation,
  // state and both limits replaced); otherwise the new one is appended.
  void add_catalog_target(const ModifierRecord& record, const std::string& state,
                          const TargetLimits& limits);
  // The limits of the target at `index`, or none outside the list.
  std::optional<TargetLimits> limits_of(std::size_t index) const;
  // Replaces both limits of the target at `index`; an index outside the list changes nothing
  // and runs no follow-up. Returns whether it was inside.
  bool edit_target_value(std::size_t index, const TargetLimits& limits);
  // Removes every listed index from the highest down, passing over those outside the list; the
  // follow-ups run also when nothing was removed.
  void remove_target(std::vector<std::size_t> indices);

  // The selected-targets table, one row per target in order.
  std::vector<TargetRow> rows() const;
  // Whether a target has this record's identity (the library's "selected" tag).
  bool contains(const std::string& id, const std::string& text) const;

 private:
  void changed();

  mutable std::mutex state_lock_;
  std::vector<CraftTarget> selected_targets_;
  std::function<void()> refresh_target_tree_;
  std::vector<std::function<void()>> listeners_;
  std::function<void()> save_;
  LimitsPrompt prompt_;
  std::vector<std::size_t> highlighted_rows_;
};

}  // namespace halvorn
