#include "item_art/item_art_loader.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <iostream>
#include <mutex>
#include <thread>

#include "common/threads.h"

namespace halvorn {

// Held by the loader and by every worker, so a worker outliving the loader stays valid.
struct ItemArtLoader::Shared {
  std::filesystem::path cache_dir;
  ItemArtSource source;
  Callback on_result;
  std::atomic<std::uint64_t> generation{0};

  // Taken around every call of the callback, so that closing waits for one in progress.
  std::mutex callback_mutex;
  bool closed = false;

  mutable std::mutex running_mutex;
  mutable std::condition_variable running_changed;
  std::size_t running = 0;

  void deliver(ItemArtResult result) {
    std::lock_guard lock(callback_mutex);
    if (closed || !on_result) return;
    try {
      on_result(std::move(result));
    } catch (const std::exception& error) {
      std::cerr << "item art: the result could not be handed over: " << error.what() << '\n';
    } catch (...) {
      std::cerr << "item art: the result could not be handed over\n";
    }
  }

  void finished() {
    {
      std::lock_guard lock(running_mutex);
      --running;
    }
    running_changed.notify_all();
  }
};

namespace {

ItemArtResult fetch_result(const std::filesystem::path& cache_dir, const ItemArtSource& source,
                           std::uint64_t generation, const std::string& base_type) {
  ItemArtResult result;
  result.generation = generation;
  result.expected_base_type = base_type;
  try {
    result.path = fetch_item_art(base_type, cache_dir, source);
  } catch (const std::exception& error) {
    result.failure = error.what();
  } catch (...) {
    result.failure = "unknown failure";
  }
  return result;
}

}  // namespace

ItemArtLoader::ItemArtLoader(std::filesystem::path cache_dir, Callback on_result,
                             ItemArtSource source)
    : shared_(std::make_shared<Shared>()) {
  shared_->cache_dir = std::move(cache_dir);
  shared_->source = std::move(source);
  shared_->on_result = std::move(on_result);
}

ItemArtLoader::~ItemArtLoader() {
  std::lock_guard lock(shared_->callback_mutex);
  shared_->closed = true;
}

std::uint64_t ItemArtLoader::load(std::string base_type) {
  const std::uint64_t generation = ++shared_->generation;
  {
    std::lock_guard lock(shared_->running_mutex);
    ++shared_->running;
  }
  try {
    std::thread worker([shared = shared_, generation, base_type] {
      set_current_thread_name("item-art-loader");
      shared->deliver(fetch_result(shared->cache_dir, shared->source, generation, base_type));
      shared->finished();
    });
    worker.detach();
  } catch (const std::exception& error) {
    // No thread to be had: report the failure at once, on the calling thread.
    ItemArtResult result;
    result.generation = generation;
    result.expected_base_type = std::move(base_type);
    result.failure = std::string("no worker thread: ") + error.what();
    shared_->deliver(std::move(result));
    shared_->finished();
  }
  return generation;
}

std::uint64_t ItemArtLoader::clear() { return ++shared_->generation; }

bool ItemArtLoader::is_current(std::uint64_t generation) const {
  return generation == shared_->generation.load();
}

std::uint64_t ItemArtLoader::current_generation() const { return shared_->generation.load(); }

std::size_t ItemArtLoader::running() const {
  std::lock_guard lock(shared_->running_mutex);
  return shared_->running;
}

bool ItemArtLoader::wait_until_idle(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(shared_->running_mutex);
  return shared_->running_changed.wait_for(lock, timeout, [this] { return shared_->running == 0; });
}

}  // namespace halvorn
