#pragma once
// The process entry shared by `halvorn` (the Windows desktop) and `halvorn-sandbox` (the
// simulated desktop): everything of main but the choice of the platform backend.

#include <QtGlobal>

#include <functional>
#include <memory>
#include <string>

#include "app/controller.h"

class QMainWindow;

namespace halvorn {

struct EntryOptions {
  AppPaths paths = process_paths();
  // The input guard's message source on the installed backend.
  std::function<std::unique_ptr<GuardMessageSource>()> make_guard_source;
  // The label of the page the window opens on (`--page LABEL`, for the Windows program's tests
  // under Wine, which cannot reach the sidebar's buttons); empty: the first page.
  std::string start_page;
  // The toolkit's platform plugin and options (platform/native_platform.h); empty: its default.
  std::string toolkit_platform;
};

// The options of the command line `halvorn [--page LABEL]`; anything else is ignored, as the
// program takes no arguments from players.
EntryOptions entry_options(int argc, char** argv);

// Builds the controller on the window. An error that escapes construction is written to the
// crash log (replacing an earlier one; a failed write is ignored), shown once in the box
// "Halvorn startup error" and on the error stream; then the result is empty.
std::unique_ptr<Controller> construct_application(QMainWindow& window,
                                                     AppEnvironment environment);

// The toolkit's message handler while the first window opens: a fatal message (no display, no
// platform plugin) becomes "Halvorn could not open its window: {message}" and exit status 1;
// other messages go to the error stream.
void window_failure_handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

// Brings the window back and to the front (a second start asks for it).
void show_in_front(QMainWindow* window);

// Everything of main after installing the backend: DPI awareness, one instance per folder (a
// second start shows the first one's window and returns 0), the main window
// (or "Halvorn could not open its window: " and exit status 1), the controller, the event loop
// until the window is destroyed. Returns the exit status.
int run_application(const EntryOptions& options);

}  // namespace halvorn
