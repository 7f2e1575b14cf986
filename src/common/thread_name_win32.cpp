#include <windows.h>

#include <string>

#include "common/thread_name.h"

namespace halvorn {

namespace {

using SetThreadDescriptionFn = HRESULT(WINAPI*)(HANDLE, PCWSTR);

SetThreadDescriptionFn set_thread_description() {
  // Looked up at run time: Windows releases before 10 (1607) lack the call.
  static const SetThreadDescriptionFn fn = [] {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (!kernel) return SetThreadDescriptionFn{};
    return reinterpret_cast<SetThreadDescriptionFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetThreadDescription")));
  }();
  return fn;
}

std::wstring wide(const std::string& text) {
  if (text.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return {};
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

}  // namespace

bool set_native_thread_name(const std::string& name) {
  SetThreadDescriptionFn describe = set_thread_description();
  if (!describe) return false;
  const std::wstring text = wide(name);
  return SUCCEEDED(describe(GetCurrentThread(), text.c_str()));
}

}  // namespace halvorn
