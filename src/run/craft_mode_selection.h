#pragma once
// The craft mode: its description line and what choosing a mode changes (the affix filter or
// the new-target state of the focus and fracture modes, and the currency when none is chosen).

#include <functional>
#include <string>

#include "common/observable.h"

namespace halvorn {

struct SettingsVars;

class CraftModeSelection {
 public:
  CraftModeSelection(SettingsVars& vars, std::function<void()> save);

  Observable<std::string> craft_mode_description_var;

  // The MODE selector's action (and profile application); then the settings are saved. Not a
  // subscriber of the mode value: code that sets the mode calls it when the side effects are
  // wanted.
  void craft_mode_changed();
  // The description of the mode now chosen, without side effects (start-up).
  void show_description();

 private:
  SettingsVars& vars_;
  std::function<void()> save_;
};

}  // namespace halvorn
