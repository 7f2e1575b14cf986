#pragma once
// Bars lying in rows, one per labelled thing (applications per run): the label at the left, the
// bar from a common start, its value written at its end. Rows suit labels too long to stand
// under a bar. Sizes come from the font's metrics, so it reads the same at any display scaling;
// its colours follow the appearance. row_bar_chart_geometry works out the layout and paints
// nothing.

#include <vector>

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "ui/widgets/bar_chart.h"
#include "ui/widgets/themed_widget.h"

namespace halvorn {

struct ChartRow {
  QString label;
  double value = 0;
  QString value_text;  // written at the bar's end
};

struct RowBarChartGeometry {
  // One each per row, in order. A label wider than its column is cut to it (the painter elides).
  std::vector<QRect> labels;
  std::vector<QRect> bars;  // empty for a zero value
  std::vector<QRect> values;
  int height = 0;  // what the rows take
};

// The layout of `rows` in `width`. The label column takes the widest label, at most 45 % of the
// width; the longest bar reaches the value column.
RowBarChartGeometry row_bar_chart_geometry(const std::vector<ChartRow>& rows, int width,
                                           const ChartTextMetrics& metrics);

class RowBarChart : public QWidget, public ThemedWidget {
 public:
  explicit RowBarChart(QWidget* parent, const ThemePalette& colors = {});

  void set_rows(std::vector<ChartRow> rows);
  const std::vector<ChartRow>& rows() const { return rows_; }
  RowBarChartGeometry geometry_now() const;

  void set_palette(const ThemePalette& colors) override;
  const ThemePalette& colors() const override { return colors_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ChartTextMetrics metrics() const;

  std::vector<ChartRow> rows_;
  ThemePalette colors_;
};

}  // namespace halvorn
