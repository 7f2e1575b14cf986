#include "pages/statistics/statistics_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/statistics/history_box.h"
#include "pages/statistics/run_charts.h"
#include "statistics/session_statistics.h"
#include "ui/page_blocks.h"
#include "ui/theme/style_roles.h"
#include "ui/widgets/bindings.h"

namespace halvorn {

void build_statistics_page(QWidget* parent, SessionStatistics& statistics,
                           const std::filesystem::path& history_folder, Dialogs& dialogs,
                           Observable<std::string>& history_limit_mb,
                           const CostEstimator& estimator, ApplicationTheme& theme) {
  auto* frame = new QGroupBox("Current session", parent);
  frame->setObjectName("current_session");
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(0);

  QLabel* summary = styled_label(frame, {}, style_role::METRIC);
  summary->setObjectName("session_summary");
  bind_label_text(summary, statistics.session_summary_var);
  layout->addWidget(summary, 0, Qt::AlignLeft);
  layout->addSpacing(12);

  QLabel* detail = styled_label(frame, {}, "");
  detail->setObjectName("session_detail");
  detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  bind_label_text(detail, statistics.session_detail_var);
  layout->addWidget(detail, 0, Qt::AlignLeft);
  layout->addSpacing(12);

  auto* reset = new QPushButton("Reset session", frame);
  reset->setCursor(Qt::PointingHandCursor);
  QObject::connect(reset, &QPushButton::clicked, frame,
                   [&statistics] { statistics.reset_session(); });
  layout->addWidget(reset, 0, Qt::AlignRight);

  add_below(parent, frame);
  auto* history = new HistoryBox(parent, history_folder, dialogs, history_limit_mb);
  add_below(parent, new RunCharts(parent, *history, estimator, theme));
  add_below(parent, history);
}

}  // namespace halvorn
