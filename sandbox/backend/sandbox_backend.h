#pragma once
// The platform backend of the sandbox: every primitive goes to the simulated desktop, which
// hands the events that reach the game window to the simulated game.

#include "platform/platform_backend.h"
#include "sandbox/sandbox_desktop.h"

namespace halvorn {

class SandboxPlatformBackend final : public PlatformBackend {
 public:
  explicit SandboxPlatformBackend(SandboxDesktop& desktop) : desktop_(desktop) {}

  SandboxDesktop& desktop() { return desktop_; }

  InsertResult insert_events(std::span<const InputEvent> events) override;
  ForegroundWindowInfo foreground_window_info() override;
  std::optional<SystemError> set_pointer_position(ScreenPoint position) override;
  std::optional<ScreenPoint> pointer_position() override;
  bool open_clipboard() override;
  std::optional<std::string> clipboard_text() override;
  bool empty_clipboard() override;
  bool set_clipboard_text(std::string_view text) override;
  void close_clipboard() override;
  std::uint32_t send_mci_command(std::string_view command) override;
  bool beep_asterisk() override;
  bool call_set_process_dpi_awareness(int value) override;
  bool call_set_process_dpi_aware() override;
  void sleep_for(std::chrono::milliseconds duration) override;

 private:
  SandboxDesktop& desktop_;
};

}  // namespace halvorn
