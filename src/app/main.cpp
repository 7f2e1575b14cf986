// halvorn: the Windows program.
#include <cstdio>
#include <utility>

#include "platform/native_platform.h"
#include "app/app_entry.h"

int main(int argc, char** argv) {
  using namespace halvorn;
  NativePlatform platform = native_platform();
  if (!platform.backend) {
    std::puts("This application runs on Windows only.");
    return 1;
  }
  install_platform_backend(platform.backend);
  EntryOptions options = entry_options(argc, argv);
  options.make_guard_source = std::move(platform.make_guard_source);
  options.toolkit_platform = std::move(platform.toolkit_platform);
  return run_application(options);
}
