#pragma once
// What the Windows tests of the core stand on: a fresh temporary folder, real top-level
// windows, the message pump that lets Wine settle them, and whole-file reads.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "../support/file_bytes.h"

namespace halvorn {

class Win32TempFolder {
 public:
  // `name` may hold characters outside the ANSI code page: paths must go through the wide calls.
  explicit Win32TempFolder(const std::wstring& name = L"halvorn-win32") {
    static std::atomic<int> counter{0};
    path_ =
        std::filesystem::temp_directory_path() /
        (name + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++));
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    std::filesystem::create_directories(path_);
  }
  ~Win32TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  Win32TempFolder(const Win32TempFolder&) = delete;
  Win32TempFolder& operator=(const Win32TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Hands every queued message of this thread to its window, so shows, hides and focus changes
// have been processed before a test looks.
inline void pump_messages() {
  MSG message;
  for (int round = 0; round < 5; ++round) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

// A real window of this thread, destroyed at the end of the test. Created hidden.
class TestWindow {
 public:
  explicit TestWindow(const wchar_t* title, HWND parent = nullptr) {
    static const ATOM window_class = [] {
      WNDCLASSW description{};
      description.lpfnWndProc = DefWindowProcW;
      description.hInstance = GetModuleHandleW(nullptr);
      description.lpszClassName = L"HalvornCoreTestWindow";
      return RegisterClassW(&description);
    }();
    (void)window_class;
    const DWORD style = parent ? (WS_CHILD | WS_VISIBLE) : WS_OVERLAPPEDWINDOW;
    handle_ = CreateWindowExW(0, L"HalvornCoreTestWindow", title, style, 40, 40, 320, 200, parent,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~TestWindow() {
    if (handle_) DestroyWindow(handle_);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND handle() const { return handle_; }
  std::uintptr_t native() const { return reinterpret_cast<std::uintptr_t>(handle_); }

 private:
  HWND handle_ = nullptr;
};

inline bool is_topmost(HWND window) {
  return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

}  // namespace halvorn
