#include "common/thread_name.h"

namespace halvorn {

namespace {
thread_local std::string t_thread_name;
}

void set_current_thread_name(const std::string& name) {
  t_thread_name = name;
  set_native_thread_name(name);
}

std::string current_thread_name() { return t_thread_name; }

}  // namespace halvorn
