#pragma once
// Thread names: the full name for `current_thread_name`, and the operating system's copy that
// debuggers and process viewers show (thread_name_posix.cpp, thread_name_win32.cpp).

#include <string>

namespace halvorn {

// Names the calling thread (visible to debuggers; the OS name is cut to its limit) and
// remembers the full name for `current_thread_name`.
void set_current_thread_name(const std::string& name);
std::string current_thread_name();

// Gives the calling thread's name to the operating system only. False where the system has no
// such name or refused it; the remembered name is then all there is.
bool set_native_thread_name(const std::string& name);

}  // namespace halvorn
