#include "targets/target_list.h"

#include <algorithm>
#include <functional>

#include "common/dialogs.h"
#include "crafting/modifier_matching.h"
#include "item_data/modifier_catalog.h"

namespace halvorn {

TargetList::TargetList(std::vector<CraftTarget> targets) : selected_targets_(std::move(targets)) {}

std::vector<CraftTarget> TargetList::copy() const {
  std::lock_guard lock(state_lock_);
  return selected_targets_;
}

void TargetList::add_change_listener(std::function<void()> listener) {
  listeners_.push_back(std::move(listener));
}

void TargetList::set_save(std::function<void()> save) { save_ = std::move(save); }

void TargetList::set_refresh_target_tree(std::function<void()> refresh) {
  refresh_target_tree_ = std::move(refresh);
}

void TargetList::refresh_target_tree() {
  if (refresh_target_tree_) refresh_target_tree_();
}

void TargetList::set_limits_prompt(LimitsPrompt prompt) { prompt_ = std::move(prompt); }

void TargetList::set_highlighted_rows(std::vector<std::size_t> rows) {
  std::sort(rows.begin(), rows.end());
  highlighted_rows_ = std::move(rows);
}

void TargetList::changed() {
  // The rows are refilled, so what was highlighted is gone.
  highlighted_rows_.clear();
  refresh_target_tree();
  for (const auto& listener : listeners_) listener();
  if (save_) save_();
}

void TargetList::add_catalog_target(const ModifierRecord* record, const std::string& state,
                                    Dialogs& dialogs) {
  if (!record) {
    dialogs.show_info("Modifier Library", "Select a modifier first.");
    return;
  }
  if (!prompt_) return;
  // The record may go away with the search that follows the change: copy it first.
  const ModifierRecord chosen = *record;
  std::optional<TargetLimits> limits = prompt_(chosen.text, TargetLimits{});
  if (!limits) return;
  add_catalog_target(chosen, state, *limits);
}

void TargetList::edit_target_value(Dialogs& dialogs) {
  if (highlighted_rows_.empty()) {
    dialogs.show_info("Target value", "Select a target first.");
    return;
  }
  const std::size_t index = highlighted_rows_.front();
  std::optional<TargetLimits> current = limits_of(index);
  if (!current || !prompt_) return;
  std::optional<TargetLimits> limits = prompt_(selected_targets_[index].text(), *current);
  if (!limits) return;
  edit_target_value(index, *limits);
}

void TargetList::remove_target() { remove_target(highlighted_rows_); }

void TargetList::replace_all(std::vector<CraftTarget> targets, bool follow_up) {
  {
    std::lock_guard lock(state_lock_);
    selected_targets_ = std::move(targets);
  }
  if (follow_up) changed();
}

void TargetList::add_catalog_target(const ModifierRecord& record, const std::string& state,
                                    const TargetLimits& limits) {
  CraftTarget target;
  target.set_id(record.id);
  target.set_text(record.text);
  target.set_category(record.category);
  target.set_source(record.source);
  target.set_generation(record.details.generation);
  target.set_state(state);
  target.set_min_value(limits.min_value);
  target.set_max_value(limits.max_value);
  {
    std::lock_guard lock(state_lock_);
    auto existing = std::find_if(selected_targets_.begin(), selected_targets_.end(),
                                 [&](const CraftTarget& t) { return t.same_identity(target); });
    if (existing == selected_targets_.end()) {
      selected_targets_.push_back(std::move(target));
    } else {
      // Members of the old target that the new one does not set stay as they were.
      for (const auto& [key, value] : target.json().items()) existing->set_member(key, value);
    }
  }
  changed();
}

std::optional<TargetLimits> TargetList::limits_of(std::size_t index) const {
  if (index >= selected_targets_.size()) return std::nullopt;
  const CraftTarget& target = selected_targets_[index];
  auto limit = [](const CraftTarget::Json& value) -> std::optional<double> {
    if (value.is_number()) return value.get<double>();
    return std::nullopt;
  };
  return TargetLimits{limit(target.min_value()), limit(target.max_value())};
}

bool TargetList::edit_target_value(std::size_t index, const TargetLimits& limits) {
  {
    std::lock_guard lock(state_lock_);
    if (index >= selected_targets_.size()) return false;
    selected_targets_[index].set_min_value(limits.min_value);
    selected_targets_[index].set_max_value(limits.max_value);
  }
  changed();
  return true;
}

void TargetList::remove_target(std::vector<std::size_t> indices) {
  std::sort(indices.begin(), indices.end(), std::greater<>());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  {
    std::lock_guard lock(state_lock_);
    for (std::size_t index : indices) {
      if (index < selected_targets_.size()) {
        selected_targets_.erase(selected_targets_.begin() + static_cast<std::ptrdiff_t>(index));
      }
    }
  }
  changed();
}

std::vector<TargetRow> TargetList::rows() const {
  std::vector<TargetRow> rows;
  rows.reserve(selected_targets_.size());
  for (const CraftTarget& target : selected_targets_) {
    std::string state = target.state();
    rows.push_back({target_generation(target), state.empty() ? "Any" : state, target.text(),
                    target_value_label(target)});
  }
  return rows;
}

bool TargetList::contains(const std::string& id, const std::string& text) const {
  return std::any_of(selected_targets_.begin(), selected_targets_.end(),
                     [&](const CraftTarget& t) { return t.id() == id && t.text() == text; });
}

}  // namespace halvorn
