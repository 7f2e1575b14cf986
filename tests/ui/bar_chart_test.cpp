// The bar chart's layout as a plain function of the data, the size and the text metrics: bars in
// order and to scale, marks where their values are with labels that never collide, ticks at
// round numbers, and the same layout at twice the text size in twice the room.
#include <gtest/gtest.h>

#include <QString>

#include <vector>

#include "ui/widgets/bar_chart.h"

namespace halvorn {
namespace {

// Text as a plain monospaced font of that line height: each character is half as wide.
ChartTextMetrics metrics(int line_height) {
  return {line_height, [line_height](const QString& text) {
            return static_cast<int>(text.size()) * line_height / 2;
          }};
}

BarChartData histogram() {
  BarChartData data;
  const std::vector<double> counts = {40, 80, 60, 30, 10, 0, 5};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    data.bars.push_back({i * 10.0, (i + 1) * 10.0, counts[i]});
  }
  data.marks = {{25, "Median 25"}, {48, "9 in 10: 48"}};
  return data;
}

bool inside(const QRect& outer, const QRect& inner) { return outer.contains(inner, false); }

void expect_readable(const BarChartGeometry& g, const QSize& size) {
  const QRect all(QPoint(0, 0), size);
  for (const auto& tick : g.x_ticks) EXPECT_TRUE(inside(all, tick.label_rect)) << "x label";
  for (const auto& tick : g.y_ticks) EXPECT_TRUE(inside(all, tick.label_rect)) << "y label";
  for (const auto& mark : g.marks) {
    EXPECT_TRUE(inside(all, mark.label_rect)) << mark.label.toStdString();
    EXPECT_LE(mark.label_rect.bottom(), g.plot.top()) << "mark labels sit above the bars";
  }
  for (std::size_t i = 1; i < g.x_ticks.size(); ++i) {
    EXPECT_FALSE(g.x_ticks[i].label_rect.intersects(g.x_ticks[i - 1].label_rect));
  }
  for (std::size_t i = 1; i < g.y_ticks.size(); ++i) {
    EXPECT_FALSE(g.y_ticks[i].label_rect.intersects(g.y_ticks[i - 1].label_rect));
  }
  for (std::size_t i = 0; i < g.marks.size(); ++i) {
    for (std::size_t j = i + 1; j < g.marks.size(); ++j) {
      EXPECT_FALSE(g.marks[i].label_rect.intersects(g.marks[j].label_rect));
    }
  }
}

TEST(BarChartGeometry, BarsStandInOrderAndToScaleInsideThePlot) {
  const QSize size(400, 160);
  const BarChartGeometry g = bar_chart_geometry(histogram(), size, metrics(16));
  ASSERT_FALSE(g.plot.isEmpty());
  ASSERT_EQ(g.bars.size(), 7u);
  EXPECT_EQ(g.y_top, 80.0) << "the tallest bar reaches the top tick";
  EXPECT_EQ(g.bars[1].top(), g.plot.top());
  EXPECT_TRUE(g.bars[5].isEmpty()) << "a zero bar draws nothing";
  int previous_right = g.plot.left() - 1;
  for (std::size_t i = 0; i < g.bars.size(); ++i) {
    if (g.bars[i].isEmpty()) continue;
    EXPECT_TRUE(inside(g.plot, g.bars[i])) << i;
    EXPECT_GT(g.bars[i].left(), previous_right) << "bars do not overlap: " << i;
    previous_right = g.bars[i].right();
    EXPECT_EQ(g.bars[i].bottom(), g.plot.bottom()) << i;
  }
  // 40 of 80 is half the plot's height, give or take the rounding of a pixel.
  EXPECT_NEAR(g.bars[0].height(), g.plot.height() / 2.0, 1.0);
  EXPECT_EQ(g.baseline.y1(), g.plot.bottom() + 1);
  expect_readable(g, size);
}

TEST(BarChartGeometry, MarksStandAtTheirValuesAndTheirLabelsNeverCollide) {
  const QSize size(400, 160);
  BarChartData data = histogram();
  BarChartGeometry g = bar_chart_geometry(data, size, metrics(16));
  ASSERT_EQ(g.marks.size(), 2u);
  // 25 of 0 to 70 along the plot.
  EXPECT_NEAR(g.marks[0].line.x1(), g.plot.left() + g.plot.width() * 25.0 / 70.0, 1.0);
  EXPECT_EQ(g.marks[0].line.y1(), g.plot.top());
  EXPECT_EQ(g.marks[0].line.y2(), g.plot.bottom());
  EXPECT_EQ(g.marks[0].label, "Median 25");
  EXPECT_EQ(g.marks[0].label_rect.top(), g.marks[1].label_rect.top()) << "room for both on a row";

  // Close together, the second label takes a row of its own.
  data.marks = {{25, "Median 25"}, {27, "9 in 10: 27"}};
  g = bar_chart_geometry(data, size, metrics(16));
  ASSERT_EQ(g.marks.size(), 2u);
  EXPECT_GT(g.marks[1].label_rect.top(), g.marks[0].label_rect.top());
  expect_readable(g, size);

  // A mark at the very end keeps its label inside the chart.
  data.marks = {{70, "9 in 10: 70"}};
  g = bar_chart_geometry(data, size, metrics(16));
  expect_readable(g, size);
}

TEST(BarChartGeometry, TicksAreRoundNumbersThatFitSideBySide) {
  const QSize size(400, 160);
  const BarChartGeometry g = bar_chart_geometry(histogram(), size, metrics(16));
  ASSERT_GE(g.x_ticks.size(), 3u);
  EXPECT_EQ(g.x_ticks.front().label, "0");
  for (const auto& tick : g.x_ticks) EXPECT_EQ(tick.label.toInt() % 10, 0) << tick.label.toStdString();
  ASSERT_GE(g.y_ticks.size(), 2u);
  EXPECT_EQ(g.y_ticks.front().label, "0");
  EXPECT_EQ(g.y_ticks.back().label, "80");
  EXPECT_EQ(g.y_ticks.back().line.y1(), g.plot.top());

  // Narrow, fewer ticks, still apart.
  const QSize narrow(160, 160);
  const BarChartGeometry n = bar_chart_geometry(histogram(), narrow, metrics(16));
  EXPECT_LE(n.x_ticks.size(), g.x_ticks.size());
  expect_readable(n, narrow);
}

TEST(BarChartGeometry, TwiceTheTextInTwiceTheRoomGivesTheSameChart) {
  const BarChartGeometry one = bar_chart_geometry(histogram(), QSize(400, 160), metrics(16));
  const BarChartGeometry two = bar_chart_geometry(histogram(), QSize(800, 320), metrics(32));
  EXPECT_NEAR(two.plot.left(), 2 * one.plot.left(), 2);
  EXPECT_NEAR(two.plot.top(), 2 * one.plot.top(), 2);
  EXPECT_NEAR(two.plot.width(), 2 * one.plot.width(), 2);
  EXPECT_NEAR(two.plot.height(), 2 * one.plot.height(), 2);
  EXPECT_EQ(two.x_ticks.size(), one.x_ticks.size());
  EXPECT_EQ(two.y_ticks.size(), one.y_ticks.size());
  ASSERT_EQ(two.marks.size(), one.marks.size());
  for (std::size_t i = 0; i < one.marks.size(); ++i) {
    EXPECT_NEAR(two.marks[i].line.x1(), 2 * one.marks[i].line.x1(), 2);
    EXPECT_EQ(two.marks[i].label_rect.height(), 32);
  }
  expect_readable(two, QSize(800, 320));
}

TEST(BarChartGeometry, NoDataOrNoRoomDrawsNothing) {
  const BarChartGeometry empty = bar_chart_geometry({}, QSize(400, 160), metrics(16));
  EXPECT_TRUE(empty.bars.empty());
  EXPECT_TRUE(empty.marks.empty());
  const BarChartGeometry tiny = bar_chart_geometry(histogram(), QSize(20, 20), metrics(16));
  EXPECT_TRUE(tiny.plot.isEmpty());
  EXPECT_TRUE(tiny.marks.empty());
  ASSERT_EQ(tiny.bars.size(), 7u);
  for (const QRect& bar : tiny.bars) EXPECT_TRUE(bar.isEmpty());
}

TEST(BarChartGeometry, BarsPerRunForCurrencySpent) {
  // One bar per run, values in the thousands.
  BarChartData data;
  for (int run = 0; run < 12; ++run) data.bars.push_back({double(run), run + 1.0, 900.0 + run * 150});
  const QSize size(500, 180);
  const BarChartGeometry g = bar_chart_geometry(data, size, metrics(16));
  ASSERT_EQ(g.bars.size(), 12u);
  for (std::size_t i = 1; i < g.bars.size(); ++i) {
    EXPECT_LT(g.bars[i].top(), g.bars[i - 1].top() + 1) << "taller with the value";
    EXPECT_NEAR(g.bars[i].width(), g.bars[i - 1].width(), 1) << i;
  }
  EXPECT_EQ(g.y_ticks.back().label, "3,000");
  expect_readable(g, size);
}

struct TickCase {
  double from, to;
  int most;
  std::vector<double> ticks;
};

TEST(BarChartGeometry, NiceTicks) {
  for (const TickCase& c : {TickCase{0, 80, 4, {0, 50, 100}}, TickCase{0, 70, 8, {0, 10, 20, 30, 40, 50, 60, 70}},
                            TickCase{0, 1, 3, {0, 0.5, 1}}, TickCase{0, 2650, 4, {0, 1000, 2000, 3000}},
                            TickCase{5, 5, 4, {5}}, TickCase{3, 17, 3, {10, 20}}}) {
    EXPECT_EQ(nice_ticks(c.from, c.to, c.most), c.ticks) << c.from << " to " << c.to;
  }
}

}  // namespace
}  // namespace halvorn
