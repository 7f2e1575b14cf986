// halvorn-inspect history FILE..., run as a player preparing a bug report would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "history/roll_record.h"
#include "support/command_output.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

testing_support::CommandOutput run_inspect_history(const std::string& files) {
  return testing_support::run_command(std::string(HALVORN_BUILD_DIR) + "/halvorn-inspect history " +
                                      files + " 2>&1");
}

RollRecord printed_record(const std::string& time) {
  return {time, "run-1", "Rune Loop Prismatic Ring", "Prismatic Ring", "Chaos Orb",
          {{"+12(9-12) to Strength", "suffix"}}, false, {}};
}

class InspectHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(HALVORN_BUILD_DIR) / "halvorn-inspect")) {
      GTEST_SKIP() << "halvorn-inspect is not built in " << HALVORN_BUILD_DIR;
    }
  }
  TempFolder folder_;
};

TEST_F(InspectHistory, PrintsTheRecordsOfEveryFileInOrder) {
  const fs::path a = folder_.path() / "2026-12-15.jsonl";
  const fs::path b = folder_.path() / "2026-12-16.jsonl";
  write_file_bytes(a, record_line(printed_record("2026-12-15T10:00:00.000Z")) + "\n");
  write_file_bytes(b, record_line(printed_record("2026-12-16T10:00:00.000Z")) + "\n" +
                          record_line(printed_record("2026-12-16T10:00:01.000Z")) + "\n");
  const auto run = run_inspect_history("'" + a.string() + "' '" + b.string() + "'");
  ASSERT_EQ(run.exit_code, 0) << run.out;
  const auto printed = nlohmann::json::parse(run.out);
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[0]["time"], "2026-12-15T10:00:00.000Z");
  EXPECT_EQ(printed[2]["time"], "2026-12-16T10:00:01.000Z");
  EXPECT_EQ(printed[1]["item"]["base"], "Prismatic Ring");
  EXPECT_EQ(printed[1]["modifiers"][0]["generation"], "suffix");
}

TEST_F(InspectHistory, RefusesADamagedLineWithItsNumber) {
  const fs::path file = folder_.path() / "2026-12-16.jsonl";
  const std::string line = record_line(printed_record("2026-12-16T10:00:00.000Z"));
  write_file_bytes(file, line + "\n" + line.substr(0, 30) + "\n" + line + "\n");
  const auto run = run_inspect_history("'" + file.string() + "'");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, file.string() + ":2: not a whole history record\n");
}

}  // namespace
}  // namespace halvorn
