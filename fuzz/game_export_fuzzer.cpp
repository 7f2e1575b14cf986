// The game-data export: a modifier export and a base list, decoded from small documents, then
// the base catalog built over them and asked about the names it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "item_data/base_item_catalog.h"
#include "item_data/game_export.h"

namespace {

void check(const std::string& modifiers, const std::string& bases) {
  auto data = halvorn::decode_game_export(modifiers, bases);
  if (!data) __builtin_trap();
  if (!data->bases_loaded && !data->bases.empty()) __builtin_trap();
  if (!data->modifiers_loaded && !data->modifiers.empty()) __builtin_trap();
  for (const auto& base : data->bases)
    if (!base.record.is_object()) __builtin_trap();

  halvorn::BaseItemCatalog catalog(*data);
  if (catalog.records().size() != data->bases.size()) __builtin_trap();
  for (const auto& record : catalog.records()) {
    auto name = record.find("name");
    if (name == record.end() || !name->is_string()) continue;
    const std::string& text = name->get_ref<const std::string&>();
    (void)catalog.item_rules(text, "Rings");
    (void)catalog.item_rules("Glowing " + text + " of the Whale", "");
  }
}

}  // namespace

// The input is the modifier export, a NUL byte and the base list; without a NUL byte it is
// tried as each of the two.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  if (split != std::string_view::npos) {
    check(std::string(input.substr(0, split)), std::string(input.substr(split + 1)));
  } else {
    check(std::string(input), "");
    check("", std::string(input));
  }
  return 0;
}
