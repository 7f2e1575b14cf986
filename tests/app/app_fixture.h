#pragma once
// The controller on the offscreen platform over a simulated desktop, with a recording dialogs
// implementation and its files in a temporary folder.

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/controller.h"
#include "platform/platform_backend.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox/sandbox_desktop.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace halvorn {

// Lets the UI event loop run for about `milliseconds`.
inline void run_event_loop_for(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AppFixture : public ::testing::Test {
 protected:
  AppFixture() : backend_(desktop_), installed_(backend_) {}

  AppEnvironment environment() {
    AppEnvironment env;
    env.paths = AppPaths::under(folder_.path());
    env.dialogs = &dialogs_;
    // No test reaches the real market services: the first refresh fails on a closed port.
    env.exchange_endpoints = closed_exchange_endpoints();
    return env;
  }

  Controller& make_app(AppEnvironment env) {
    window_ = new QMainWindow;
    app_ = std::make_unique<Controller>(*window_, std::move(env));
    return *app_;
  }
  Controller& make_app() { return make_app(environment()); }

  ~AppFixture() override {
    app_.reset();
    delete window_.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  const std::filesystem::path& folder() const { return folder_.path(); }
  std::filesystem::path settings_file() const { return folder_.path() / "settings.json"; }

  TempFolder folder_;
  SandboxDesktop desktop_;
  SandboxPlatformBackend backend_;
  ScopedPlatformBackend installed_;
  RecordingDialogs dialogs_;
  QPointer<QMainWindow> window_;
  std::unique_ptr<Controller> app_;
};

}  // namespace halvorn
