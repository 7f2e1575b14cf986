#include "app/crash_log.h"

#include <chrono>
#include <cstdio>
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

// "2025-01-31 23:59:07 UTC", from the calendar of the standard library: no C time call, whose
// thread-safe form differs between systems.
std::string utc_stamp(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  const auto second = floor<seconds>(now);
  const auto day = floor<days>(second);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{second - day};
  char stamp[40] = "";
  std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u %02d:%02d:%02d UTC", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  return stamp;
}

}  // namespace

std::string crash_report_text(const std::exception& error, std::string_view stage) {
  const std::string stamp = utc_stamp(std::chrono::system_clock::now());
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
