#include "pages/craft_studio/craft_studio_parts.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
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

namespace {

class PaneStacker : public QObject {
 public:
  PaneStacker(QSplitter* split, QWidget* watched) : QObject(split), split_(split) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) fit(static_cast<QWidget*>(watched)->width());
    return false;
  }

 private:
  void fit(int width) {
    if (QLayout* layout = split_->parentWidget()->layout()) {
      const QMargins margins = layout->contentsMargins();
      width -= margins.left() + margins.right();
    }
    int side_by_side = split_->handleWidth() * (split_->count() - 1);
    for (int i = 0; i < split_->count(); ++i) {
      side_by_side += split_->widget(i)->minimumSizeHint().width();
    }
    const Qt::Orientation wanted = width >= side_by_side ? Qt::Horizontal : Qt::Vertical;
    if (split_->orientation() != wanted) split_->setOrientation(wanted);
  }

  QSplitter* split_;
};

}  // namespace

void stack_panes_when_narrow(QSplitter* split) {
  if (!split || !split->parentWidget()) return;
  // Inside a scrolling page the visible width decides: the content itself is never narrower
  // than the panes side by side need.
  QWidget* watched = split->parentWidget();
  for (QWidget* up = watched; up; up = up->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
      watched = area->viewport();
      break;
    }
  }
  new PaneStacker(split, watched);
}

}  // namespace halvorn
