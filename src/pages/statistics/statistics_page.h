#pragma once
// The Statistics page: the current session's summary and detail texts and the reset button,
// bound to the session statistics. Built once, into the page's content frame.

class QWidget;

namespace halvorn {

class SessionStatistics;

// `statistics` must outlive the page.
void build_statistics_page(QWidget* parent, SessionStatistics& statistics);

}  // namespace halvorn
