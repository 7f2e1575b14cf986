// halvorn: the Windows program.
#include <cstdio>

#if defined(_WIN32)
#include "app/platform/platform_backend.h"
#include "app/platform/win32/win32_backend.h"
#include "app/platform/win32/win32_guard_source.h"
#include "app/qt/app_entry.h"
#endif

int main() {
#if defined(_WIN32)
  using namespace halvorn;
  install_platform_backend(&win32_platform_backend());
  EntryOptions options;
  options.make_guard_source = [] { return make_win32_guard_source(); };
  return run_application(options);
#else
  std::puts("This application runs on Windows only.");
  return 1;
#endif
}
