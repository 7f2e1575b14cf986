#pragma once
// Building blocks the Craft Studio page and its panes share: a bare card panel, a button wired to
// an action, a row on the card colour, a theme-registered selector, and the split that stacks its
// panes in a narrow window.

#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "common/observable.h"
#include "ui/ui_action.h"

class QFrame;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QWidget;

namespace halvorn {

class ApplicationTheme;
class IconMenuSelect;

// A panel in the card style role with a vertical layout and that padding.
QFrame* studio_card_frame(QWidget* parent, int horizontal, int vertical);
// A button in the named style (plain when empty) that calls `action`.
QPushButton* studio_button(QWidget* parent, const QString& text, const QString& style,
                           const UiAction& action);
// A row on the card colour; `layout` receives its horizontal layout.
QWidget* studio_row(QWidget* parent, QHBoxLayout*& layout);
// An IconMenuSelect bound to `variable`, registered with the theme.
IconMenuSelect* studio_selector(QWidget* parent, Observable<std::string>& variable,
                                std::vector<std::string> choices, int width,
                                ApplicationTheme& theme, std::function<void()> command = {});
// Keeps the panes of `split` side by side while the split's parent is wide enough for both, and
// stacks them (top to bottom) where it is not, so that no pane is cut off.
void stack_panes_when_narrow(QSplitter* split);

}  // namespace halvorn
