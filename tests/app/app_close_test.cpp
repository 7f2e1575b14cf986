// Closing the window and the start-up error path.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <atomic>
#include <fstream>
#include <iterator>

#include "platform/input.h"
#include "app/app_entry.h"
#include "app/app_fixture.h"
#include "support/file_bytes.h"

namespace halvorn {
namespace {

using AppClose = AppFixture;

// A worker whose thread never ends on its own: stop waits for it only as long as it is told to,
// then leaves it running. Records what it saw when it was stopped.
class StuckWorker final : public LongLivedWorker {
 public:
  StuckWorker(std::vector<std::string>& log, std::string name, std::function<void()> on_stop)
      : log_(log), name_(std::move(name)), on_stop_(std::move(on_stop)) {}
  ~StuckWorker() override {
    release_.set();
    if (thread_.joinable()) thread_.join();
  }
  void start() override {
    log_.push_back(name_ + " started");
    thread_ = std::thread([this] { release_.wait_seconds(60); });
  }
  bool stop(std::chrono::milliseconds timeout) override {
    log_.push_back(name_ + " stopped");
    if (on_stop_) on_stop_();
    return ended_.wait(timeout);  // never set: the thread does not answer
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  std::function<void()> on_stop_;
  Flag release_;
  Flag ended_;
  std::thread thread_;
};

TEST_F(AppClose, SavesFirstReleasesInputAndReturnsWithinBoundsWhenWorkersHang) {
  std::vector<std::string> log;
  bool saved_before_guard_stop = false;
  bool shift_released_before_guard_stop = false;
  bool stop_event_before_clicker_wait = false;
  AppEnvironment env = environment();
  env.make_input_guard = [&](Controller& app) {
    return std::make_unique<StuckWorker>(log, "guard", [&, &app = app] {
      saved_before_guard_stop = std::filesystem::exists(settings_file());
      shift_released_before_guard_stop = !desktop_.key_down(VK_SHIFT_KEY);
      EXPECT_FALSE(app.run.monitoring.is_set());
    });
  };
  env.make_random_clicker = [&](Controller& app) {
    return std::make_unique<StuckWorker>(log, "clicker", [&, &app = app] {
      stop_event_before_clicker_wait = app.run.stop_event.is_set();
    });
  };
  Controller& app = make_app(std::move(env));
  EXPECT_EQ(log, (std::vector<std::string>{"guard started", "clicker started"}));

  app.toggle_monitoring();  // a run is active, Shift held
  send_key(VK_SHIFT_KEY);
  ASSERT_TRUE(desktop_.key_down(VK_SHIFT_KEY));

  auto started = std::chrono::steady_clock::now();
  window_->close();  // the window's close request goes to close()
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  EXPECT_TRUE(app.closed());
  EXPECT_EQ(log, (std::vector<std::string>{"guard started", "clicker started", "guard stopped",
                                           "clicker stopped"}));
  EXPECT_TRUE(saved_before_guard_stop);
  EXPECT_TRUE(shift_released_before_guard_stop);
  EXPECT_TRUE(stop_event_before_clicker_wait);
  EXPECT_FALSE(desktop_.left_button_down());
  EXPECT_GE(seconds, 3.0);  // both waits ran
  EXPECT_LT(seconds, 6.0);  // and each was bounded
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_.isNull());  // the window is gone
}

TEST_F(AppClose, WritesTheSettingsOnceAndOnlyOnce) {
  Controller& app = make_app();
  app.vars.dark_mode_var.set(false);
  app.close();
  ASSERT_TRUE(std::filesystem::exists(settings_file()));
  EXPECT_FALSE(read_settings(load_settings_file(settings_file())).dark_mode);
  app.vars.dark_mode_var.set(true);
  app.close();  // a second request does nothing
  EXPECT_FALSE(read_settings(load_settings_file(settings_file())).dark_mode);
}

TEST_F(AppClose, AConstructionErrorWritesTheCrashLogAndShowsTheBoxOnce) {
  std::ofstream(settings_file()) << R"({"interval_ms": "fast"})";
  std::ofstream(folder() / "Halvorn-crash.log") << "an older report";
  QPointer<QMainWindow> window = new QMainWindow;
  std::unique_ptr<Controller> app = construct_application(*window, environment());
  EXPECT_EQ(app, nullptr);

  const std::string log = read_file_bytes(folder() / "Halvorn-crash.log");
  EXPECT_EQ(log.find("an older report"), std::string::npos);
  EXPECT_NE(log.find("halvorn::SettingsError"), std::string::npos) << log;
  EXPECT_NE(log.find("\"interval_ms\""), std::string::npos) << log;
  EXPECT_NE(log.find("reading the settings file"), std::string::npos) << log;

  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].kind, "error");
  EXPECT_EQ(dialogs_.boxes[0].title, "Halvorn startup error");
  const std::string& text = dialogs_.boxes[0].text;
  EXPECT_EQ(text.substr(0, 45), "The settings file holds an unreadable value f");
  const std::string ending = "\n\nDetails were saved to Halvorn-crash.log.";
  ASSERT_GT(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
  delete window.data();
}

TEST_F(AppClose, TheBoxSaysTheLogWasSavedEvenWhenItCouldNotBe) {
  std::ofstream(settings_file()) << "[1, 2]";
  std::filesystem::create_directory(folder() / "Halvorn-crash.log");  // cannot be written
  QPointer<QMainWindow> window = new QMainWindow;
  EXPECT_EQ(construct_application(*window, environment()), nullptr);
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_NE(dialogs_.boxes[0].text.find("Details were saved to Halvorn-crash.log."),
            std::string::npos);
  delete window.data();
}

}  // namespace
}  // namespace halvorn
