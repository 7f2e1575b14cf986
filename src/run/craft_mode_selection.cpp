#include "run/craft_mode_selection.h"

#include "settings/settings_vars.h"
#include "crafting/craft_vocabulary.h"

namespace halvorn {

CraftModeSelection::CraftModeSelection(SettingsVars& vars, std::function<void()> save)
    : vars_(vars), save_(std::move(save)) {
  show_description();
}

void CraftModeSelection::show_description() {
  craft_mode_description_var.set(
      std::string(mode_metadata(vars_.craft_mode_var.get()).description));
}

void CraftModeSelection::craft_mode_changed() {
  const std::string mode = vars_.craft_mode_var.get();
  const CraftMode& metadata = mode_metadata(mode);
  craft_mode_description_var.set(std::string(metadata.description));
  if (mode == "Prefix Focus") {
    vars_.affix_filter_var.set("Prefix");
  } else if (mode == "Suffix Focus") {
    vars_.affix_filter_var.set("Suffix");
  } else if (mode == "Fracture Scout") {
    vars_.target_state_var.set("Fractured");
  } else if (mode == "Fracture Batch") {
    vars_.target_state_var.set("Any");
  }
  const std::string currency = vars_.currency_var.get();
  if (currency.empty() || currency == "Custom") {
    vars_.currency_var.set(std::string(metadata.default_currency));
  }
  if (save_) save_();
}

}  // namespace halvorn
