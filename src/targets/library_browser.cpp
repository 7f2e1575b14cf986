#include "targets/library_browser.h"

#include "item_data/modifier_catalog.h"
#include "targets/item_capture.h"
#include "targets/target_list.h"

namespace halvorn {

LibraryBrowser::LibraryBrowser(const ModifierCatalog& catalog, const ItemCapture& capture,
                               const TargetList& targets)
    : catalog_(catalog), capture_(capture), targets_(targets) {}

void LibraryBrowser::search_catalog() {
  const auto& captured = capture_.captured_snapshot();
  view_ = halvorn::search_catalog(catalog_, catalog_search_var.get(), catalog_affix_var.get(),
                                  captured ? &*captured : nullptr,
                                  capture_.present_modifier_groups(), targets_.selected_targets());
  // The rows are new: no row is highlighted until the table says so, and the details no longer
  // describe one.
  selected_row_.reset();
  catalog_details_var.set({});
  catalog_count_var.set(view_.count_line);
  for (const auto& listener : listeners_) listener(view_);
}

void LibraryBrowser::add_results_listener(std::function<void(const LibraryView&)> listener) {
  listeners_.push_back(std::move(listener));
}

void LibraryBrowser::show_catalog_details(std::optional<std::size_t> index) {
  selected_row_ = index && *index < view_.catalog_results.size() ? index : std::nullopt;
  if (const ModifierRecord* record = selected_catalog_record()) {
    catalog_details_var.set(catalog_details_text(*record));
  }
}

const ModifierRecord* LibraryBrowser::selected_catalog_record() const {
  if (!selected_row_) return nullptr;
  return view_.catalog_results[*selected_row_];
}

}  // namespace halvorn
