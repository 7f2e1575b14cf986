// PathOfExileStandIn.exe: a small Windows stand-in for the game, for the end-to-end test of
// the Windows program under Wine. Its window is titled "Path of Exile 2" and its file name
// starts with "PathOfExile", as the game's. It answers Ctrl+C and Ctrl+Alt+C with an item text
// on the clipboard, counts left clicks made with Shift held, and after N of them answers with
// a second item text. Before that, each click rolls the first text anew: "@ROLL@" in it
// becomes 21 + (clicks mod 5), so every click changes the item, as a currency would. It plays the
// player: with its window in front and the pointer over it, it presses F7 (capture), then F2
// (start), and watches the run end by itself.
//
//   PathOfExileStandIn.exe BEFORE.txt AFTER.txt N REPORT.txt
//
// The report (key=value lines): copies, clicks, clicks_after_change (clicks after the first
// copy that answered with AFTER, i.e. after the run saw its target), held (the keys and the
// button still down at the end, by the window's messages and by GetAsyncKeyState), result.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct State {
  std::wstring before;
  std::wstring after;
  int switch_after = 0;
  int copies = 0;
  int copies_before_f2 = 0;
  int shift_clicks = 0;
  int clicks_after_change = 0;
  bool after_answered = false;
  bool button_down = false;
  bool f2_sent = false;
  DWORD quiet_since = 0;  // the tick of the last click or copy
};
State state;

std::wstring read_text(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string utf8 = bytes.str();
  // The game puts Windows line ends on the clipboard.
  std::string crlf;
  for (char c : utf8) {
    if (c == '\n' && (crlf.empty() || crlf.back() != '\r')) crlf += '\r';
    crlf += c;
  }
  int size =
      MultiByteToWideChar(CP_UTF8, 0, crlf.data(), static_cast<int>(crlf.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, crlf.data(), static_cast<int>(crlf.size()), wide.data(), size);
  return wide;
}

void answer_copy(HWND window) {
  const bool changed = state.shift_clicks >= state.switch_after;
  std::wstring text = changed ? state.after : state.before;
  if (const auto at = text.find(L"@ROLL@"); at != std::wstring::npos) {
    text.replace(at, 6, std::to_wstring(21 + state.shift_clicks % 5));
  }
  if (changed) state.after_answered = true;
  ++state.copies;
  if (!state.f2_sent) ++state.copies_before_f2;
  state.quiet_since = GetTickCount();
  if (!OpenClipboard(window)) return;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (memory) {
    auto* target = static_cast<wchar_t*>(GlobalLock(memory));
    text.copy(target, text.size());
    target[text.size()] = L'\0';
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
  }
  CloseClipboard();
}

void press(WORD key) {
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = inputs[1].ki.wVk = key;
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (wparam == 'C' && (GetKeyState(VK_CONTROL) & 0x8000)) answer_copy(window);
      return 0;
    case WM_LBUTTONDOWN:
      state.button_down = true;
      if (wparam & MK_SHIFT) {
        ++state.shift_clicks;
        if (state.after_answered) ++state.clicks_after_change;
      }
      state.quiet_since = GetTickCount();
      return 0;
    case WM_LBUTTONUP:
      state.button_down = false;
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

// Runs the window's messages for `ms` milliseconds.
void pump_for(DWORD ms) {
  const DWORD start = GetTickCount();
  MSG message;
  while (GetTickCount() - start < ms) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  }
}

const char* down(int key) { return (GetAsyncKeyState(key) & 0x8000) ? "down" : "up"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: PathOfExileStandIn.exe BEFORE.txt AFTER.txt N REPORT.txt\n");
    return 2;
  }
  state.before = read_text(argv[1]);
  state.after = read_text(argv[2]);
  state.switch_after = std::atoi(argv[3]);

  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"POEWindowClass";
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassW(&window_class);
  // Right of Halvorn's window (the test's screen is wide enough), which floats above others.
  HWND window =
      CreateWindowExW(0, L"POEWindowClass", L"Path of Exile 2", WS_POPUP | WS_VISIBLE, 1700, 100,
                      800, 600, nullptr, nullptr, window_class.hInstance, nullptr);
  if (!window) return 1;
  SetForegroundWindow(window);
  SetFocus(window);
  SetCursorPos(2100, 400);  // the item under the pointer
  pump_for(3000);

  // F7 over the item: the program copies it.
  press(VK_F7);
  pump_for(4000);
  // F2: the run starts; it clicks until the copy shows the target, then stops by itself.
  SetForegroundWindow(window);
  state.f2_sent = true;
  press(VK_F2);
  state.quiet_since = GetTickCount();
  const DWORD started = GetTickCount();
  // Done when nothing has happened for 5 s after the change (or after two minutes).
  while (GetTickCount() - started < 120000) {
    pump_for(100);
    if (state.after_answered && GetTickCount() - state.quiet_since > 5000) break;
  }

  std::ofstream report(argv[4]);
  report << "copies_before_f2=" << state.copies_before_f2 << "\n"
         << "copies=" << state.copies << "\n"
         << "clicks=" << state.shift_clicks << "\n"
         << "clicks_after_change=" << state.clicks_after_change << "\n"
         << "target_seen=" << (state.after_answered ? 1 : 0) << "\n"
         << "button=" << (state.button_down ? "down" : "up") << "\n"
         << "async_shift=" << down(VK_SHIFT) << "\n"
         << "async_control=" << down(VK_CONTROL) << "\n"
         << "async_alt=" << down(VK_MENU) << "\n"
         << "async_button=" << down(VK_LBUTTON) << "\n";
  DestroyWindow(window);
  return 0;
}
