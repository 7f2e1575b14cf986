#include "exchange/live_exchange_market.h"

#include <utility>

#include "settings/settings_vars.h"

namespace halvorn {

namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

LiveExchangeMarket::LiveExchangeMarket(std::shared_ptr<const LiveExchangeClient> client,
                                       SettingsVars& vars, UiEventQueue& events, Schedule schedule)
    : client_(std::move(client)),
      vars_(vars),
      refresh_(client_, events),
      schedule_(std::move(schedule)) {
  view_.built = false;
}

void LiveExchangeMarket::refresh_live_exchange(bool force) {
  if (refresh_.running() || scanning_var.get()) return;  // the scan under way goes on
  live_exchange_refresh_started(view_);
  exchange_source_var.set(view_.source_line);
  scanning_var.set(true);
  if (schedule_) {
    holding_ = true;
    schedule_(MIN_SCAN_SHOWN_MS, [this] {
      holding_ = false;
      if (!held_outcome_) return;
      std::function<void()> outcome = std::move(*held_outcome_);
      held_outcome_.reset();
      outcome();
    });
  }
  // A refresh that cannot start posts its failure like any other.
  refresh_.start(trimmed(vars_.exchange_league_var.get()), vars_.exchange_category_var.get(),
                 force);
  update_progress();
}

void LiveExchangeMarket::show_outcome(std::function<void()> outcome) {
  if (holding_) {
    held_outcome_ = std::move(outcome);  // the last one wins
    return;
  }
  outcome();
}

void LiveExchangeMarket::populate_live_exchange() {
  show_outcome([this] {
    fill_from_market();
    scanning_var.set(false);
  });
}

void LiveExchangeMarket::fill_from_market() {
  const std::shared_ptr<const LiveMarket> market = refresh_.market();
  if (!market || !view_.built) return;
  halvorn::populate_live_exchange(view_, market.get(), minimum_roi());
  selected_row.clear();
  vars_.exchange_league_var.set(view_.league_choice);
  show_view();
  table_version.set(table_version.get() + 1);
}

void LiveExchangeMarket::refresh_failed(std::string_view error_text) {
  show_outcome([this, text = std::string(error_text)] {
    live_exchange_refresh_failed(view_, text);
    exchange_source_var.set(view_.source_line);
    scanning_var.set(false);
  });
}

void LiveExchangeMarket::live_exchange_selected() {
  const std::shared_ptr<const LiveMarket> market = refresh_.market();
  if (selected_row.empty()) return;
  halvorn::live_exchange_selected(view_, market.get(), selected_row, budget());
  exchange_detail_var.set(view_.detail_text);
}

void LiveExchangeMarket::select_row(std::string row_id) {
  selected_row = std::move(row_id);
  live_exchange_selected();
}

void LiveExchangeMarket::update_progress() {
  std::string text = refresh_.progress_text();
  if (text != progress_var.get()) progress_var.set(std::move(text));
}

void LiveExchangeMarket::page_built() { view_.built = true; }

void LiveExchangeMarket::show_view() {
  exchange_source_var.set(view_.source_line);
  exchange_detail_var.set(view_.detail_text);
}

// A field that does not read as a number keeps its last readable value.
double LiveExchangeMarket::minimum_roi() const {
  return vars_.exchange_min_roi_var.number().value_or(vars_.exchange_min_roi_var.last_number());
}

double LiveExchangeMarket::budget() const {
  return vars_.exchange_budget_var.number().value_or(vars_.exchange_budget_var.last_number());
}

}  // namespace halvorn
