#pragma once
// One page of the main window: its navigation label, the header the shell draws at its top, and
// the builder that fills the rest. The program's pages are one list of these, in sidebar order.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace halvorn {

class ApplicationShell;

// Fills one page's content frame below the header the shell drew; `shell` is the window's shell
// (its theme and currency icons), which is still being built.
using PageBuilder = std::function<void(QWidget* content, ApplicationShell& shell)>;

struct PageSpec {
  std::string label;    // the sidebar button; tests and tools find the page by it
  std::string eyebrow;  // empty: the header is a section title (title and subtitle only)
  std::string title;
  std::string subtitle;
  PageBuilder builder;  // empty: the page shows its header only
};

// The index of the page labelled `label` in `pages`, or -1.
inline int page_index(const std::vector<PageSpec>& pages, std::string_view label) {
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].label == label) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace halvorn
