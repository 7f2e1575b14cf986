#include "ui/widgets/icon_menu_select.h"

#include <algorithm>

#include <QMenu>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/widgets/tooltip.h"

namespace halvorn {

namespace {

constexpr const char* FALLBACK_FIELD = "#1a1d22";
constexpr const char* FALLBACK_PANEL = "#111318";
constexpr const char* FALLBACK_FG = "#f2ede4";
constexpr const char* FALLBACK_ACCENT = "#d8ae68";
constexpr const char* FALLBACK_BORDER = "#302d28";
constexpr const char* FALLBACK_SELECT = "#5a4428";

}  // namespace

IconMenuSelect::IconMenuSelect(QWidget* parent, Observable<std::string>& variable,
                               std::vector<std::string> values, IconMap images,
                               std::function<void()> command, const ThemePalette& colors, int width)
    : QPushButton(parent),
      variable_(variable),
      values_(std::move(values)),
      images_(std::move(images)),
      command_(std::move(command)),
      nominal_width_(width) {
  setCursor(Qt::PointingHandCursor);
  menu_ = new QMenu(this);
  menu_->setTearOffEnabled(false);
  setMenu(menu_);
  build_entries();
  // Every write shows the new text and its icon at once.
  subscription_ = variable_.subscribe([this](const std::string&) { refresh_icon(); });
  set_palette(colors);
}

IconMenuSelect::~IconMenuSelect() { variable_.unsubscribe(subscription_); }

void IconMenuSelect::build_entries() {
  menu_->clear();
  for (const std::string& value : values_) {
    const QString label = QString::fromStdString(value);
    QAction* action = nullptr;
    auto image = images_.find(value);
    if (image != images_.end() && !image->second.isNull()) {
      action = menu_->addAction(QIcon(image->second), label);
    } else {
      action = menu_->addAction(label);
    }
    connect(action, &QAction::triggered, this, [this, value] { choose(value); });
  }
  refresh_icon();
}

void IconMenuSelect::choose(const std::string& value) {
  variable_.set(value);
  if (command_) command_();
}

int IconMenuSelect::width_chars() const { return std::max(8, nominal_width_ / 9); }

void IconMenuSelect::refresh_icon() {
  setText(QString::fromStdString(variable_.get()));
  auto image = images_.find(variable_.get());
  if (image != images_.end() && !image->second.isNull()) {
    setIcon(QIcon(image->second));
    setIconSize(image->second.size());
  } else {
    setIcon(QIcon());
  }
  updateGeometry();
  fit_text();
}

void IconMenuSelect::fit_text() {
  const QString full = text();
  // The room the style leaves for the text: the contents box without the drop-down mark and the
  // icon.
  QStyleOptionButton option;
  initStyleOption(&option);
  int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width() -
             style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
  if (!icon().isNull()) room -= iconSize().width() + 4;
  QString shown = full;
  if (!full.isEmpty() && fontMetrics().horizontalAdvance(full) > room) {
    shown = fontMetrics().elidedText(full, Qt::ElideRight, std::max(0, room));
  }
  setProperty(ELIDED_TEXT_PROPERTY, shown == full ? QString() : full);
  if (shown != shown_text_) {
    shown_text_ = shown;
    update();
  }
}

void IconMenuSelect::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  fit_text();
}

void IconMenuSelect::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text = shown_text_;
  painter.drawControl(QStyle::CE_PushButton, option);
}

QSize IconMenuSelect::sizeHint() const {
  QSize hint = QPushButton::sizeHint();
  // Padding 10 px a side, the 1 px border and room for the drop-down mark.
  const int width = width_chars() * fontMetrics().averageCharWidth() + 2 * 10 + 2 + 16;
  hint.setWidth(width);
  return hint;
}

QSize IconMenuSelect::minimumSizeHint() const { return sizeHint(); }

void IconMenuSelect::set_palette(const ThemePalette& colors) {
  colors_ = colors;
  const QString field = palette_color(colors_, "field", FALLBACK_FIELD).name();
  const QString panel = palette_color(colors_, "panel", FALLBACK_PANEL).name();
  const QString fg = palette_color(colors_, "fg", FALLBACK_FG).name();
  const QString accent = palette_color(colors_, "accent", FALLBACK_ACCENT).name();
  const QString border = palette_color(colors_, "border", FALLBACK_BORDER).name();
  const QString select = palette_color(colors_, "select", FALLBACK_SELECT).name();
  const QString white = fixed_colors::ON_SELECTION_TEXT;
  setStyleSheet(
      QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %3;"
                     " border-radius: 0; padding: 6px 10px; text-align: left; }"
                     " QPushButton:hover { background-color: %4; color: %5; }"
                     " QPushButton:focus { border-color: %6; }"
                     " QPushButton::menu-indicator { subcontrol-origin: padding;"
                     " subcontrol-position: right center; }")
          .arg(field, fg, border, select, white, accent));
  menu_->setStyleSheet(
      QStringLiteral("QMenu { background-color: %1; color: %2; border: 1px solid %3; }"
                     " QMenu::item { padding: 5px 18px 5px 8px; }"
                     " QMenu::item:selected { background-color: %4; color: %5; }"
                     " QMenu::indicator { color: %6; }")
          .arg(panel, fg, border, select, white, accent));
  update();
}

}  // namespace halvorn
