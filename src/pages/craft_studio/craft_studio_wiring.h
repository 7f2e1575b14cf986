#pragma once
// The Craft Studio page's values on the components it uses: the one wiring of the page, which
// the program, the page tests and the benchmark all build the page with.

#include "common/dialogs.h"
#include "common/observable.h"
#include "pages/craft_studio/craft_studio_page.h"
#include "ui/ui_action.h"

namespace halvorn {

class CostEstimator;
class ItemCapture;
class LibraryBrowser;
class TargetList;
class WeightsFile;
struct SettingsVars;

struct CraftStudioComponents {
  SettingsVars& vars;
  ItemCapture& capture;
  LibraryBrowser& library;
  TargetList& targets;
  CostEstimator& estimator;
  WeightsFile& weights_file;
  Observable<std::string>& craft_mode_description_var;
  Observable<std::string>& run_status_var;  // the status line ("MONITORING", ...)
  Dialogs& dialogs;
};

// What the page starts but the capture flow and the run control carry out, which reach beyond
// the page's components (the countdown, the workers, the settings file).
struct CraftStudioRunActions {
  UiAction capture_item;               // the capture button (with the countdown)
  UiAction auto_click_toggle_changed;  // the "Enable timed clicking" switch
  UiAction toggle_monitoring;          // START / STOP
};

// Every other control of the page goes straight to the component that owns its operation.
CraftStudioPageValues craft_studio_page_values(const CraftStudioComponents& components,
                                               CraftStudioRunActions run_actions);

}  // namespace halvorn
