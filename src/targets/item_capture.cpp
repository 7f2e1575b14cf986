#include "targets/item_capture.h"

#include "crafting/item_parser.h"
#include "item_data/base_item_catalog.h"
#include "item_data/modifier_catalog.h"

namespace halvorn {

ItemCapture::ItemCapture(const ModifierCatalog& catalog, const BaseItemCatalog* bases,
                         Observable<std::string>& item_class)
    : item_class_var(item_class), catalog_(catalog), bases_(bases) {}

void ItemCapture::add_change_listener(std::function<void()> listener) {
  listeners_.push_back(std::move(listener));
}

void ItemCapture::changed() {
  for (const auto& listener : listeners_) listener();
}

const ItemSnapshot& ItemCapture::capture_text(const std::string& text) {
  captured_snapshot_ = parse_item_text(text, bases_);
  const ItemSnapshot& snapshot = *captured_snapshot_;
  present_groups_ = detect_present_groups(catalog_, snapshot);
  captured_item_var.set(captured_item_line(snapshot));
  item_detail_var.set(item_detail_line(snapshot));
  if (auto item_class = item_class_for_selector(snapshot)) item_class_var.set(*item_class);
  changed();
  return snapshot;
}

void ItemCapture::manual_item_class_changed() {
  ManualItemClassChoice choice = choose_manual_item_class(item_class_var.get(), bases_);
  captured_snapshot_ = std::move(choice.captured_snapshot);
  present_groups_ = std::move(choice.present_modifier_groups);
  captured_item_var.set(choice.captured_item_line);
  item_detail_var.set(choice.item_detail_line);
  picture_caption_var.set(choice.picture_caption.value_or(ITEM_ART_PLACEHOLDER));
  changed();
}

}  // namespace halvorn
