#pragma once
// The Live Exchange market as the program holds it: the client, the refresh worker, the page's
// view and the texts the page binds to. UI thread only; the worker reports through the UI
// event queue.

#include <memory>
#include <string>
#include <string_view>

#include "common/observable.h"
#include "exchange/live_exchange_client.h"
#include "exchange/live_exchange_refresh.h"
#include "exchange/live_exchange_view.h"

namespace halvorn {

struct SettingsVars;

class LiveExchangeMarket {
 public:
  // `vars` and `events` must outlive the market.
  LiveExchangeMarket(std::shared_ptr<const LiveExchangeClient> client, SettingsVars& vars,
                     UiEventQueue& events);

  // Starts one refresh with the league (trimmed) and category read now; the source line says
  // so at once. A refresh that is still running keeps running and no second one starts.
  void refresh_live_exchange(bool force);
  // "live_exchange_ready": fills the table and texts from the last finished market.
  void populate_live_exchange();
  // "live_exchange_error:<text>".
  void refresh_failed(std::string_view error_text);
  // Projects the route shown in `selected_row` against the budget.
  void live_exchange_selected();
  // The page's selection: remembers the row id, then projects it.
  void select_row(std::string row_id);
  // Copies the worker's progress into `progress_var` ("3 / 14 categories", empty when idle).
  void update_progress();
  // The page exists from now on; before this, fills and selections do nothing.
  void page_built();

  const LiveExchangeView& view() const { return view_; }
  const LiveExchangeRefresh& refresh() const { return refresh_; }
  std::shared_ptr<const LiveMarket> live_exchange() const { return refresh_.market(); }

  Observable<std::string> exchange_source_var{std::string(LIVE_EXCHANGE_NOT_LOADED)};
  Observable<std::string> exchange_detail_var{std::string(LIVE_EXCHANGE_INITIAL_DETAIL)};
  Observable<std::string> progress_var;
  // Written after every fill of the table, so the page redraws it from view().table.
  Observable<int> table_version{0};
  std::string selected_row;

 private:
  void show_view();
  double minimum_roi() const;
  double budget() const;

  std::shared_ptr<const LiveExchangeClient> client_;
  SettingsVars& vars_;
  LiveExchangeRefresh refresh_;
  LiveExchangeView view_;
};

}  // namespace halvorn
