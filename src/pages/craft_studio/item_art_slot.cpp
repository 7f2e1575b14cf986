#include "pages/craft_studio/item_art_slot.h"

#include <QLabel>

#include "item_art/item_art_result.h"
#include "targets/item_capture.h"

namespace halvorn {

ItemArtSlot::ItemArtSlot(ItemCapture& capture, std::filesystem::path cache_dir,
                         ItemArtSource source)
    : capture_(capture) {
  loader_ = std::make_unique<ItemArtLoader>(
      std::move(cache_dir),
      [this](ItemArtResult result) {
        // Worker thread: only the hand-over, the widgets are the UI thread's.
        std::lock_guard lock(mailbox_mutex_);
        mailbox_.push_back(std::move(result));
      },
      std::move(source));
}

ItemArtSlot::~ItemArtSlot() { stop(); }

void ItemArtSlot::set_label(QLabel* label) { label_ = label; }
QLabel* ItemArtSlot::label() const { return label_.data(); }

void ItemArtSlot::stop() { loader_.reset(); }

void ItemArtSlot::show_caption(std::string_view text) {
  item_art_image_ = QPixmap();
  // Setting the label's text also removes its picture.
  capture_.picture_caption_var.set(std::string(text));
}

void ItemArtSlot::load_item_art(const ItemSnapshot& snapshot) {
  if (!label_ || !loader_) return;
  show_caption(LOADING_ART_CAPTION);
  loader_->load(snapshot.base_type);
}

void ItemArtSlot::clear_item_art(std::string_view text) {
  if (!label_) return;
  show_caption(text);
  if (loader_) loader_->clear();
}

void ItemArtSlot::show_arrived() {
  std::vector<ItemArtResult> results;
  {
    std::lock_guard lock(mailbox_mutex_);
    results.swap(mailbox_);
  }
  for (const ItemArtResult& result : results) apply_item_art(result);
}

std::size_t ItemArtSlot::arrived() const {
  std::lock_guard lock(mailbox_mutex_);
  return mailbox_.size();
}

void ItemArtSlot::apply_item_art(const ItemArtResult& result) {
  if (!label_ || !loader_) return;
  if (!item_art_result_applies(*loader_, result, capture_.captured_snapshot())) return;
  QPixmap picture;
  if (!result.path || !picture.load(QString::fromStdString(result.path->string()))) {
    show_caption(ART_NOT_AVAILABLE_CAPTION);
    return;
  }
  // Drawn from the full picture at the screen's pixel density, so it stays sharp there.
  const qreal ratio = label_->devicePixelRatioF();
  const int side = qRound(ITEM_ART_SLOT_SIZE * ratio);
  item_art_image_ = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  item_art_image_.setDevicePixelRatio(ratio);
  capture_.picture_caption_var.set(std::string());
  label_->setPixmap(item_art_image_);
}

}  // namespace halvorn
