#pragma once
// The market refresh worker, without widgets: one background thread "live-exchange-refresh"
// per refresh, never two at once, that fetches and analyses the market, keeps the finished
// snapshot under its own lock and reports on the UI event queue ("live_exchange_ready", or
// "live_exchange_error" with the error's text). The worker shares its state with this object
// through a shared block, so destroying the refresh while a fetch runs is safe: the worker
// finishes on its own and posts nothing more.

#include <chrono>
#include <memory>
#include <string>

#include "common/threads.h"
#include "exchange/live_exchange_client.h"
#include "exchange/live_market.h"

namespace halvorn {

inline constexpr const char* LIVE_EXCHANGE_THREAD_NAME = "live-exchange-refresh";

class LiveExchangeRefresh {
 public:
  // The queue must outlive this object; the client is shared with the worker.
  LiveExchangeRefresh(std::shared_ptr<const LiveExchangeClient> client, UiEventQueue& events);
  ~LiveExchangeRefresh();
  LiveExchangeRefresh(const LiveExchangeRefresh&) = delete;
  LiveExchangeRefresh& operator=(const LiveExchangeRefresh&) = delete;

  // Starts one refresh with inputs read on the caller's thread; false (and nothing started)
  // while another refresh runs.
  bool start(const std::string& league, const std::string& category, bool force);
  bool running() const;
  // "3 / 14 categories" while a refresh runs, empty otherwise.
  std::string progress_text() const;
  // The market of the last refresh that succeeded; nullptr before the first.
  std::shared_ptr<const LiveMarket> market() const;
  // Waits until no refresh runs; false when the time-out passed first.
  bool wait_idle(std::chrono::milliseconds timeout) const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace halvorn
