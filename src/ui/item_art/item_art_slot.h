#pragma once
// The Craft Studio page's picture slot: a capture shows "LOADING\nART" and starts a worker for
// the item's base type; its result is handed to the UI thread through a zero-delay posted call
// and shown there, unless another capture or a class change came in between. The caption is
// the capture's picture_caption_var, which the slot's label is bound to. UI thread only,
// except the loader's callback, which only posts.

#include <filesystem>
#include <memory>
#include <string_view>

#include <QObject>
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

  // Ends the hand-overs: no result is shown after this. Called before the widgets go.
  void stop();

 private:
  void show_caption(std::string_view text);

  ItemCapture& capture_;
  // Receives the posted hand-overs; the ones still pending are discarded with it.
  QObject context_;
  QPointer<QLabel> label_;
  QPixmap item_art_image_;
  // Declared last: destroyed first, so no callback posts to a dying context.
  std::unique_ptr<ItemArtLoader> loader_;
};

}  // namespace halvorn
