#include "platform/native_title_bar.h"

namespace halvorn {

int apply_native_title_bar(NativeWindowHandle, bool) { return 0; }

}  // namespace halvorn
