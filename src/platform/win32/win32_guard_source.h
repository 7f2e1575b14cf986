#pragma once
// The input guard's message source on Windows: a low-level mouse hook, thread hotkeys and the
// thread's own message loop, straight over user32.

#include <memory>

#include "platform/input_guard_source.h"

namespace halvorn {

std::unique_ptr<GuardMessageSource> make_win32_guard_source();

}  // namespace halvorn
