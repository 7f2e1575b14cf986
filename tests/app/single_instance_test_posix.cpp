// A lock left by an instance that was killed does not block the next start.
#include <gtest/gtest.h>

#include <QLockFile>

#include <sys/wait.h>
#include <unistd.h>

#include "app/single_instance.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

TEST(SingleInstance, TheLockOfAKilledInstanceIsTakenOver) {
  TempFolder folder;
  const QString lock_path =
      QString::fromStdString((folder.path() / INSTANCE_LOCK_FILE).string());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    QLockFile lock(lock_path);
    // Ends without unlocking, as a crash would.
    _exit(lock.tryLock(0) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(std::filesystem::exists(folder.path() / INSTANCE_LOCK_FILE));

  SingleInstance next(folder.path());
  EXPECT_TRUE(next.first());
}

}  // namespace
}  // namespace halvorn
