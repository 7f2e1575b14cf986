#include "ui/widgets/scrollable_page.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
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
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  canvas_ = new QScrollArea(this);
  canvas_->setObjectName("ScrollablePageCanvas");
  canvas_->setFrameShape(QFrame::NoFrame);
  canvas_->setFocusPolicy(Qt::NoFocus);
  canvas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  canvas_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The content takes the visible width and at least the visible height.
  canvas_->setWidgetResizable(true);

  content_ = new QFrame();
  content_->setObjectName("ScrollablePageContent");
  content_->setFrameShape(QFrame::NoFrame);
  auto* content_layout = new QVBoxLayout(content_);
  content_layout->setContentsMargins(2, 2, 2, 2);
  content_layout->setSpacing(0);
  canvas_->setWidget(content_);

  scrollbar_ = new DarkScrollbar(
      this, [this](double fraction) { move_to(fraction); }, colors);
  layout->addWidget(canvas_, 1);
  layout->addWidget(scrollbar_);

  QScrollBar* bar = canvas_->verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, [this] { report_view(); });
  connect(bar, &QScrollBar::rangeChanged, this, [this] { report_view(); });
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
}

void ScrollablePage::report_view() {
  const QScrollBar* bar = canvas_->verticalScrollBar();
  const double total = bar->maximum() + bar->pageStep();
  if (bar->maximum() <= 0 || total <= 0) {
    scrollbar_->set(0.0, 1.0);
  } else {
    scrollbar_->set(bar->value() / total, (bar->value() + bar->pageStep()) / total);
  }
}

void ScrollablePage::move_to(double fraction) {
  QScrollBar* bar = canvas_->verticalScrollBar();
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

int ScrollablePage::scroll_offset() const { return canvas_->verticalScrollBar()->value(); }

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
    wheel(wheel_event->angleDelta().y());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace halvorn
