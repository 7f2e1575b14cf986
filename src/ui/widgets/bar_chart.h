#pragma once
// A small bar chart drawn by hand: bars over spans of a number axis (crafts by applications
// needed, currency spent per run), an optional row of marks (a median, a 9-in-10 line) with
// their labels above the bars, and ticks at round numbers on both axes. Every size comes from
// the font's metrics, so it reads the same at any display scaling, and its colours follow the
// appearance. The layout is worked out by bar_chart_geometry, which paints nothing.

#include <functional>
#include <vector>

#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "ui/widgets/themed_widget.h"

namespace halvorn {

// One bar: it covers [from, to] on the horizontal axis and stands `value` high.
struct ChartBar {
  double from = 0;
  double to = 0;
  double value = 0;
};

// A labelled vertical line at `at` on the horizontal axis.
struct ChartMark {
  double at = 0;
  QString label;
};

struct BarChartData {
  std::vector<ChartBar> bars;  // in axis order
  std::vector<ChartMark> marks;
};

// The text sizes the layout needs: the height of a line and the width of a text.
struct ChartTextMetrics {
  int line_height = 0;
  std::function<int(const QString&)> width;
};

struct ChartTick {
  QLine line;        // the short tick on the axis
  QRect label_rect;  // where its label is written
  QString label;
};

struct ChartMarkGeometry {
  QLine line;        // from the top of the plot to the axis
  QRect label_rect;  // above the plot, on the mark's row
  QString label;
};

struct BarChartGeometry {
  QRect plot;              // where the bars stand; empty when the size leaves no room
  std::vector<QRect> bars; // one per bar of the data, in its order (empty for a zero value)
  QLine baseline;          // the horizontal axis under the bars
  std::vector<ChartTick> x_ticks;
  std::vector<ChartTick> y_ticks;
  std::vector<ChartMarkGeometry> marks;
  double y_top = 0;        // the value at the top of the plot
};

// Round numbers from `from` to `to` (1, 2 or 5 times a power of ten apart), at most `most`
// of them; the last one is at or above `to`.
std::vector<double> nice_ticks(double from, double to, int most);

// The chart's layout at `size`. Labels that would overlap are left out (ticks) or moved to a
// second row (marks); nothing falls outside the size.
BarChartGeometry bar_chart_geometry(const BarChartData& data, const QSize& size,
                                    const ChartTextMetrics& metrics);

class BarChart : public QWidget, public ThemedWidget {
 public:
  explicit BarChart(QWidget* parent, const ThemePalette& colors = {});

  void set_data(BarChartData data);
  const BarChartData& data() const { return data_; }
  // The layout at the widget's size and font, as painted.
  BarChartGeometry geometry_now() const;

  void set_palette(const ThemePalette& colors) override;
  const ThemePalette& colors() const override { return colors_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ChartTextMetrics metrics() const;

  BarChartData data_;
  ThemePalette colors_;
};

}  // namespace halvorn
