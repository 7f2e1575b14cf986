#pragma once
// The Craft Studio page's picture slot: a capture shows "LOADING\nART" and starts a worker for
// the item's base type; the worker leaves its result in the slot's mailbox, and the UI tick
// shows it (show_arrived), unless another capture or a class change came in between. The
// caption is the capture's picture_caption_var, which the slot's label is bound to. UI thread
// only, except the loader's callback, which only fills the mailbox.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include <QPixmap>
#include <QPointer>

#include "crafting/item_snapshot.h"
#include "item_art/item_art.h"
#include "item_art/item_art_captions.h"
#include "item_art/item_art_loader.h"

class QLabel;

namespace halvorn {

class ItemCapture;

// The slot's side in device-independent pixels.
inline constexpr int ITEM_ART_SLOT_SIZE = 112;

class ItemArtSlot {
 public:
  ItemArtSlot(ItemCapture& capture, std::filesystem::path cache_dir, ItemArtSource source);
  ~ItemArtSlot();
  ItemArtSlot(const ItemArtSlot&) = delete;
  ItemArtSlot& operator=(const ItemArtSlot&) = delete;

  // The page's label; until it is set (or once it is gone) the slot does nothing.
  void set_label(QLabel* label);
  QLabel* label() const;
  // The picture currently shown (null when the slot shows a caption).
  const QPixmap& item_art_image() const { return item_art_image_; }
  // Null once stopped.
  const ItemArtLoader* loader() const { return loader_.get(); }

  void load_item_art(const ItemSnapshot& snapshot);
  void clear_item_art(std::string_view text = ITEM_ART_CAPTION);
  void apply_item_art(const ItemArtResult& result);
  // Shows what the workers have left in the mailbox since the last call (the UI tick calls it).
  void show_arrived();
  // Results in the mailbox, not yet shown or dropped.
  std::size_t arrived() const;

  // Ends the hand-overs: no result is shown after this. Called before the widgets go.
  void stop();

 private:
  void show_caption(std::string_view text);

  ItemCapture& capture_;
  // Filled by the workers, emptied by show_arrived; what is left goes with the slot.
  mutable std::mutex mailbox_mutex_;
  std::vector<ItemArtResult> mailbox_;
  QPointer<QLabel> label_;
  QPixmap item_art_image_;
  // Declared last: destroyed first, so no callback fills a dying mailbox.
  std::unique_ptr<ItemArtLoader> loader_;
};

}  // namespace halvorn
