#include "ui/widgets/countdown_badge.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "ui/theme/theme_palette.h"

namespace halvorn {

CountdownBadge::CountdownBadge()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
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
  if (text == label_->text() && isVisible()) return;
  label_->setText(text);
  adjustSize();
  place(screen_);
}

QString CountdownBadge::text() const { return label_->text(); }

void CountdownBadge::place(QScreen* screen) {
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  move(area.center().x() - width() / 2, area.top() + area.height() / 8);
}

}  // namespace halvorn
