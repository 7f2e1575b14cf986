#include "crafting/equipment_class_tags.h"

#include "crafting/item_class.h"

namespace halvorn {

std::vector<std::string> equipment_class_tags(std::string_view item_class) {
  std::string key = canonical_item_class(item_class);
  for (const auto& entry : EQUIPMENT_CLASS_TAGS) {
    if (entry.item_class != key) continue;
    std::vector<std::string> tags;
    for (auto tag : entry.tag_slots)
      if (!tag.empty()) tags.emplace_back(tag);
    return tags;
  }
  return {};
}

}  // namespace halvorn
