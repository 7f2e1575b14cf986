#pragma once
// The worker side of showing an item picture. Every request starts its own background thread
// "item-art-loader" that fetches the picture (fetch_item_art) and hands the result to the
// caller's callback on that thread. Each request gets a generation number; a later request or
// a clear makes every earlier one stale, so the UI side shows only the current result:
//
//   loader.load(snapshot.base_type);        // UI thread: show LOADING_ART_CAPTION
//   callback(result)                        // worker: post `result` to the UI thread, nothing else
//   if (loader.is_current(result)) show(result.path or result.caption())  // UI thread
//
// The check on the UI thread is needed even though stale results are reported as such,
// because a request can be made after a result was posted and before it is handled.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "item_art/item_art.h"
#include "item_art/item_art_captions.h"

namespace halvorn {

struct ItemArtResult {
  std::uint64_t generation = 0;
  std::string expected_base_type;             // the base type the request was made for
  std::optional<std::filesystem::path> path;  // the cached PNG file; absent: no picture
  std::string failure;  // why a fetch failed (network, status, parse, file); for diagnostics

  // What the slot shows besides the picture: nothing with a path, else "ART NOT\nAVAILABLE".
  std::string_view caption() const { return path ? std::string_view() : ART_NOT_AVAILABLE_CAPTION; }
};

class ItemArtLoader {
 public:
  // Called on the worker thread once per request, stale or not. It must only hand the result
  // over (post it to the UI thread); it must not touch widgets.
  using Callback = std::function<void(ItemArtResult)>;

  ItemArtLoader(std::filesystem::path cache_dir, Callback on_result, ItemArtSource source = {});
  // After this returns the callback is never called again; workers still running end on their
  // own (they do not keep the process alive).
  ~ItemArtLoader();
  ItemArtLoader(const ItemArtLoader&) = delete;
  ItemArtLoader& operator=(const ItemArtLoader&) = delete;

  // Starts a worker for the base type; returns the new request's generation.
  std::uint64_t load(std::string base_type);
  // Makes every earlier request stale (the slot went back to a caption).
  std::uint64_t clear();

  bool is_current(std::uint64_t generation) const;
  bool is_current(const ItemArtResult& result) const { return is_current(result.generation); }
  std::uint64_t current_generation() const;

  // Workers that have not finished yet; and a wait for none, for tests and orderly shutdowns.
  std::size_t running() const;
  bool wait_until_idle(std::chrono::milliseconds timeout) const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace halvorn
