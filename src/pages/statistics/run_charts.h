#pragma once
// The Statistics page's charts of the roll history: the applications of each of the newest runs,
// and, for the run chosen in the history's run filter (the newest when none is), after how many
// applications it hit, drawn over the distribution of the estimate made in this session for the
// same item, goal and currency; a plain line says when no such estimate was made. Both follow the
// history box: they are drawn again whenever its rows change.

#include <cstddef>
#include <string>
#include <vector>

#include <QGroupBox>

#include "history/run_summary.h"

class QLabel;

namespace halvorn {

class ApplicationTheme;
class BarChart;
class CostEstimator;
class HistoryBox;
class RowBarChart;
struct BarChartData;
struct ChartRow;
struct EstimateDistribution;

// The most runs the chart of runs shows.
inline constexpr std::size_t RUN_CHART_MOST = 20;
inline constexpr const char* NO_MATCHING_ESTIMATE_TEXT =
    "No estimate was made for this item, these targets and this currency.";

// "12-16 21:29" for the run label "2026-12-16T21:29:58.040Z" (UTC, as the table's times).
QString short_run_time(const std::string& run);
// One row per run, in the order given: "12-16 21:29 · Chaos Orb", the run's applications, and
// "37" or "37 (hit after 12)".
std::vector<ChartRow> run_chart_rows(const std::vector<RunSummary>& runs);
// "Hit after 12 applications" or "Not hit after 37 applications".
QString hit_text(const RunSummary& run);
// The estimate's bars of crafts by applications needed, with one mark at the run's count.
BarChartData hit_chart_data(const EstimateDistribution& result, const RunSummary& run);

class RunCharts : public QGroupBox {
 public:
  // `history` and `estimator` must outlive the charts.
  RunCharts(QWidget* parent, HistoryBox& history, const CostEstimator& estimator,
            ApplicationTheme& theme);

  // Draws both charts from what the history box holds now.
  void refresh();

  RowBarChart* runs_chart() const { return runs_chart_; }
  QLabel* runs_empty_label() const { return runs_empty_; }
  QLabel* run_title() const { return run_title_; }
  BarChart* hit_chart() const { return hit_chart_; }
  QLabel* hit_caption() const { return hit_caption_; }
  QLabel* no_estimate_label() const { return no_estimate_; }

 private:
  HistoryBox& history_;
  const CostEstimator& estimator_;
  RowBarChart* runs_chart_;
  QLabel* runs_empty_;
  QLabel* run_title_;
  BarChart* hit_chart_;
  QLabel* hit_caption_;
  QLabel* no_estimate_;
};

}  // namespace halvorn
