#include "app/crash_log.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace halvorn {

namespace {

std::string kind_of(const std::exception& error) {
  const char* name = typeid(error).name();
#if defined(__GNUG__)
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  if (status == 0 && demangled) return demangled.get();
#endif
  return name;
}

}  // namespace

std::string crash_report_text(const std::exception& error, std::string_view stage) {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char stamp[32] = "";
  std::tm utc{};
#if defined(_WIN32)
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S UTC", &utc);
  std::string report = "Halvorn could not start (" + std::string(stamp) + ")\n\n";
  report += "Error: " + kind_of(error) + "\n";
  report += "Message: " + std::string(error.what()) + "\n";
  // C++ offers no portable trace of calls; the construction step names where it arose.
  report +=
      "Raised during: " + (stage.empty() ? std::string("start-up") : std::string(stage)) + "\n";
  return report;
}

bool write_crash_log(const std::filesystem::path& file, std::string_view report) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(report.data(), static_cast<std::streamsize>(report.size()));
  out.close();
  return !out.fail();
}

std::string startup_error_box_text(std::string_view message) {
  return std::string(message) + "\n\nDetails were saved to Halvorn-crash.log.";
}

}  // namespace halvorn
