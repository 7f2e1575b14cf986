#include "ui/widgets/scrollable_page.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/widgets/dark_scrollbar.h"

namespace halvorn {

namespace {
constexpr const char* FALLBACK_BG = "#080a0d";
}  // namespace

ScrollablePage::ScrollablePage(QWidget* parent, const ThemePalette& colors) : QWidget(parent) {
  setObjectName("ScrollablePage");
  setAttribute(Qt::WA_StyledBackground);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  canvas_ = new QScrollArea(this);
  canvas_->setObjectName("ScrollablePageCanvas");
  canvas_->setFrameShape(QFrame::NoFrame);
  canvas_->setFocusPolicy(Qt::NoFocus);
  canvas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  canvas_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The content takes the visible size, but never less than it needs: a window narrower than
  // that scrolls sideways instead of cutting the content off.
  canvas_->setWidgetResizable(true);

  content_ = new QFrame();
  content_->setObjectName("ScrollablePageContent");
  content_->setFrameShape(QFrame::NoFrame);
  auto* content_layout = new QVBoxLayout(content_);
  content_layout->setContentsMargins(2, 2, 2, 2);
  content_layout->setSpacing(0);
  canvas_->setWidget(content_);

  scrollbar_ = new DarkScrollbar(
      this, [this](double fraction) { move_to(Qt::Vertical, fraction); }, colors);
  horizontal_scrollbar_ = new DarkScrollbar(
      this, [this](double fraction) { move_to(Qt::Horizontal, fraction); }, colors, 11,
      Qt::Horizontal);
  horizontal_scrollbar_->hide();
  layout->addWidget(canvas_, 0, 0);
  layout->addWidget(scrollbar_, 0, 1);
  layout->addWidget(horizontal_scrollbar_, 1, 0);
  layout->setRowStretch(0, 1);
  layout->setColumnStretch(0, 1);

  for (QScrollBar* bar : {canvas_->verticalScrollBar(), canvas_->horizontalScrollBar()}) {
    connect(bar, &QScrollBar::valueChanged, this, [this] { report_view(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { report_view(); });
  }
  set_palette(colors);
}

ScrollablePage::~ScrollablePage() { release_wheel(); }

void ScrollablePage::set_palette(const ThemePalette& colors) {
  colors_ = colors;
  const QString bg = palette_color(colors_, "bg", FALLBACK_BG).name();
  // Object-name selectors so the colour does not spill onto what builders put in the content.
  setStyleSheet(QStringLiteral("#ScrollablePage, #ScrollablePageCanvas, #ScrollablePageContent,"
                               " #ScrollablePageCanvas > QWidget { background-color: %1;"
                               " border: 0; }")
                    .arg(bg));
  scrollbar_->set_palette(colors_);
  horizontal_scrollbar_->set_palette(colors_);
}

void ScrollablePage::report_view() {
  for (DarkScrollbar* thin : {scrollbar_, horizontal_scrollbar_}) {
    const QScrollBar* bar = thin->orientation() == Qt::Vertical ? canvas_->verticalScrollBar()
                                                                : canvas_->horizontalScrollBar();
    const double total = bar->maximum() + bar->pageStep();
    if (bar->maximum() <= 0 || total <= 0) {
      thin->set(0.0, 1.0);
    } else {
      thin->set(bar->value() / total, (bar->value() + bar->pageStep()) / total);
    }
  }
  // The sideways bar takes room only while there is something to scroll to. Its height does not
  // change the content's width, so showing it cannot hide it again.
  const bool sideways = canvas_->horizontalScrollBar()->maximum() > 0;
  if (horizontal_scrollbar_->isVisibleTo(this) != sideways)
    horizontal_scrollbar_->setVisible(sideways);
}

void ScrollablePage::move_to(Qt::Orientation orientation, double fraction) {
  QScrollBar* bar =
      orientation == Qt::Vertical ? canvas_->verticalScrollBar() : canvas_->horizontalScrollBar();
  const double total = bar->maximum() + bar->pageStep();
  bar->setValue(static_cast<int>(std::lround(fraction * total)));  // the bar limits it
}

void ScrollablePage::wheel(int delta) {
  const int units = -delta / 120;  // integer division truncates toward zero
  if (units != 0) scroll_units(units);
}

void ScrollablePage::scroll_units(int units) {
  QScrollBar* bar = canvas_->verticalScrollBar();
  const int unit = std::max(1, canvas_->viewport()->height() / 10);
  bar->setValue(bar->value() + units * unit);
}

void ScrollablePage::scroll_sideways(int units) {
  QScrollBar* bar = canvas_->horizontalScrollBar();
  const int unit = std::max(1, canvas_->viewport()->width() / 10);
  bar->setValue(bar->value() + units * unit);
}

int ScrollablePage::scroll_offset() const { return canvas_->verticalScrollBar()->value(); }

int ScrollablePage::sideways_offset() const { return canvas_->horizontalScrollBar()->value(); }

void ScrollablePage::enterEvent(QEnterEvent* event) {
  // Bind the wheel application-wide while the pointer is inside the page, so it scrolls the page
  // over any child, tables included.
  if (!wheel_bound_ && qApp) {
    qApp->installEventFilter(this);
    wheel_bound_ = true;
  }
  QWidget::enterEvent(event);
}

void ScrollablePage::leaveEvent(QEvent* event) {
  release_wheel();
  QWidget::leaveEvent(event);
}

void ScrollablePage::release_wheel() {
  if (wheel_bound_ && qApp) qApp->removeEventFilter(this);
  wheel_bound_ = false;
}

bool ScrollablePage::eventFilter(QObject* watched, QEvent* event) {
  if (wheel_bound_ && event->type() == QEvent::Wheel) {
    auto* wheel_event = static_cast<QWheelEvent*>(event);
    const QPoint delta = wheel_event->angleDelta();
    if (delta.x() != 0) {
      scroll_sideways(-delta.x() / 120);
    } else if (wheel_event->modifiers() & Qt::ShiftModifier) {
      scroll_sideways(-delta.y() / 120);
    } else {
      wheel(delta.y());
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace halvorn
