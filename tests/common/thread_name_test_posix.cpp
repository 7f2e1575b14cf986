// Thread names on Linux: the full name is remembered per thread; the system keeps its first
// 15 bytes, which is what debuggers and process viewers show.
#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <thread>

#include "common/thread_name.h"

namespace halvorn {
namespace {

std::string system_thread_name() {
  char name[64] = "";
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return {};
  return name;
}

TEST(ThreadName, TheFullNameIsRememberedAndTheSystemKeepsItsFirstFifteenBytes) {
  struct Case {
    std::string name;
    std::string system_name;
  };
  const Case cases[] = {
      {"input-guard", "input-guard"},
      {"random-clicker", "random-clicker"},
      {"a-name-of-exactly-15", "a-name-of-exact"},
      {"item-art-worker-for-pictures", "item-art-worker"},
  };
  for (const Case& c : cases) {
    std::string remembered, seen;
    bool given = false;
    std::thread worker([&] {
      set_current_thread_name(c.name);
      remembered = current_thread_name();
      seen = system_thread_name();
      given = set_native_thread_name(c.name);
    });
    worker.join();
    EXPECT_EQ(remembered, c.name);
    EXPECT_EQ(seen, c.system_name);
    EXPECT_TRUE(given);
  }
}

TEST(ThreadName, EachThreadHasItsOwnName) {
  std::string other;
  std::thread worker([&] {
    set_current_thread_name("smart-batch");
    other = current_thread_name();
  });
  worker.join();
  EXPECT_EQ(other, "smart-batch");
  EXPECT_NE(current_thread_name(), "smart-batch");
}

}  // namespace
}  // namespace halvorn
