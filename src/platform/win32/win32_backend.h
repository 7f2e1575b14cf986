#pragma once
// The Windows desktop: each primitive is one or a few calls of user32, kernel32, advapi32 (the
// elevation of access tokens), shcore or winmm. The product installs it first thing in main.

#include "platform/platform_backend.h"

namespace halvorn {

PlatformBackend& win32_platform_backend();

}  // namespace halvorn
