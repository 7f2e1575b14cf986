#include "ui/widgets/toggle_check.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/theme/fonts.h"

namespace halvorn {

namespace {

// Fallbacks when the palette lacks a name.
constexpr const char* FALLBACK_PANEL = "#111318";
constexpr const char* FALLBACK_FIELD = "#1a1d22";
constexpr const char* FALLBACK_BORDER = "#4a443a";
constexpr const char* FALLBACK_ACCENT = "#d8ae68";
constexpr const char* FALLBACK_FG = "#f2ede4";

}  // namespace

class ToggleCheck::Box : public QWidget {
 public:
  explicit Box(ToggleCheck* owner) : QWidget(owner), owner_(owner) {
    setFixedSize(24, 24);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemePalette& colors = owner_->colors_;
    const bool on = owner_->variable_.get();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette_color(colors, "panel", FALLBACK_PANEL));

    const QColor fill = on ? palette_color(colors, "accent", FALLBACK_ACCENT)
                           : palette_color(colors, "field", FALLBACK_FIELD);
    const QColor outline = on ? palette_color(colors, "accent", FALLBACK_ACCENT)
                              : palette_color(colors, "border", FALLBACK_BORDER);
    // The box spans (3, 3) to (21, 21) with a 2 px outline centred on that edge.
    painter.setPen(QPen(outline, 2));
    painter.setBrush(fill);
    painter.drawRect(QRectF(3, 3, 18, 18));
    if (on) {
      // The mark reads on the accent colour of either appearance.
      QPen mark(QColor(appearance_colors(colors).on_accent), 3, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin);
      painter.setPen(mark);
      painter.setBrush(Qt::NoBrush);
      QPainterPath path(QPointF(7, 12));
      path.lineTo(11, 16);
      path.lineTo(18, 8);
      painter.drawPath(path);
    }
  }

 private:
  ToggleCheck* owner_;
};

ToggleCheck::ToggleCheck(QWidget* parent, const QString& text, Observable<bool>& variable,
                         std::function<void()> command, const ThemePalette& colors)
    : QWidget(parent), variable_(variable), command_(std::move(command)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  box_ = new Box(this);
  label_ = new QLabel(text, this);
  label_->setCursor(Qt::PointingHandCursor);
  layout->addWidget(box_);
  layout->addWidget(label_);
  box_->installEventFilter(this);
  label_->installEventFilter(this);
  // Every write redraws, from wherever it comes (a profile being applied, the switch itself).
  subscription_ = variable_.subscribe([this](const bool&) { redraw(); });
  set_palette(colors);
}

ToggleCheck::~ToggleCheck() { variable_.unsubscribe(subscription_); }

void ToggleCheck::set_palette(const ThemePalette& colors) {
  colors_ = colors;
  const QString panel = palette_color(colors_, "panel", FALLBACK_PANEL).name();
  const QString fg = palette_color(colors_, "fg", FALLBACK_FG).name();
  label_->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border: 0;"
                                       " padding: 0 8px; %3 }")
                            .arg(panel, fg, theme_font_css("Segoe UI", 9)));
  update();
  redraw();
}

void ToggleCheck::toggle() {
  variable_.set(!variable_.get());
  if (command_) command_();
}

QWidget* ToggleCheck::box() const { return box_; }

void ToggleCheck::redraw() { box_->update(); }

void ToggleCheck::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    toggle();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

bool ToggleCheck::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == box_ || watched == label_) && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    toggle();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ToggleCheck::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette_color(colors_, "panel", FALLBACK_PANEL));
}

}  // namespace halvorn
