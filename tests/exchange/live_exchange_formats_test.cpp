#include <gtest/gtest.h>

#include <cmath>

#include "common/text.h"

namespace halvorn {
namespace {

struct FormatCase {
  std::string (*format)(double);
  const char* name;
  double value;
  const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name << "(" << c.value << ")"; }

std::string format_i_of(double value) { return format_i(static_cast<long long>(value)); }

class LiveExchangeFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LiveExchangeFormats, RoundsTheStoredValueTiesToEven) {
  EXPECT_EQ(GetParam().format(GetParam().value), GetParam().text)
      << GetParam().name << " of " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LiveExchangeFormats,
    ::testing::Values(
        FormatCase{format_g4, "G4", 0.12345, "0.1235"}, FormatCase{format_g4, "G4", 1234, "1,234"},
        FormatCase{format_g4, "G4", 12346, "1.235e+04"},
        FormatCase{format_g4, "G4", 12345, "1.234e+04"},
        FormatCase{format_g4, "G4", 9999.5, "1e+04"}, FormatCase{format_g4, "G4", 999.95, "1,000"},
        FormatCase{format_g4, "G4", 0.0001, "0.0001"},
        FormatCase{format_g4, "G4", 0.00001, "1e-05"}, FormatCase{format_g4, "G4", INFINITY, "inf"},
        FormatCase{format_s4, "S4", 0.12345, "+0.1235"}, FormatCase{format_s4, "S4", -2.5, "-2.5"},
        FormatCase{format_s4, "S4", 1500, "+1,500"}, FormatCase{format_p1, "P1", 12.34, "+12.3"},
        FormatCase{format_p1, "P1", 12.25, "+12.2"}, FormatCase{format_p1, "P1", 0.05, "+0.1"},
        FormatCase{format_p1, "P1", -3.04, "-3.0"}, FormatCase{format_f0, "F0", 1234.5, "1,234"},
        FormatCase{format_f0, "F0", 1235.5, "1,236"}, FormatCase{format_f0, "F0", 0.5, "0"},
        FormatCase{format_f2, "F2", 1234.5, "1,234.50"}, FormatCase{format_f2, "F2", 1.005, "1.00"},
        FormatCase{format_f2, "F2", -1234567.125, "-1,234,567.12"},
        FormatCase{format_i_of, "I", 1000, "1,000"}, FormatCase{format_g, "G", 5.0, "5"},
        FormatCase{format_g, "G", 12.5, "12.5"},
        FormatCase{format_g, "G", 1234567, "1.23457e+06"}));

}  // namespace
}  // namespace halvorn
