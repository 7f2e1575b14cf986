#include "app/app_entry.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "app/crash_log.h"
#include "platform/ding.h"
#include "platform/dpi_awareness.h"
#include "app/qt_dialogs.h"
#include "app/single_instance.h"

namespace halvorn {

std::unique_ptr<Controller> construct_application(QMainWindow& window,
                                                     AppEnvironment environment) {
  std::string stage;
  environment.construction_stage = &stage;
  const std::filesystem::path crash_log = environment.paths.CRASH_LOG_FILE;
  Dialogs* dialogs = environment.dialogs;
  std::string message;
  try {
    return std::make_unique<Controller>(window, std::move(environment));
  } catch (const std::exception& error) {
    write_crash_log(crash_log, crash_report_text(error, stage));
    message = error.what();
  } catch (...) {
    std::runtime_error unknown("an unknown error stopped the start-up");
    write_crash_log(crash_log, crash_report_text(unknown, stage));
    message = unknown.what();
  }
  try {
    if (dialogs) dialogs->show_error(STARTUP_ERROR_TITLE, startup_error_box_text(message));
  } catch (...) {
    // A box that cannot be shown is ignored: the error stream still has the message.
  }
  std::cerr << STARTUP_ERROR_TITLE << ": " << message << std::endl;
  return nullptr;
}

// The toolkit ends the process with a fatal message when it cannot open a window (no display,
// no platform plugin); say so in the program's words.
void window_failure_handler(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "Halvorn could not open its window: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

void show_in_front(QMainWindow* window) {
  if (!window) return;
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

EntryOptions entry_options(int argc, char** argv) {
  EntryOptions options;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--page") options.start_page = argv[++i];
  }
  return options;
}

int run_application(const EntryOptions& options) {
  enable_dpi_awareness();
  set_ding_sound_file(options.paths.DING_SOUND_FILE);

  // Qt keeps the arguments for the life of the application.
  static char name[] = "halvorn";
  static char platform_switch[] = "-platform";
  static std::string platform = options.toolkit_platform;
  static char* argv[] = {name, platform_switch, platform.data(), nullptr};
  static int argc = platform.empty() ? 1 : 3;
  QtMessageHandler previous = qInstallMessageHandler(window_failure_handler);
  std::unique_ptr<QApplication> application;
  QMainWindow* window = nullptr;  // destroyed by close()
  try {
    application = std::make_unique<QApplication>(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "Halvorn could not open its window: " << error.what() << std::endl;
    return 1;
  }
  // A second start shows the first one's window and ends before it touches anything.
  SingleInstance instance(options.paths.APP_DIR);
  if (!instance.first()) {
    instance.ask_first_to_show();
    return 0;
  }
  try {
    window = new QMainWindow;
  } catch (const std::exception& error) {
    std::cerr << "Halvorn could not open its window: " << error.what() << std::endl;
    return 1;
  }
  qInstallMessageHandler(previous);
  instance.on_show_request([window = QPointer<QMainWindow>(window)] { show_in_front(window); });
  // The loop ends when close() has destroyed the window, not when the window is merely hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(window, &QObject::destroyed, application.get(), &QApplication::quit);

  QtDialogs dialogs(window);
  AppEnvironment environment;
  environment.paths = options.paths;
  environment.dialogs = &dialogs;
  environment.make_guard_source = options.make_guard_source;
  std::unique_ptr<Controller> app = construct_application(*window, std::move(environment));
  if (!app) return 1;  // the failed construction destroyed the window
  if (!options.start_page.empty() && app->shell) {
    const int page = app->shell->page_index(options.start_page);
    if (page >= 0) {
      app->shell->select_page(page);
    } else {
      std::cerr << "No page is labelled \"" << options.start_page << "\"" << std::endl;
    }
  }
  window->show();
  int status = application->exec();
  app.reset();  // destroys the window too, if the loop ended another way
  // A notification sound still playing ends first (it is short): its thread uses the platform
  // backend, which goes away with the program.
  wait_for_ding(std::chrono::seconds(3));
  return status;
}

}  // namespace halvorn
