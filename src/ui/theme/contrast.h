#pragma once
// Readability of colours against each other: the WCAG 2 contrast ratio, and the edge a filled
// control draws so that it stands out from the page it sits on.

#include <QColor>

#include "ui/theme/theme_palette.h"

namespace halvorn {

// Text and control edges need at least this ratio against their background.
inline constexpr double MIN_CONTRAST = 4.5;

// The WCAG 2 relative luminance of a colour (0 for black, 1 for white).
double relative_luminance(const QColor& color);
// The WCAG 2 contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double contrast_ratio(const QColor& a, const QColor& b);

// The 1 px edge of a control filled with `fill`: the fill itself where it already stands out
// from both page colours (`bg` and `panel`), otherwise the fill mixed toward `fg` just enough
// that it does.
QColor filled_edge(const QColor& fill, const ThemePalette& colors);

}  // namespace halvorn
