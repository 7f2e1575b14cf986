#include "platform/foreground_window.h"

#include "platform/platform_backend.h"
#include "common/text.h"

namespace halvorn {
namespace {

// The last component of a Windows or POSIX path.
std::string file_name_of(std::string_view path) {
  const auto slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

ForegroundWindow foreground_window() {
  try {
    const ForegroundWindowInfo info = platform_backend().foreground_window_info();
    if (!info.has_window) return {};
    ForegroundWindow window;
    window.title = info.title;
    if (info.process_opened) window.process_name = file_name_of(info.process_image_path);
    return window;
  } catch (...) {
    return {};
  }
}

bool has_poe_title(std::string_view title) {
  const std::string folded_title = fold(title);
  bool has_marker = false;
  for (std::string_view marker : POE_TITLE_MARKERS) {
    has_marker = has_marker || contains(folded_title, marker);
  }
  return has_marker;
}

bool is_poe_window(std::string_view title, std::string_view process_name) {
  const std::string folded_process = fold(process_name);
  return has_poe_title(title) && starts_with(folded_process, POE_PROCESS_PREFIX) &&
         ends_with(folded_process, ".exe");
}

}  // namespace halvorn
