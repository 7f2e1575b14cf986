#pragma once
// The Statistics page: the current session's summary and detail texts and the reset button,
// bound to the session statistics, the charts of the runs (run_charts.h) and the roll history
// below. Built once, into the page's content frame.

#include <filesystem>
#include <string>

#include "common/observable.h"

class QWidget;

namespace halvorn {

class ApplicationTheme;
class CostEstimator;
class Dialogs;
class SessionStatistics;

// `statistics`, `dialogs`, `history_limit_mb`, `estimator` (whose finished estimates the run
// chart compares runs with) and `theme` must outlive the page; `history_folder` holds the
// history files.
void build_statistics_page(QWidget* parent, SessionStatistics& statistics,
                           const std::filesystem::path& history_folder, Dialogs& dialogs,
                           Observable<std::string>& history_limit_mb,
                           const CostEstimator& estimator, ApplicationTheme& theme);

}  // namespace halvorn
