#pragma once
// The two panes of the Craft Studio page's split: the selected targets with the evaluation
// choices, and the eligible modifier library with its search and details. Each pane builds its
// widgets, binds them, and keeps its table filled from its component's notifications.

class QWidget;

namespace halvorn {

class ApplicationTheme;
struct CraftStudioPage;
struct CraftStudioPageValues;

// The left pane: "Selected targets", the rule row, the target controls and `target_tree`; the
// table follows the target list and hands its highlighted rows to it.
QWidget* build_targets_pane(QWidget* parent, CraftStudioPageValues& values, CraftStudioPage& page,
                            ApplicationTheme& theme);

// The right pane: "Eligible modifier library", the filter row, the count line, `catalog_tree`
// and `catalog_details`; the table follows the library's results, a highlighted row shows its
// details and a double click adds it as Add Target does.
QWidget* build_library_pane(QWidget* parent, CraftStudioPageValues& values, CraftStudioPage& page,
                            ApplicationTheme& theme);

}  // namespace halvorn
