#pragma once
// The library browser: the search text, the category and library filter, the records shown
// (narrowed to what can still roll on the captured item), the highlighted record and its
// explanation, and the count line. Searching again is what follows every change of the target
// list or of the captured item. UI thread only.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/observable.h"
#include "targets/library_search.h"

namespace halvorn {

class ItemCapture;
class ModifierCatalog;
class TargetList;

class LibraryBrowser {
 public:
  LibraryBrowser(const ModifierCatalog& catalog, const ItemCapture& capture,
                 const TargetList& targets);
  LibraryBrowser(const LibraryBrowser&) = delete;
  LibraryBrowser& operator=(const LibraryBrowser&) = delete;

  Observable<std::string> catalog_search_var{DEFAULT_LIBRARY_SEARCH};
  Observable<std::string> catalog_category_var{"All"};
  Observable<std::string> catalog_affix_var{"All"};  // the library filter selector
  Observable<std::string> catalog_count_var;
  Observable<std::string> catalog_details_var;

  // Runs the search for the current values and the captured item, replaces the results and
  // the count line, empties the details, and tells the result listeners (the library table).
  void search_catalog();
  void add_results_listener(std::function<void(const LibraryView&)> listener);

  const LibraryView& view() const { return view_; }
  const std::vector<const ModifierRecord*>& catalog_results() const {
    return view_.catalog_results;
  }

  // Highlights row `index` (none: no row) and writes its explanation into the details area;
  // without a row the details stay as they are.
  void show_catalog_details(std::optional<std::size_t> index);
  // The record of the highlighted row, or null.
  const ModifierRecord* selected_catalog_record() const;

 private:
  const ModifierCatalog& catalog_;
  const ItemCapture& capture_;
  const TargetList& targets_;
  LibraryView view_;
  std::optional<std::size_t> selected_row_;
  std::vector<std::function<void(const LibraryView&)>> listeners_;
};

}  // namespace halvorn
