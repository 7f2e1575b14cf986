#include "ui/widgets/countdown_badge.h"

#include <algorithm>

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "ui/theme/theme_palette.h"

namespace halvorn {

QPoint place_countdown_badge(const QRect& area, const QSize& size, const QPoint& pointer) {
  const int margin_x = std::clamp((area.width() - size.width()) / 2, 0, COUNTDOWN_BADGE_MARGIN);
  const int margin_y = std::clamp((area.height() - size.height()) / 2, 0, COUNTDOWN_BADGE_MARGIN);
  const int left = area.left() + margin_x;
  const int right = area.left() + area.width() - margin_x - size.width();
  const int top = area.top() + margin_y;
  const int bottom = area.top() + area.height() - margin_y - size.height();
  // The other side of the screen's centre from the pointer, in each direction.
  const QPoint centre = area.center();
  const int x = pointer.x() <= centre.x() ? std::max(left, right) : left;
  const int y = pointer.y() < centre.y() ? std::max(top, bottom) : top;
  return {x, y};
}

CountdownBadge::CountdownBadge()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
      label_(new QLabel(this)),
      timer_(new QTimer(this)) {
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, [this] { follow(); });
  setObjectName("countdownBadge");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  // The tooltip's colours: readable over any game scene, in either appearance.
  setStyleSheet(QString("#countdownBadge { background: %1; border: 1px solid %2; }"
                        " QLabel { color: %2; font-weight: bold; }")
                    .arg(fixed_colors::TOOLTIP_BACKGROUND, fixed_colors::TOOLTIP_TEXT));
  setAttribute(Qt::WA_StyledBackground);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 10, 16, 10);
  layout->addWidget(label_);
}

CountdownBadge::~CountdownBadge() = default;

void CountdownBadge::show_following(const Observable<std::string>& status, QScreen* screen) {
  followed_ = &status;
  screen_ = screen;
  follow();
  timer_->start();
  show();
  raise();
}

void CountdownBadge::withdraw() {
  timer_->stop();
  followed_ = nullptr;
  hide();
}

void CountdownBadge::follow() {
  if (!followed_) return;
  const QString text = QString::fromStdString(followed_->get());
  const bool near_pointer = geometry()
                                .adjusted(-COUNTDOWN_BADGE_MARGIN, -COUNTDOWN_BADGE_MARGIN,
                                          COUNTDOWN_BADGE_MARGIN, COUNTDOWN_BADGE_MARGIN)
                                .contains(QCursor::pos());
  if (text == label_->text() && isVisible() && !near_pointer) return;
  label_->setText(text);
  adjustSize();
  place();
}

QString CountdownBadge::text() const { return label_->text(); }

void CountdownBadge::place() {
  const QPoint pointer = QCursor::pos();
  QScreen* screen = QGuiApplication::screenAt(pointer);
  if (!screen) screen = screen_;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  move(place_countdown_badge(screen->availableGeometry(), size(), pointer));
}

}  // namespace halvorn
