#pragma once
// How many processors the program may run on (processors_posix.cpp, processors_win32.cpp).

namespace halvorn {

// The processors this process may run on: those of its affinity mask, so a program limited to
// two cores counts two; std::thread::hardware_concurrency where the system gives no mask.
// At least 1.
int usable_processor_count();

}  // namespace halvorn
