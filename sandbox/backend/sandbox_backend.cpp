#include "sandbox/backend/sandbox_backend.h"

namespace halvorn {

InsertResult SandboxPlatformBackend::insert_events(std::span<const InputEvent> events) {
  return desktop_.insert_events(events);
}

ForegroundWindowInfo SandboxPlatformBackend::foreground_window_info() {
  return desktop_.foreground_window_info();
}

std::optional<SystemError> SandboxPlatformBackend::set_pointer_position(ScreenPoint position) {
  return desktop_.set_pointer_position(position);
}

std::optional<ScreenPoint> SandboxPlatformBackend::pointer_position() {
  return desktop_.pointer_position();
}

bool SandboxPlatformBackend::open_clipboard() { return desktop_.open_clipboard(); }

std::optional<std::string> SandboxPlatformBackend::clipboard_text() {
  return desktop_.clipboard_text();
}

bool SandboxPlatformBackend::empty_clipboard() { return desktop_.empty_clipboard(); }

bool SandboxPlatformBackend::set_clipboard_text(std::string_view text) {
  return desktop_.set_clipboard_text(text);
}

void SandboxPlatformBackend::close_clipboard() { desktop_.close_clipboard(); }

std::uint32_t SandboxPlatformBackend::send_mci_command(std::string_view command) {
  return desktop_.send_mci_command(command);
}

bool SandboxPlatformBackend::beep_asterisk() { return desktop_.beep_asterisk(); }

bool SandboxPlatformBackend::call_set_process_dpi_awareness(int value) {
  return desktop_.call_set_process_dpi_awareness(value);
}

bool SandboxPlatformBackend::call_set_process_dpi_aware() {
  return desktop_.call_set_process_dpi_aware();
}

void SandboxPlatformBackend::sleep_for(std::chrono::milliseconds duration) {
  desktop_.sleep_for(duration);
}

}  // namespace halvorn
