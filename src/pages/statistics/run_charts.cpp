#include "pages/statistics/run_charts.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "estimate/cost_estimator.h"
#include "estimate/estimate_text.h"
#include "estimate/made_estimate.h"
#include "pages/statistics/history_box.h"
#include "ui/page_blocks.h"
#include "ui/theme/application_theme.h"
#include "ui/theme/style_roles.h"
#include "ui/widgets/bar_chart.h"
#include "ui/widgets/row_bar_chart.h"

namespace halvorn {

QString short_run_time(const std::string& run) {
  // "2026-12-16T21:29:58.040Z": month, day, hours and minutes.
  if (run.size() < 16 || run[10] != 'T') return QString::fromStdString(run);
  return QString::fromStdString(run.substr(5, 5) + " " + run.substr(11, 5));
}

std::vector<ChartRow> run_chart_rows(const std::vector<RunSummary>& runs) {
  const QLocale english(QLocale::English);
  std::vector<ChartRow> rows;
  rows.reserve(runs.size());
  for (const RunSummary& run : runs) {
    QString value = english.toString(run.applications);
    if (run.hit_after) value += QString(" (hit after %1)").arg(english.toString(*run.hit_after));
    rows.push_back({short_run_time(run.run) + " \u00b7 " + QString::fromStdString(run.currency),
                    static_cast<double>(run.applications), value});
  }
  return rows;
}

QString hit_text(const RunSummary& run) {
  const QLocale english(QLocale::English);
  const int count = run.hit_after.value_or(run.applications);
  const QString applications = count == 1 ? "application" : "applications";
  return QString(run.hit_after ? "Hit after %1 %2" : "Not hit after %1 %2")
      .arg(english.toString(count), applications);
}

BarChartData hit_chart_data(const EstimateDistribution& result, const RunSummary& run) {
  BarChartData data;
  const double width = result.bucket_width;
  for (std::size_t i = 0; i < result.buckets.size(); ++i) {
    data.bars.push_back({static_cast<double>(i) * width, static_cast<double>(i + 1) * width,
                         static_cast<double>(result.buckets[i])});
  }
  data.marks.push_back({static_cast<double>(run.hit_after.value_or(run.applications)), hit_text(run)});
  return data;
}

RunCharts::RunCharts(QWidget* parent, HistoryBox& history, const CostEstimator& estimator,
                     ApplicationTheme& theme)
    : QGroupBox("Runs", parent),
      history_(history),
      estimator_(estimator),
      runs_chart_(theme.register_theme_widget(new RowBarChart(this, theme.theme_colors))),
      runs_empty_(styled_label(this, "No runs in the history yet.", style_role::SUBTITLE)),
      run_title_(styled_label(this, {}, style_role::EMPHASIS)),
      hit_chart_(theme.register_theme_widget(new BarChart(this, theme.theme_colors))),
      hit_caption_(styled_label(this, {}, style_role::SUBTITLE)),
      no_estimate_(styled_label(this, NO_MATCHING_ESTIMATE_TEXT, "")) {
  setObjectName("run_charts");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(8);
  QLabel* runs_title = styled_label(
      this, QString("Applications per run, newest %1 runs first").arg(RUN_CHART_MOST),
      style_role::SUBTITLE);
  layout->addWidget(runs_title);
  runs_chart_->setObjectName("run_applications_chart");
  layout->addWidget(runs_chart_);
  runs_empty_->setObjectName("run_chart_empty");
  layout->addWidget(runs_empty_);
  layout->addSpacing(8);
  run_title_->setObjectName("run_hit_title");
  run_title_->setWordWrap(true);
  layout->addWidget(run_title_);
  hit_chart_->setObjectName("run_hit_chart");
  layout->addWidget(hit_chart_);
  hit_caption_->setObjectName("run_hit_caption");
  hit_caption_->setWordWrap(true);
  layout->addWidget(hit_caption_);
  no_estimate_->setObjectName("run_no_estimate");
  no_estimate_->setWordWrap(true);
  layout->addWidget(no_estimate_);
  history_.add_shown_listener([this] { refresh(); });
  refresh();
}

void RunCharts::refresh() {
  const std::vector<RunSummary> runs =
      run_summaries(history_.view().records(), std::numeric_limits<std::size_t>::max());
  const std::vector<RunSummary> newest(
      runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(std::min(runs.size(), RUN_CHART_MOST)));
  runs_chart_->set_rows(run_chart_rows(newest));
  runs_chart_->setVisible(!runs.empty());
  runs_empty_->setVisible(runs.empty());

  const std::string chosen = history_.chosen_run();
  auto run = runs.begin();
  if (!chosen.empty()) {
    run = std::find_if(runs.begin(), runs.end(), [&](const RunSummary& r) { return r.run == chosen; });
  }
  const MadeEstimate* estimate = nullptr;
  std::vector<MadeEstimate> made;
  if (run != runs.end()) {
    made = estimator_.made_estimates();
    estimate = estimate_for_run(made, *run);
    run_title_->setText(QString("Run of %1 \u00b7 %2 \u00b7 %3: %4")
                            .arg(short_run_time(run->run), QString::fromStdString(run->item_name),
                                 QString::fromStdString(run->currency), hit_text(*run)));
  }
  run_title_->setVisible(run != runs.end());
  no_estimate_->setVisible(run != runs.end() && !estimate);
  hit_chart_->setVisible(estimate != nullptr);
  hit_caption_->setVisible(estimate != nullptr);
  if (estimate) {
    hit_chart_->set_data(hit_chart_data(estimate->result, *run));
    hit_caption_->setText(
        "The bars are the estimate made for this item, these targets and this currency; the line "
        "is this run. " +
        QString::fromStdString(estimate_chart_caption(estimate->result)) + " " +
        QString::fromStdString(estimate->result.note));
  }
}

}  // namespace halvorn
