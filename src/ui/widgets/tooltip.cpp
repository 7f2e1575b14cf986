#include "ui/widgets/tooltip.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "ui/theme/fonts.h"
#include "ui/theme/theme_palette.h"

namespace halvorn {

QPoint place_tooltip(const QRect& widget, int w, int h, int screen_width, int screen_height) {
  int x = widget.x() + widget.width() + 10;
  int y = widget.y() + 2;
  if (x + w + 8 > screen_width) x = widget.x() - w - 10;
  if (y + h + 8 > screen_height) y = widget.y() + widget.height() - h;
  x = std::max(8, std::min(x, screen_width - w - 8));
  y = std::max(8, std::min(y, screen_height - h - 8));
  return {x, y};
}

Tooltip::Tooltip(QWidget* widget, const QString& text, int delay_ms)
    : QObject(widget), widget_(widget), text_(text), delay_ms_(delay_ms) {
  after_ = new QTimer(this);
  after_->setSingleShot(true);
  connect(after_, &QTimer::timeout, this, [this] { show(); });
  // An event filter adds to the widget's own handling instead of replacing it.
  widget->installEventFilter(this);
}

Tooltip::~Tooltip() {
  if (window_) delete window_.data();
}

QString Tooltip::shown_text() const {
  const QString full = widget_ ? widget_->property(ELIDED_TEXT_PROPERTY).toString() : QString();
  if (full.isEmpty()) return text_;
  return text_.isEmpty() ? full : full + QStringLiteral("\n\n") + text_;
}

bool Tooltip::pending() const { return after_->isActive(); }

bool Tooltip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_) {
    switch (event->type()) {
      case QEvent::Enter:
        schedule();
        break;
      case QEvent::Leave:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        hide();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void Tooltip::schedule() {
  hide();
  after_->start(delay_ms_);
}

void Tooltip::hide() {
  after_->stop();
  if (window_) {
    window_->close();
    delete window_.data();
  }
  window_ = nullptr;
}

void Tooltip::show() {
  const QString text = shown_text();
  if (window_ || text.isEmpty() || !widget_ || !widget_->isVisible()) return;

  const QRect area(widget_->mapToGlobal(QPoint(0, 0)), widget_->size());
  // Owned by the widget's window, without frame, always on top and never taking the focus.
  auto* popup = new QLabel(text, widget_->window(),
                           Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus);
  popup->setAttribute(Qt::WA_ShowWithoutActivating);
  popup->setAttribute(Qt::WA_TransparentForMouseEvents);
  popup->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  popup->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2;"
                                      " border: 1px solid %3; padding: 7px 9px; %4 }")
                           .arg(fixed_colors::TOOLTIP_BACKGROUND, fixed_colors::TOOLTIP_TEXT,
                                "#4b515e", theme_font_css("Segoe UI", 9)));
  popup->ensurePolished();
  // Wrap at 340 px of text: only texts wider than that wrap.
  const int text_width = popup->fontMetrics().horizontalAdvance(text);
  if (text_width > WRAP_WIDTH || text.contains('\n')) {
    popup->setWordWrap(true);
    const int frame = 2 * 9 + 2;
    popup->setFixedWidth(std::min(text_width, WRAP_WIDTH) + frame);
  }
  popup->adjustSize();
  window_ = popup;

  const QSize size = popup->sizeHint().expandedTo(popup->size());
  QScreen* screen = widget_->screen() ? widget_->screen() : QGuiApplication::primaryScreen();
  const QRect screen_rect = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
  popup->move(
      place_tooltip(area, size.width(), size.height(), screen_rect.width(), screen_rect.height()));
  popup->show();
  popup->raise();
  QTimer::singleShot(0, popup, [popup] { popup->raise(); });
}

}  // namespace halvorn
