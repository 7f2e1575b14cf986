#pragma once
// The Statistics page: the current session's summary and detail texts and the reset button,
// bound to the session statistics, and the roll history below. Built once, into the page's
// content frame.

#include <filesystem>
#include <string>

#include "common/observable.h"

class QWidget;

namespace halvorn {

class Dialogs;
class SessionStatistics;

// `statistics`, `dialogs` and `history_limit_mb` must outlive the page; `history_folder` holds
// the history files.
void build_statistics_page(QWidget* parent, SessionStatistics& statistics,
                           const std::filesystem::path& history_folder, Dialogs& dialogs,
                           Observable<std::string>& history_limit_mb);

}  // namespace halvorn
