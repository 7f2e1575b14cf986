#include "platform/win32/win32_backend.h"

#include <windows.h>
// windows.h first: mmsystem.h needs its types.
#include <mmsystem.h>

#include <cstring>
#include <vector>

#include "platform/win32/wide_text.h"

namespace halvorn {
namespace {

using win32::from_wide;
using win32::system_message;
using win32::to_wide;

SystemError last_error() {
  const DWORD code = GetLastError();
  return {static_cast<std::uint32_t>(code), system_message(code)};
}

// The elevation of a token opened for querying; unknown when it cannot be read.
ProcessElevation token_elevation(HANDLE token) {
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size)) {
    return ProcessElevation::unknown;
  }
  return elevation.TokenIsElevated != 0 ? ProcessElevation::elevated
                                        : ProcessElevation::not_elevated;
}

ProcessElevation process_elevation(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return ProcessElevation::unknown;
  const ProcessElevation elevation = token_elevation(token);
  CloseHandle(token);
  return elevation;
}

ProcessElevation window_process_elevation(HWND window, bool own_elevated) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  if (process_id == 0) return ProcessElevation::unknown;
  if (process_id == GetCurrentProcessId()) {
    return own_elevated ? ProcessElevation::elevated : ProcessElevation::not_elevated;
  }
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  if (process == nullptr) {
    // A process of this desktop that refuses even a limited query to a process without
    // elevation runs with higher rights.
    const bool denied = GetLastError() == ERROR_ACCESS_DENIED;
    return denied && !own_elevated ? ProcessElevation::elevated : ProcessElevation::unknown;
  }
  ProcessElevation elevation = process_elevation(process);
  if (elevation == ProcessElevation::unknown && GetLastError() == ERROR_ACCESS_DENIED &&
      !own_elevated) {
    elevation = ProcessElevation::elevated;  // its token is closed to us for the same reason
  }
  CloseHandle(process);
  return elevation;
}

INPUT to_input(const InputEvent& event) {
  INPUT input;
  std::memset(&input, 0, sizeof(input));  // scan code, coordinates, time stamp stay zero
  const auto mouse = [&](DWORD flags) {
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.dwExtraInfo = static_cast<ULONG_PTR>(event.extra_info);
  };
  switch (event.kind) {
    case InputEventKind::key_down:
    case InputEventKind::key_up:
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = event.virtual_key;
      input.ki.dwFlags = event.kind == InputEventKind::key_up ? KEYEVENTF_KEYUP : 0;
      input.ki.dwExtraInfo = static_cast<ULONG_PTR>(event.extra_info);
      break;
    case InputEventKind::left_down:
      mouse(MOUSEEVENTF_LEFTDOWN);
      break;
    case InputEventKind::left_up:
      mouse(MOUSEEVENTF_LEFTUP);
      break;
    case InputEventKind::right_down:
      mouse(MOUSEEVENTF_RIGHTDOWN);
      break;
    case InputEventKind::right_up:
      mouse(MOUSEEVENTF_RIGHTUP);
      break;
  }
  return input;
}

class Win32Backend final : public PlatformBackend {
 public:
  InsertResult insert_events(std::span<const InputEvent> events) override {
    std::vector<INPUT> inputs;
    inputs.reserve(events.size());
    for (const InputEvent& event : events) inputs.push_back(to_input(event));
    SetLastError(ERROR_SUCCESS);
    const UINT inserted = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    InsertResult result{static_cast<std::size_t>(inserted), {}};
    if (result.inserted < events.size()) result.error = last_error();
    return result;
  }

  ForegroundWindowInfo foreground_window_info() override {
    ForegroundWindowInfo info;
    HWND window = GetForegroundWindow();
    if (window == nullptr) return info;
    info.has_window = true;

    const int length = GetWindowTextLengthW(window);
    if (length > 0) {
      std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
      const int copied = GetWindowTextW(window, title.data(), length + 1);
      title.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
      info.title = from_wide(title);
    }

    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
    if (process != nullptr) {
      std::wstring path(32768, L'\0');
      DWORD size = static_cast<DWORD>(path.size());
      if (QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
        path.resize(size);
        info.process_opened = true;
        info.process_image_path = from_wide(path);
      }
      CloseHandle(process);
    }
    return info;
  }

  ElevationAnswer foreground_elevation() override {
    ElevationAnswer answer;
    answer.own_process_elevated =
        process_elevation(GetCurrentProcess()) == ProcessElevation::elevated;
    HWND window = GetForegroundWindow();
    if (window != nullptr) {
      answer.window_process = window_process_elevation(window, answer.own_process_elevated);
    }
    return answer;
  }

  std::optional<SystemError> set_pointer_position(ScreenPoint position) override {
    if (SetCursorPos(position.x, position.y)) return std::nullopt;
    return last_error();
  }

  std::optional<ScreenPoint> pointer_position() override {
    POINT point{};
    if (!GetCursorPos(&point)) return std::nullopt;
    return ScreenPoint{static_cast<int>(point.x), static_cast<int>(point.y)};
  }

  bool open_clipboard() override { return OpenClipboard(nullptr) != 0; }

  std::optional<std::string> clipboard_text() override {
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr) return std::nullopt;
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    if (text == nullptr) return std::nullopt;
    // Zero-terminated, but never read past the block even if the terminator is missing.
    const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < capacity && text[length] != L'\0') ++length;
    std::string out = from_wide(std::wstring_view(text, length));
    GlobalUnlock(data);
    return out;
  }

  bool empty_clipboard() override { return EmptyClipboard() != 0; }

  bool set_clipboard_text(std::string_view text) override {
    const std::wstring wide = to_wide(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block == nullptr) return false;
    void* target = GlobalLock(block);
    if (target == nullptr) {
      GlobalFree(block);
      return false;
    }
    std::memcpy(target, wide.c_str(), bytes);
    GlobalUnlock(block);
    if (!EmptyClipboard() || SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
      GlobalFree(block);  // still ours: the clipboard did not take it
      return false;
    }
    return true;
  }

  void close_clipboard() override { CloseClipboard(); }

  std::uint32_t send_mci_command(std::string_view command) override {
    const std::wstring wide = to_wide(command);
    return static_cast<std::uint32_t>(mciSendStringW(wide.c_str(), nullptr, 0, nullptr));
  }

  bool beep_asterisk() override { return MessageBeep(MB_ICONASTERISK) != 0; }

  bool call_set_process_dpi_awareness(int value) override {
    // shcore is not on every Windows; it stays loaded, as the setting lasts for the process.
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    if (shcore == nullptr) return false;
    using Function = HRESULT(WINAPI*)(int);
    const auto function = reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(shcore, "SetProcessDpiAwareness")));
    if (function == nullptr) return false;
    function(value);
    return true;
  }

  bool call_set_process_dpi_aware() override {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return false;
    using Function = BOOL(WINAPI*)();
    const auto function = reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDPIAware")));
    if (function == nullptr) return false;
    function();
    return true;
  }
};

}  // namespace

PlatformBackend& win32_platform_backend() {
  static Win32Backend backend;
  return backend;
}

}  // namespace halvorn
