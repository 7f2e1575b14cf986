#pragma once
// The Live Exchange market as the program holds it: the client, the refresh worker, the page's
// view and the texts the page binds to. UI thread only; the worker reports through the UI
// event queue.
//
// A scan shows that it runs from the press until its outcome is shown, and for at least
// MIN_SCAN_SHOWN_MS: without a network a scan fails at once, and a running state that lasted one
// tick would look as if the press had done nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/observable.h"
#include "exchange/live_exchange_client.h"
#include "exchange/live_exchange_refresh.h"
#include "exchange/live_exchange_view.h"

namespace halvorn {

struct SettingsVars;

inline constexpr int MIN_SCAN_SHOWN_MS = 700;

class LiveExchangeMarket {
 public:
  // Runs `action` on the UI thread after `ms` milliseconds.
  using Schedule = std::function<void(int ms, std::function<void()> action)>;

  // `vars` and `events` must outlive the market. Without a schedule an outcome shows at once.
  LiveExchangeMarket(std::shared_ptr<const LiveExchangeClient> client, SettingsVars& vars,
                     UiEventQueue& events, Schedule schedule = {});

  // Starts one refresh with the league (trimmed) and category read now; the source line and
  // `scanning_var` say so at once. While a refresh runs, nothing happens.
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
  // True from the start of a refresh until its outcome is shown.
  Observable<bool> scanning_var{false};
  // Written after every fill of the table, so the page redraws it from view().table.
  Observable<int> table_version{0};
  std::string selected_row;

 private:
  void show_view();
  // Shows the outcome of a refresh now, or when the scan has been shown long enough.
  void show_outcome(std::function<void()> outcome);
  void fill_from_market();
  double minimum_roi() const;
  double budget() const;

  std::shared_ptr<const LiveExchangeClient> client_;
  SettingsVars& vars_;
  LiveExchangeRefresh refresh_;
  LiveExchangeView view_;
  Schedule schedule_;
  bool holding_ = false;  // the scan has not been shown for long enough yet
  std::optional<std::function<void()>> held_outcome_;
};

}  // namespace halvorn
