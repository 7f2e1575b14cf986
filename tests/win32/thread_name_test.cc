// Thread names on Windows: the remembered full name, and the system's copy (the thread
// description that debuggers show) where the system has one.

#include <windows.h>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "common/thread_name.h"

namespace halvorn {
namespace {

using GetThreadDescriptionFn = HRESULT(WINAPI*)(HANDLE, PWSTR*);

// The system's name of the calling thread, or nothing when the system keeps none.
std::optional<std::wstring> system_thread_name() {
  auto get = reinterpret_cast<GetThreadDescriptionFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
  if (!get) return std::nullopt;
  PWSTR text = nullptr;
  if (FAILED(get(GetCurrentThread(), &text)) || !text) return std::nullopt;
  std::wstring name(text);
  LocalFree(text);
  return name;
}

TEST(ThreadName, TheNameIsRememberedAndGivenToTheSystem) {
  struct Case {
    std::string name;
    std::wstring system_name;
  };
  const Case cases[] = {
      {"input-guard", L"input-guard"},
      {"random-clicker", L"random-clicker"},
      {"modifier-ding \xC3\xA4", L"modifier-ding \u00e4"},  // UTF-8 in, UTF-16 for the system
      {"a thread name longer than the fifteen bytes Linux keeps",
       L"a thread name longer than the fifteen bytes Linux keeps"},
  };
  for (const Case& c : cases) {
    std::string remembered;
    bool given = false;
    std::optional<std::wstring> seen;
    std::thread worker([&] {
      set_current_thread_name(c.name);
      remembered = current_thread_name();
      given = set_native_thread_name(c.name);
      seen = system_thread_name();
    });
    worker.join();
    EXPECT_EQ(remembered, c.name);
    if (given) {
      ASSERT_TRUE(seen.has_value()) << c.name;
      EXPECT_EQ(*seen, c.system_name) << c.name;
    } else {
      std::cout << "[ note ] this system keeps no thread names; only the remembered one\n";
    }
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
