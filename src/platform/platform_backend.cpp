#include "platform/platform_backend.h"

#include <atomic>

namespace halvorn {
namespace {

// Answers every call as a machine without a desktop would: nothing goes in, nothing is there.
class NoDesktopBackend final : public PlatformBackend {
 public:
  InsertResult insert_events(std::span<const InputEvent>) override { return {0, no_desktop()}; }
  ForegroundWindowInfo foreground_window_info() override { return {}; }
  std::optional<SystemError> set_pointer_position(ScreenPoint) override { return no_desktop(); }
  std::optional<ScreenPoint> pointer_position() override { return std::nullopt; }
  bool open_clipboard() override { return false; }
  std::optional<std::string> clipboard_text() override { return std::nullopt; }
  bool empty_clipboard() override { return false; }
  bool set_clipboard_text(std::string_view) override { return false; }
  void close_clipboard() override {}
  std::uint32_t send_mci_command(std::string_view) override { return 1; }
  bool beep_asterisk() override { return false; }
  bool call_set_process_dpi_awareness(int) override { return false; }
  bool call_set_process_dpi_aware() override { return false; }

 private:
  // ERROR_NOT_SUPPORTED
  static SystemError no_desktop() { return {50, "No desktop backend is installed."}; }
};

NoDesktopBackend no_desktop_backend;
std::atomic<PlatformBackend*> installed_backend{nullptr};

}  // namespace

void install_platform_backend(PlatformBackend* backend) { installed_backend.store(backend); }

PlatformBackend& platform_backend() {
  PlatformBackend* backend = installed_backend.load();
  return backend != nullptr ? *backend : no_desktop_backend;
}

ScopedPlatformBackend::ScopedPlatformBackend(PlatformBackend& backend)
    : previous_(installed_backend.exchange(&backend)) {}

ScopedPlatformBackend::~ScopedPlatformBackend() { installed_backend.store(previous_); }

}  // namespace halvorn
