// The chart of bars in rows as a plain function of the rows, the width and the text metrics:
// rows one under another, bars to scale from one start, every text inside the width, and the
// same layout at twice the text size in twice the room.
#include <gtest/gtest.h>

#include <QString>

#include <vector>

#include "ui/widgets/row_bar_chart.h"

namespace halvorn {
namespace {

// Text as a plain monospaced font of that line height: each character is half as wide.
ChartTextMetrics row_metrics(int line_height) {
  return {line_height, [line_height](const QString& text) {
            return static_cast<int>(text.size()) * line_height / 2;
          }};
}

std::vector<ChartRow> three_runs() {
  return {{"12-17 08:00 \u00b7 Chaos Orb", 40, "40 (hit after 12)"},
          {"12-16 09:00 \u00b7 Orb of Alchemy, Chaos Orb", 10, "10"},
          {"12-15 10:00 \u00b7 Chaos Orb", 0, "0"}};
}

TEST(RowBarChartGeometry, RowsStandInOrderWithBarsToScaleAndTextInside) {
  const struct {
    int line_height;
    int width;
  } cases[] = {{16, 600}, {32, 1200}, {16, 200}, {16, 0}};
  for (const auto& c : cases) {
    const RowBarChartGeometry g = row_bar_chart_geometry(three_runs(), c.width, row_metrics(c.line_height));
    SCOPED_TRACE(c.width);
    ASSERT_EQ(g.labels.size(), 3u);
    ASSERT_EQ(g.bars.size(), 3u);
    ASSERT_EQ(g.values.size(), 3u);
    EXPECT_GE(g.height, 3 * c.line_height);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_GE(g.labels[i].left(), 0);
      EXPECT_LE(g.labels[i].right(), c.width * 45 / 100);
      EXPECT_LE(g.labels[i].bottom(), g.height);
      if (i > 0) EXPECT_GE(g.labels[i].top(), g.labels[i - 1].bottom() + 1) << "rows do not overlap";
      if (!g.bars[i].isEmpty()) {
        EXPECT_GT(g.bars[i].left(), g.labels[i].right());
        EXPECT_LE(g.bars[i].right(), c.width);
        EXPECT_GE(g.values[i].left(), g.bars[i].right()) << "the value follows its bar";
        EXPECT_GE(g.bars[i].top(), g.labels[i].top());
        EXPECT_LE(g.bars[i].bottom(), g.labels[i].bottom());
      }
    }
    EXPECT_TRUE(g.bars[2].isEmpty()) << "a zero value has no bar";
    if (c.width >= 600) {
      // Bars from one start, to scale: 40 against 10.
      EXPECT_EQ(g.bars[0].left(), g.bars[1].left());
      EXPECT_NEAR(double(g.bars[0].width()) / g.bars[1].width(), 4.0, 0.1);
      EXPECT_LE(g.values[0].right(), c.width) << "the longest bar leaves room for its value";
    }
  }
  // Twice the text in twice the room: the same layout, twice as large.
  const RowBarChartGeometry one = row_bar_chart_geometry(three_runs(), 600, row_metrics(16));
  const RowBarChartGeometry two = row_bar_chart_geometry(three_runs(), 1200, row_metrics(32));
  EXPECT_EQ(two.height, 2 * one.height);
  EXPECT_NEAR(two.bars[0].width(), 2 * one.bars[0].width(), 2);
  EXPECT_TRUE(row_bar_chart_geometry({}, 600, row_metrics(16)).labels.empty());
}

}  // namespace
}  // namespace halvorn
