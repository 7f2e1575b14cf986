#include "ui/widgets/row_bar_chart.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace halvorn {
namespace {

constexpr const char* ROW_CHART_FALLBACK_ACCENT = "#d8ae68";
constexpr const char* ROW_CHART_FALLBACK_FG = "#f2ede4";
constexpr const char* ROW_CHART_FALLBACK_MUTED = "#a59d90";

}  // namespace

RowBarChartGeometry row_bar_chart_geometry(const std::vector<ChartRow>& rows, int width,
                                           const ChartTextMetrics& metrics) {
  RowBarChartGeometry out;
  const int lh = std::max(1, metrics.line_height);
  auto width_of = [&](const QString& text) { return metrics.width ? metrics.width(text) : 0; };
  const int gap = std::max(2, lh / 2);
  const int row_height = lh + std::max(2, lh / 4);
  int label_width = 0;
  int value_width = 0;
  double top_value = 0;
  for (const ChartRow& row : rows) {
    label_width = std::max(label_width, width_of(row.label));
    value_width = std::max(value_width, width_of(row.value_text));
    top_value = std::max(top_value, row.value);
  }
  width = std::max(0, width);
  label_width = std::min(label_width, width * 45 / 100);
  const int bar_left = label_width + gap;
  const int bar_room = std::max(0, width - bar_left - gap - value_width);
  // The bar is a little thinner than its row, so neighbours stay apart.
  const int bar_inset = std::max(1, lh / 6);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int top = static_cast<int>(i) * row_height;
    out.labels.emplace_back(0, top, label_width, lh);
    const int length =
        top_value > 0 ? static_cast<int>(std::lround(rows[i].value / top_value * bar_room)) : 0;
    out.bars.push_back(rows[i].value > 0 && length > 0
                           ? QRect(bar_left, top + bar_inset, length, lh - 2 * bar_inset)
                           : QRect());
    const int value_left = std::min(bar_left + length + gap, std::max(0, width - value_width));
    out.values.emplace_back(value_left, top, width_of(rows[i].value_text), lh);
  }
  out.height = static_cast<int>(rows.size()) * row_height;
  return out;
}

RowBarChart::RowBarChart(QWidget* parent, const ThemePalette& colors) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  set_palette(colors);
}

void RowBarChart::set_rows(std::vector<ChartRow> rows) {
  rows_ = std::move(rows);
  updateGeometry();
  update();
}

ChartTextMetrics RowBarChart::metrics() const {
  const QFontMetrics fm(font());
  return {fm.height(), [fm](const QString& text) { return fm.horizontalAdvance(text); }};
}

RowBarChartGeometry RowBarChart::geometry_now() const {
  return row_bar_chart_geometry(rows_, width(), metrics());
}

void RowBarChart::set_palette(const ThemePalette& colors) {
  colors_ = colors;
  update();
}

QSize RowBarChart::sizeHint() const {
  const QFontMetrics fm(font());
  const int height = row_bar_chart_geometry(rows_, 1, metrics()).height;
  return {fm.horizontalAdvance(QString(40, '0')), std::max(height, fm.height())};
}

QSize RowBarChart::minimumSizeHint() const {
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance(QString(16, '0')), sizeHint().height()};
}

void RowBarChart::paintEvent(QPaintEvent*) {
  const RowBarChartGeometry layout = geometry_now();
  QPainter painter(this);
  const QFontMetrics fm(font());
  const QColor accent = palette_color(colors_, "accent", ROW_CHART_FALLBACK_ACCENT);
  const QColor fg = palette_color(colors_, "fg", ROW_CHART_FALLBACK_FG);
  const QColor muted = palette_color(colors_, "muted", ROW_CHART_FALLBACK_MUTED);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    painter.setPen(muted);
    const QRect& label = layout.labels[i];
    // Whole pixels of the metrics may round a label that fits just under its exact width.
    const QString& text = rows_[i].label;
    painter.drawText(label.adjusted(0, 0, label.height() / 4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     fm.horizontalAdvance(text) <= label.width()
                         ? text
                         : fm.elidedText(text, Qt::ElideRight, label.width()));
    if (!layout.bars[i].isEmpty()) painter.fillRect(layout.bars[i], accent);
    painter.setPen(fg);
    painter.drawText(layout.values[i], Qt::AlignLeft | Qt::AlignVCenter, rows_[i].value_text);
  }
}

}  // namespace halvorn
