#include <pthread.h>

#include "common/thread_name.h"

namespace halvorn {

bool set_native_thread_name(const std::string& name) {
  // Linux keeps 15 bytes and a terminator.
  return pthread_setname_np(pthread_self(), name.substr(0, 15).c_str()) == 0;
}

}  // namespace halvorn
