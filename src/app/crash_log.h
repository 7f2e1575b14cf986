#pragma once
// The start-up error path: the crash log "Halvorn-crash.log" receives only errors that escape
// the construction of the controller.

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace halvorn {

inline constexpr const char* STARTUP_ERROR_TITLE = "Halvorn startup error";

// The error's kind (its type), its message and where in start-up it arose.
std::string crash_report_text(const std::exception& error, std::string_view stage);
// Replaces any earlier log; UTF-8. Returns false when the file cannot be written.
bool write_crash_log(const std::filesystem::path& file, std::string_view report);
// The text of the start-up error box (the same whether or not the log could be written).
std::string startup_error_box_text(std::string_view message);

}  // namespace halvorn
