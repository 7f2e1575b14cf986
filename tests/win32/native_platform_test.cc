// The Windows program's platform: the win32 backend and a guard source over user32.

#include <gtest/gtest.h>

#include "platform/native_platform.h"
#include "platform/win32/win32_backend.h"

namespace halvorn {
namespace {

TEST(NativePlatform, IsTheWin32BackendWithItsGuardSource) {
  NativePlatform platform = native_platform();
  EXPECT_EQ(platform.backend, &win32_platform_backend());
  ASSERT_TRUE(platform.make_guard_source);
  EXPECT_NE(platform.make_guard_source(), nullptr);
}

}  // namespace
}  // namespace halvorn
