// One Halvorn per folder: the first start holds the folder, a second start in the same folder
// does not and asks the first to show its window; another folder is another instance.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/single_instance.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

bool pump_until(const std::function<bool()>& condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

TEST(SingleInstance, ASecondStartInTheSameFolderAsksTheFirstToShowItself) {
  TempFolder folder;
  TempFolder other;
  int shown = 0;
  {
    SingleInstance first(folder.path());
    ASSERT_TRUE(first.first());
    first.on_show_request([&] { ++shown; });

    SingleInstance second(folder.path());
    EXPECT_FALSE(second.first());
    EXPECT_TRUE(second.ask_first_to_show());
    EXPECT_TRUE(pump_until([&] { return shown == 1; }));

    SingleInstance elsewhere(other.path());
    EXPECT_TRUE(elsewhere.first());
  }
  // The first one has ended: the folder is free again.
  SingleInstance next(folder.path());
  EXPECT_TRUE(next.first());
}

}  // namespace
}  // namespace halvorn
