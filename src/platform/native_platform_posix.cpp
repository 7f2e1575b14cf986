#include "platform/native_platform.h"

namespace halvorn {

NativePlatform native_platform() { return {}; }

}  // namespace halvorn
