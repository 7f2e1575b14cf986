#include "exchange/live_exchange_refresh.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "common/text.h"

namespace halvorn {

struct LiveExchangeRefresh::Shared {
  std::shared_ptr<const LiveExchangeClient> client;
  mutable std::mutex mutex;
  mutable std::condition_variable idle;
  UiEventQueue* events = nullptr;  // cleared when the refresh object goes away
  bool running = false;
  int done = 0;
  int total = 0;
  std::shared_ptr<const LiveMarket> market;
};

LiveExchangeRefresh::LiveExchangeRefresh(std::shared_ptr<const LiveExchangeClient> client,
                                         UiEventQueue& events)
    : shared_(std::make_shared<Shared>()) {
  shared_->client = std::move(client);
  shared_->events = &events;
}

LiveExchangeRefresh::~LiveExchangeRefresh() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->events = nullptr;
}

bool LiveExchangeRefresh::start(const std::string& league, const std::string& category,
                                bool force) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->running) return false;
    shared_->running = true;
    shared_->done = 0;
    shared_->total = 0;
  }
  std::shared_ptr<Shared> shared = shared_;
  std::string trimmed = trim(league);
  try {
    // Detached: a fetch can take minutes and must never hold up the end of the process.
    std::thread([shared, trimmed, category, force] {
      set_current_thread_name(LIVE_EXCHANGE_THREAD_NAME);
      std::optional<UiEvent> outcome;
      try {
        LiveMarket market =
            shared->client->fetch(trimmed, category, force, [&](int done, int total) {
              std::lock_guard<std::mutex> lock(shared->mutex);
              shared->done = done;
              shared->total = total;
            });
        auto snapshot = std::make_shared<const LiveMarket>(std::move(market));
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->market = std::move(snapshot);
        outcome = UiEvent{UiEventKind::live_exchange_ready, {}};
      } catch (const std::exception& error) {
        outcome = UiEvent{UiEventKind::live_exchange_error, error.what()};
      } catch (...) {
        outcome = UiEvent{UiEventKind::live_exchange_error, "unknown error"};
      }
      // The outcome is posted and the refresh marked finished in one step, so a refresh
      // started on the ready event is never refused.
      std::lock_guard<std::mutex> lock(shared->mutex);
      if (shared->events) shared->events->put(std::move(*outcome));
      shared->running = false;
      shared->idle.notify_all();
    }).detach();
  } catch (const std::system_error& error) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->running = false;
    shared_->idle.notify_all();
    if (shared_->events) {
      shared_->events->put({UiEventKind::live_exchange_error, error.what()});
    }
    return false;
  }
  return true;
}

bool LiveExchangeRefresh::running() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->running;
}

std::string LiveExchangeRefresh::progress_text() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (!shared_->running || shared_->total == 0) return {};
  return std::to_string(shared_->done) + " / " + std::to_string(shared_->total) + " categories";
}

std::shared_ptr<const LiveMarket> LiveExchangeRefresh::market() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->market;
}

bool LiveExchangeRefresh::wait_idle(std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  return shared_->idle.wait_for(lock, timeout, [&] { return !shared_->running; });
}

}  // namespace halvorn
