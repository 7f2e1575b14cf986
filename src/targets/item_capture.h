#pragma once
// The captured item: the snapshot that narrows the library, the modifier groups it already
// carries, the two item lines under its picture, the picture slot's caption, and the item
// class selector's value with its manual class change. A capture or a manual class choice is
// followed by the change listeners (the library searched again, the settings saved). UI
// thread only.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/observable.h"
#include "crafting/item_snapshot.h"
#include "targets/item_capture_view.h"

namespace halvorn {

class BaseItemCatalog;
class ModifierCatalog;

// The picture slot's caption before any capture.
inline constexpr const char* ITEM_ART_PLACEHOLDER = "ITEM\nART";

class ItemCapture {
 public:
  // `item_class_var` is the item class selector's value (the persisted "item_base").
  ItemCapture(const ModifierCatalog& catalog, const BaseItemCatalog* bases,
              Observable<std::string>& item_class_var);
  ItemCapture(const ItemCapture&) = delete;
  ItemCapture& operator=(const ItemCapture&) = delete;

  const std::optional<ItemSnapshot>& captured_snapshot() const { return captured_snapshot_; }
  const std::set<std::string>& present_modifier_groups() const { return present_groups_; }

  Observable<std::string> captured_item_var{NO_ITEM_CAPTURED_LINE};
  Observable<std::string> item_detail_var{NO_ITEM_DETAIL_LINE};
  Observable<std::string> picture_caption_var{ITEM_ART_PLACEHOLDER};
  Observable<std::string>& item_class_var;

  void add_change_listener(std::function<void()> listener);

  // The copied text of the hovered item: parsed with the base catalog (any text gives a
  // snapshot), its groups detected, both lines written, and the selector moved to its class
  // when that class is one of the selector's (the selector's action does not run). Returns
  // the new snapshot.
  const ItemSnapshot& capture_text(const std::string& text);

  // The item class selector's action, with the class it now shows.
  void manual_item_class_changed();

 private:
  void changed();

  const ModifierCatalog& catalog_;
  const BaseItemCatalog* bases_;
  std::optional<ItemSnapshot> captured_snapshot_;
  std::set<std::string> present_groups_;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace halvorn
