#pragma once
// The desktop the `halvorn` program drives: the win32 backend and its input guard source on
// Windows (native_platform_win32.cpp); nothing elsewhere (native_platform_posix.cpp), where
// the program only says that it runs on Windows.

#include <functional>
#include <memory>
#include <string>

#include "platform/input_guard_source.h"
#include "platform/platform_backend.h"

namespace halvorn {

struct NativePlatform {
  PlatformBackend* backend = nullptr;  // none: the program does not run here
  std::function<std::unique_ptr<GuardMessageSource>()> make_guard_source;
  // The toolkit's platform plugin and its options (Qt's `-platform` argument); empty: its
  // default. Qt 6.4's GDI font engine leaves the text of line edits and spin boxes undrawn under
  // Wine while labels still show; its DirectWrite font database draws them there and on Windows
  // alike (and is Qt's default from 6.8 on).
  std::string toolkit_platform;
};

NativePlatform native_platform();

}  // namespace halvorn
