#include "platform/native_platform.h"

#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_guard_source.h"

namespace halvorn {

NativePlatform native_platform() {
  NativePlatform platform;
  platform.backend = &win32_platform_backend();
  platform.make_guard_source = [] { return make_win32_guard_source(); };
  platform.toolkit_platform = "windows:fontengine=directwrite";
  return platform;
}

}  // namespace halvorn
