// halvorn-inspect history FILE...: the records of roll history files as one JSON array, in
// file order. A damaged line is refused with its file and line number (exit status 1), so a
// file for a bug report can be checked before it is sent.
#include <iostream>

#include <nlohmann/json.hpp>

#include "command.h"
#include "history/roll_record.h"

namespace halvorn::inspect {
namespace {

int run(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError("expects one or more history files");
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  int status = 0;
  for (const std::string& file : args) {
    const HistoryFileContent content = read_history_file(file);
    if (!content.error.empty()) throw UsageError(file + ": " + content.error);
    for (int line : content.damaged_lines) {
      std::cerr << file << ":" << line << ": not a whole history record" << std::endl;
      status = 1;
    }
    for (const RollRecord& record : content.records) {
      out.push_back(nlohmann::ordered_json::parse(record_line(record)));
    }
  }
  if (status != 0) return status;
  std::cout << out.dump(2) << std::endl;
  return 0;
}

const Register history_command({"history", "history FILE...", run});

}  // namespace
}  // namespace halvorn::inspect
