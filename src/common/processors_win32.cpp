#include <windows.h>

#include <algorithm>
#include <bitset>
#include <thread>

#include "common/processors.h"

namespace halvorn {

int usable_processor_count() {
  DWORD_PTR process_mask = 0;
  DWORD_PTR system_mask = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask)) {
    const auto count =
        static_cast<int>(std::bitset<sizeof(DWORD_PTR) * 8>(process_mask).count());
    if (count > 0) return count;
  }
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace halvorn
