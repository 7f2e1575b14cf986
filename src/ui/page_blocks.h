#pragma once
// The building blocks every page uses: page header, section title, titled card, info glyph and
// tooltip attachment, and the top-to-bottom placement that pages are built with.

#include <QString>

#include "ui/widgets/tooltip.h"

class QFrame;
class QLabel;
class QWidget;

namespace halvorn {

// The delay of tooltips attached through set_tip; a Tooltip made directly keeps its own 450 ms.
inline constexpr int TIP_DELAY_MS = 250;

// Places `child` in `parent` below what it already holds, full width unless `alignment` says
// otherwise, with `above` and `below` pixels of space. An expanding child takes the remaining
// height; without one, the extra height stays empty at the bottom. Returns `child`.
QWidget* add_below(QWidget* parent, QWidget* child, int above = 0, int below = 0,
                   bool expand = false, Qt::Alignment alignment = {});

// A label in a named style; `wrap_px` > 0 wraps the text at that width.
QLabel* styled_label(QWidget* parent, const QString& text, const QString& style, int wrap_px = 0);

// A wrapping label below what `parent` holds, at the left, wrapping at `wrap_px` or the
// available width, whichever is smaller.
QLabel* add_wrapping_label(QWidget* parent, const QString& text, const QString& style, int wrap_px,
                           int above = 0, int below = 0);

// Eyebrow, title and subtitle, left-aligned (pages 0, 4, 5 and 6).
void page_header(QWidget* parent, const QString& eyebrow, const QString& title,
                  const QString& subtitle);
// Title and subtitle, left-aligned (pages 1, 2 and 3).
void section_title(QWidget* parent, const QString& title, const QString& subtitle);
// A titled panel below what `parent` holds; callers add their controls to it with add_below.
QFrame* make_card(QWidget* parent, const QString& title, const QString& help_text = {},
              bool expand = false);
// The "ⓘ" glyph whose only purpose is its tooltip; the caller places it.
QLabel* info_badge(QWidget* parent, const QString& text);

// Attaches a tooltip with the short delay and returns the widget, so it can wrap a constructor.
template <typename W>
W* set_tip(W* widget, const QString& text) {
  new Tooltip(widget, text, TIP_DELAY_MS);
  return widget;
}

}  // namespace halvorn
