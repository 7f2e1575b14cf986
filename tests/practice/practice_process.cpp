#include "practice/practice_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace halvorn::testing {
namespace {

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int counter() {
  static int next = 0;
  return next++;
}

}  // namespace

bool program_available(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && ::access((std::filesystem::path(folder) / name).c_str(), X_OK) == 0)
      return true;
  }
  return false;
}

std::filesystem::path sandbox_program() {
  return std::filesystem::path(HALVORN_BUILD_DIR) / "halvorn-sandbox";
}

Process::Process(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, const std::filesystem::path& folder) {
  const int n = counter();
  out_file_ = folder / ("process-" + std::to_string(n) + ".out");
  err_file_ = folder / ("process-" + std::to_string(n) + ".err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env_text;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string item = *entry;
    bool replaced = false;
    for (const auto& extra : environment) {
      replaced = replaced || item.substr(0, item.find('=')) == extra.substr(0, extra.find('='));
    }
    if (!replaced) env_text.push_back(item);
  }
  for (const auto& extra : environment) env_text.push_back(extra);
  std::vector<char*> envp;
  for (auto& item : env_text) envp.push_back(item.data());
  envp.push_back(nullptr);
  if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

Process::~Process() { terminate(); }

std::optional<int> Process::wait(std::chrono::milliseconds timeout) {
  if (status_ || pid_ <= 0) return status_ ? status_ : std::optional<int>(-1);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    int raw = 0;
    const pid_t done = ::waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      return status_;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void Process::terminate() {
  if (pid_ <= 0 || status_) return;
  ::kill(pid_, SIGTERM);
  if (!wait(std::chrono::seconds(5))) {
    ::kill(pid_, SIGKILL);
    wait(std::chrono::seconds(5));
  }
}

std::string Process::out() const { return read_file(out_file_); }
std::string Process::err() const { return read_file(err_file_); }

bool Process::wait_for_output(const std::string& text, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (out().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return out().find(text) != std::string::npos;
}

VirtualDisplay::VirtualDisplay(const std::filesystem::path& folder) {
  for (int number = 90 + (::getpid() % 50); number < 400; ++number) {
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (std::filesystem::exists(lock) || std::filesystem::exists(socket)) continue;
    name_ = ":" + std::to_string(number);
    server_.emplace(
        std::vector<std::string>{"Xvfb", name_, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"},
        std::vector<std::string>{}, folder);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::filesystem::exists(socket)) {
        started_ = true;
        return;
      }
      if (server_->wait(std::chrono::milliseconds(50))) break;  // another server took it
    }
    server_.reset();
  }
}

VirtualDisplay::~VirtualDisplay() { server_.reset(); }

std::vector<std::string> VirtualDisplay::environment() const {
  return {"DISPLAY=" + name_, "QT_QPA_PLATFORM=xcb", "XAUTHORITY=/dev/null"};
}

CommandResult run_on_display(const VirtualDisplay& display,
                             const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder) {
  Process process(arguments, display.environment(), folder);
  CommandResult result;
  result.status = process.wait(std::chrono::seconds(120)).value_or(-1);
  result.out = process.out();
  result.err = process.err();
  return result;
}

std::string last_line(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::string last;
  while (std::getline(lines, line)) {
    if (!line.empty()) last = line;
  }
  return last;
}

std::vector<std::string> lines_with(const std::string& all, const std::string& text) {
  std::istringstream lines(all);
  std::string line;
  std::vector<std::string> found;
  while (std::getline(lines, line)) {
    if (line.find(text) != std::string::npos) found.push_back(line);
  }
  return found;
}

}  // namespace halvorn::testing
