#pragma once
// The desktop the `halvorn` program drives: the win32 backend and its input guard source on
// Windows (native_platform_win32.cpp); nothing elsewhere (native_platform_posix.cpp), where
// the program only says that it runs on Windows.

#include <functional>
#include <memory>

#include "platform/input_guard_source.h"
#include "platform/platform_backend.h"

namespace halvorn {

struct NativePlatform {
  PlatformBackend* backend = nullptr;  // none: the program does not run here
  std::function<std::unique_ptr<GuardMessageSource>()> make_guard_source;
};

NativePlatform native_platform();

}  // namespace halvorn
