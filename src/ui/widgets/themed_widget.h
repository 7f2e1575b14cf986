#pragma once
// What the theme asks of each custom widget: take a new palette, re-colour and redraw at once.

#include "ui/theme/theme_palette.h"

namespace halvorn {

class ThemedWidget {
 public:
  virtual ~ThemedWidget() = default;
  // Stores its own copy of `colors`; later changes to the caller's map have no effect.
  virtual void set_palette(const ThemePalette& colors) = 0;
  virtual const ThemePalette& colors() const = 0;
};

}  // namespace halvorn
