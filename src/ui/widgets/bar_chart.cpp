#include "ui/widgets/bar_chart.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace halvorn {
namespace {

constexpr const char* CHART_FALLBACK_ACCENT = "#d8ae68";
constexpr const char* CHART_FALLBACK_FG = "#f2ede4";
constexpr const char* CHART_FALLBACK_MUTED = "#a59d90";
constexpr const char* CHART_FALLBACK_BORDER = "#4a443a";

QString tick_text(double value) {
  if (std::fabs(value - std::round(value)) < 1e-9 && std::fabs(value) < 1e15) {
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(std::llround(value)));
  }
  return QString::number(value, 'g', 3);
}

// A rectangle of width w centred on x, kept within [0, limit).
QRect centred(int x, int top, int w, int h, int limit) {
  int left = std::clamp(x - w / 2, 0, std::max(0, limit - w));
  return QRect(left, top, w, h);
}

}  // namespace

std::vector<double> nice_ticks(double from, double to, int most) {
  std::vector<double> out;
  if (!std::isfinite(from) || !std::isfinite(to)) return out;
  if (to < from) std::swap(from, to);
  most = std::max(2, most);
  const double span = to - from;
  if (span <= 0) return {from};
  const double rough = span / (most - 1);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough * (1 - 1e-9)) break;
  }
  const double first = std::ceil(from / step - 1e-9) * step;
  for (int k = 0;; ++k) {
    const double value = first + k * step;
    out.push_back(std::fabs(value) < step * 1e-9 ? 0.0 : value);
    if (value >= to - step * 1e-9) break;
  }
  return out;
}

BarChartGeometry bar_chart_geometry(const BarChartData& data, const QSize& size,
                                    const ChartTextMetrics& metrics) {
  BarChartGeometry out;
  const int lh = std::max(1, metrics.line_height);
  auto width_of = [&](const QString& text) { return metrics.width ? metrics.width(text) : 0; };
  const int gap = std::max(2, lh / 4);
  const int tick = std::max(2, lh / 4);

  double x_min = 0, x_max = 1, y_max = 0;
  if (!data.bars.empty()) {
    x_min = data.bars.front().from;
    x_max = data.bars.back().to;
    for (const ChartBar& bar : data.bars) {
      x_min = std::min({x_min, bar.from, bar.to});
      x_max = std::max({x_max, bar.from, bar.to});
      y_max = std::max(y_max, bar.value);
    }
  }
  for (const ChartMark& mark : data.marks) {
    x_min = std::min(x_min, mark.at);
    x_max = std::max(x_max, mark.at);
  }
  if (x_max <= x_min) x_max = x_min + 1;
  if (y_max <= 0) y_max = 1;
  const std::vector<double> y_values = nice_ticks(0, y_max, 5);
  out.y_top = y_values.empty() ? y_max : std::max(y_max, y_values.back());

  int y_label_width = 0;
  for (double value : y_values) y_label_width = std::max(y_label_width, width_of(tick_text(value)));
  const int left = y_label_width + gap + tick;
  const int right = size.width() - gap;
  const int plot_width = right - left;

  // The marks' labels: on the first row unless they would run into the one before.
  auto x_pixel = [&](double x) {
    return left + static_cast<int>(std::lround((x - x_min) / (x_max - x_min) * plot_width));
  };
  std::vector<ChartMark> marks = data.marks;
  std::stable_sort(marks.begin(), marks.end(),
                   [](const ChartMark& a, const ChartMark& b) { return a.at < b.at; });
  std::vector<int> row_end;  // the right edge of the last label on each row
  for (const ChartMark& mark : marks) {
    ChartMarkGeometry placed;
    placed.label = mark.label;
    const int w = width_of(mark.label);
    QRect rect = centred(x_pixel(mark.at), 0, w, lh, size.width());
    std::size_t row = 0;
    while (row < row_end.size() && rect.left() < row_end[row] + gap) ++row;
    if (row == row_end.size()) row_end.push_back(0);
    row_end[row] = rect.right() + 1;
    rect.moveTop(static_cast<int>(row) * lh);
    placed.label_rect = rect;
    out.marks.push_back(placed);
  }
  const int top = row_end.empty() ? lh / 2 : static_cast<int>(row_end.size()) * lh + gap;
  const int bottom = size.height() - tick - lh;  // the axis' line
  if (plot_width <= 0 || bottom - top <= 0) {
    out.marks.clear();
    out.bars.assign(data.bars.size(), QRect());
    return out;
  }
  out.plot = QRect(left, top, plot_width, bottom - top);
  auto y_pixel = [&](double value) {
    return bottom - static_cast<int>(std::lround(value / out.y_top * out.plot.height()));
  };
  out.baseline = QLine(left, bottom, right - 1, bottom);

  for (const ChartBar& bar : data.bars) {
    int l = x_pixel(std::min(bar.from, bar.to));
    int r = x_pixel(std::max(bar.from, bar.to));  // exclusive
    if (r - l >= 4) r -= 1;                         // a pixel between neighbours
    const int t = y_pixel(bar.value);
    if (bar.value <= 0 || r <= l || t >= bottom) {
      out.bars.push_back(QRect());
      continue;
    }
    out.bars.push_back(QRect(QPoint(l, t), QPoint(r - 1, bottom - 1)));
  }
  for (ChartMarkGeometry& mark : out.marks) {
    const ChartMark& source = marks[static_cast<std::size_t>(&mark - out.marks.data())];
    const int x = std::clamp(x_pixel(source.at), left, right - 1);
    mark.line = QLine(x, top, x, bottom - 1);
  }

  // Horizontal ticks as many as fit side by side with room between their labels.
  const int label_room = width_of(tick_text(x_max)) + 3 * gap;
  const int most = std::max(2, plot_width / std::max(1, label_room));
  int last_right = -1 << 30;
  for (double value : nice_ticks(x_min, x_max, most)) {
    if (value > x_max + 1e-9) break;
    ChartTick placed;
    placed.label = tick_text(value);
    const int x = std::clamp(x_pixel(value), left, right - 1);
    placed.line = QLine(x, bottom, x, bottom + tick);
    placed.label_rect = centred(x, bottom + tick, width_of(placed.label), lh, size.width());
    if (placed.label_rect.left() < last_right + gap) continue;
    last_right = placed.label_rect.right() + 1;
    out.x_ticks.push_back(placed);
  }
  int last_top = 1 << 30;
  for (double value : y_values) {
    ChartTick placed;
    placed.label = tick_text(value);
    const int y = y_pixel(value);
    placed.line = QLine(left - tick, y, left - 1, y);
    const int label_top = std::clamp(y - lh / 2, 0, std::max(0, size.height() - lh));
    placed.label_rect = QRect(0, label_top, y_label_width, lh);
    if (placed.label_rect.bottom() >= last_top - gap / 2) continue;
    last_top = placed.label_rect.top();
    out.y_ticks.push_back(placed);
  }
  return out;
}

