#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "common/player_file.h"
#include "common/text.h"
#include "command.h"

namespace halvorn::inspect {

std::vector<Command>& commands() {
  static std::vector<Command> all;
  return all;
}

std::string read_input(const std::string& path) {
  if (path == "-") {
    std::ostringstream buffer;
    buffer << std::cin.rdbuf();
    return buffer.str();
  }
  std::ifstream in(path_from_text(path), std::ios::binary);
  if (!in) throw UsageError("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string read_utf8_input(const std::string& path) {
  std::string bytes = read_input(path);
  if (!is_valid_utf8(bytes)) throw UsageError(path + " is not valid UTF-8 text");
  return bytes;
}

}  // namespace halvorn::inspect

namespace {

void print_usage(std::ostream& out) {
  out << "usage: halvorn-inspect COMMAND [ARGS]\n";
  for (const auto& command : halvorn::inspect::commands()) out << "  " << command.usage << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace halvorn::inspect;
  if (argc < 2) {
    print_usage(std::cerr);
    return 2;
  }
  std::string name = argv[1];
  if (name == "--help" || name == "-h") {
    print_usage(std::cout);
    return 0;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const auto& command : commands()) {
    if (command.name != name) continue;
    try {
      return command.run(args);
    } catch (const UsageError& error) {
      std::cerr << "halvorn-inspect " << name << ": " << error.what() << "\n";
      return 2;
    } catch (const std::exception& error) {
      std::cerr << "halvorn-inspect " << name << ": " << error.what() << "\n";
      return 1;
    }
  }
  std::cerr << "halvorn-inspect: unknown command \"" << name << "\"\n";
  print_usage(std::cerr);
  return 2;
}
