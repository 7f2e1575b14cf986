#include "pages/craft_studio/craft_studio_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/theme/application_theme.h"
#include "ui/theme/style_sheet.h"
#include "ui/widgets/icon_menu_select.h"

namespace halvorn {

QFrame* studio_card_frame(QWidget* parent, int horizontal, int vertical) {
  auto* frame = new QFrame(parent);
  set_style_name(frame, style_role::CARD);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
  layout->setSpacing(0);
  return frame;
}

QPushButton* studio_button(QWidget* parent, const QString& text, const QString& style,
                           const UiAction& action) {
  auto* pushed = new QPushButton(text, parent);
  if (!style.isEmpty()) set_style_name(pushed, style);
  pushed->setCursor(Qt::PointingHandCursor);
  QObject::connect(pushed, &QPushButton::clicked, pushed, [action] { action(); });
  return pushed;
}

QWidget* studio_row(QWidget* parent, QHBoxLayout*& layout) {
  auto* row = new QFrame(parent);
  set_style_name(row, style_role::CARD);
  layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return row;
}

IconMenuSelect* studio_selector(QWidget* parent, Observable<std::string>& variable,
                                std::vector<std::string> choices, int width,
                                ApplicationTheme& theme, std::function<void()> command) {
  return theme.register_theme_widget(new IconMenuSelect(
      parent, variable, std::move(choices), {}, std::move(command), theme.theme_colors, width));
}

}  // namespace halvorn