BarChart::BarChart(QWidget* parent, const ThemePalette& colors) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  set_palette(colors);
}

void BarChart::set_data(BarChartData data) {
  data_ = std::move(data);
  update();
}

ChartTextMetrics BarChart::metrics() const {
  const QFontMetrics fm(font());
  return {fm.height(), [fm](const QString& text) { return fm.horizontalAdvance(text); }};
}

BarChartGeometry BarChart::geometry_now() const {
  return bar_chart_geometry(data_, size(), metrics());
}

void BarChart::set_palette(const ThemePalette& colors) {
  colors_ = colors;
  update();
}

QSize BarChart::sizeHint() const {
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance(QString(40, '0')), fm.height() * 8};
}

QSize BarChart::minimumSizeHint() const {
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance(QString(16, '0')), fm.height() * 6};
}

void BarChart::paintEvent(QPaintEvent*) {
  const ChartTextMetrics text = metrics();
  const BarChartGeometry layout = bar_chart_geometry(data_, size(), text);
  if (layout.plot.isEmpty()) return;
  QPainter painter(this);
  // Lines grow with the text, so they stay as visible at 200 % as at 100 %.
  const int line_width = std::max(1, text.line_height / 14);
  const QColor accent = palette_color(colors_, "accent", CHART_FALLBACK_ACCENT);
  const QColor fg = palette_color(colors_, "fg", CHART_FALLBACK_FG);
  const QColor muted = palette_color(colors_, "muted", CHART_FALLBACK_MUTED);
  const QColor border = palette_color(colors_, "border", CHART_FALLBACK_BORDER);

  for (const QRect& bar : layout.bars) {
    if (!bar.isEmpty()) painter.fillRect(bar, accent);
  }
  painter.setPen(QPen(border, line_width));
  painter.drawLine(layout.baseline);
  for (const ChartTick& tick : layout.x_ticks) painter.drawLine(tick.line);
  for (const ChartTick& tick : layout.y_ticks) painter.drawLine(tick.line);
  painter.setPen(muted);
  for (const ChartTick& tick : layout.x_ticks) {
    painter.drawText(tick.label_rect, Qt::AlignCenter, tick.label);
  }
  for (const ChartTick& tick : layout.y_ticks) {
    painter.drawText(tick.label_rect, Qt::AlignRight | Qt::AlignVCenter, tick.label);
  }
  QPen mark_pen(fg, line_width, Qt::DashLine);
  for (const ChartMarkGeometry& mark : layout.marks) {
    painter.setPen(mark_pen);
    painter.drawLine(mark.line);
    painter.setPen(fg);
    painter.drawText(mark.label_rect, Qt::AlignCenter, mark.label);
  }
}

}  // namespace halvorn
