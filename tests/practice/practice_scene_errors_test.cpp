// Scene files and options that cannot be used: one clear line on the error stream, exit status
// 2, and nothing starts (no display is needed, since nothing opens).
#include <gtest/gtest.h>

#include <fstream>

#include "practice/practice_process.h"

namespace halvorn::testing {
namespace {

struct SceneErrorCase {
  const char* name;
  const char* contents;  // nullptr: no file at all
  const char* expected;  // after "FILE: "
};

class PracticeSceneFileTest : public ::testing::TestWithParam<SceneErrorCase> {};

TEST_P(PracticeSceneFileTest, RefusesWithOneLineAndExitStatusTwo) {
  const SceneErrorCase& scene = GetParam();
  TempFolder folder;
  const auto file = folder.path() / (std::string(scene.name) + ".json");
  if (scene.contents) std::ofstream(file) << scene.contents;
  Process process({sandbox_program().string(), "--scene", file.string()},
                  {"QT_QPA_PLATFORM=offscreen"}, folder.path());
  ASSERT_EQ(process.wait(std::chrono::seconds(60)), 2) << process.err();
  EXPECT_EQ(process.err(), file.string() + ": " + scene.expected + "\n");
  EXPECT_EQ(process.out(), "");
}

constexpr const char* RING = R"("column": 0, "row": 0, "base": "Sapphire Ring", "item_level": 82)";

const std::string TWICE =
    std::string(R"({"inventory": [{)") + RING + "}, {" + RING + R"(, "rarity": "Magic"}]})";

INSTANTIATE_TEST_SUITE_P(
    Errors, PracticeSceneFileTest,
    ::testing::Values(
        SceneErrorCase{"missing", nullptr, "cannot be read (No such file or directory)"},
        SceneErrorCase{"not-json", "{\"seed\": 7,", "is not JSON (syntax error at byte 12)"},
        SceneErrorCase{"unknown-key", R"({"seed": 7, "colour": "red"})", "colour: unknown key"},
        SceneErrorCase{
            "unknown-item-key",
            R"({"inventory": [{"column": 0, "row": 0, "base": "Sapphire Ring", "sockets": 2}]})",
            "inventory[0].sockets: unknown key"},
        SceneErrorCase{"unknown-base",
                       R"({"inventory": [{"column": 0, "row": 0, "base": "Sapphire Rin"}]})",
                       "inventory[0].base: the base item list has no \"Sapphire Rin\""},
        SceneErrorCase{"unknown-currency", R"({"currency": [{"name": "Chaos Orbs", "count": 3}]})",
                       "currency[0].name: the game has no currency \"Chaos Orbs\""},
        SceneErrorCase{"cell-twice", TWICE.c_str(),
                       "inventory[1]: the cell (0, 0) is already used by another item"},
        SceneErrorCase{"count-below-zero", R"({"currency": [{"name": "Chaos Orb", "count": -1}]})",
                       "currency[0].count: is below 0"},
        SceneErrorCase{"text-not-an-item",
                       R"({"inventory": [{"column": 0, "row": 0, "text": "hello"}]})",
                       "inventory[0].text: is not an item text the game knows (is the base in "
                       "the base item list?)"},
        SceneErrorCase{"count-not-a-number",
                       R"({"currency": [{"name": "Chaos Orb", "count": "many"}]})",
                       "currency[0].count: must be a whole number"}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name) c = c == '-' ? '_' : c;
      return name;
    });

struct OptionErrorCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* expected;
};

class PracticeOptionsTest : public ::testing::TestWithParam<OptionErrorCase> {};

TEST_P(PracticeOptionsTest, RefusesWithExitStatusTwo) {
  TempFolder folder;
  std::vector<std::string> arguments{sandbox_program().string()};
  for (const auto& argument : GetParam().arguments) arguments.push_back(argument);
  Process process(arguments, {"QT_QPA_PLATFORM=offscreen"}, folder.path());
  ASSERT_EQ(process.wait(std::chrono::seconds(60)), 2) << process.err();
  EXPECT_EQ(process.err().substr(0, process.err().find('\n')),
            std::string("halvorn-sandbox: ") + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PracticeOptionsTest,
    ::testing::Values(
        OptionErrorCase{"UnknownOption", {"--colour"}, "unknown option \"--colour\""},
        OptionErrorCase{"FastWithoutDemo", {"--fast"}, "--fast belongs to --demo"},
        OptionErrorCase{"CellNotAPair",
                        {"--demo", "--cell", "zero"},
                        "--cell needs COLUMN,ROW (for example 0,0), not \"zero\""},
        OptionErrorCase{"UnknownState",
                        {"--demo", "--state", "Shiny"},
                        "--state must be one of Any, Standard, Fractured, Desecrated, Corrupted, "
                        "Enchanted, Implicit, not \"Shiny\""},
        OptionErrorCase{"UnknownCurrency",
                        {"--demo", "--currency", "Chaos Orbs"},
                        "--currency: the game has no currency \"Chaos Orbs\""},
        OptionErrorCase{
            "LimitsReversed", {"--demo", "--min", "9", "--max", "3"}, "--min is above --max"},
        OptionErrorCase{"TargetWithoutText", {"--demo", "--target"}, "--target needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace halvorn::testing
