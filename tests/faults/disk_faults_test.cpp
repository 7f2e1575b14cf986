// The files the program writes (the settings file, profile files, the market cache) when the
// disk refuses: the folder read-only, a file where the folder should be, a full disk (a file
// system of the test's own with no room left, mounted over the folder in a child process) and a
// file-size limit. Every write must leave the previous file whole, leave no partial file behind,
// and never crash; a profile export says it failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "run/craft_mode_selection.h"
#include "run/run_control.h"
#include "profiles/saved_settings.h"
#include "settings/settings_store.h"
#include "settings/settings_vars.h"
#include "exchange/exchange_cache.h"
#include "profiles/craft_profiles.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"
#include "targets/target_list.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

enum class DiskFault { read_only_folder, file_for_folder, full_disk, file_size_limit };

const char* name_of(DiskFault fault) {
  switch (fault) {
    case DiskFault::read_only_folder:
      return "read-only folder";
    case DiskFault::file_for_folder:
      return "a file in place of the folder";
    case DiskFault::full_disk:
      return "full disk";
    case DiskFault::file_size_limit:
      return "file-size limit";
  }
  return "?";
}

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_text(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Every entry of the folder but the ones named.
std::vector<std::string> others_in(const fs::path& folder, const std::vector<std::string>& known) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) found.push_back(name);
  }
  return found;
}

// Runs `attempt` in a child process and returns the text it reports ("child ended with status
// ..." when it did not report).
std::string in_child(const std::function<std::string()>& attempt) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    std::string text = attempt();
    ::_exit(::write(pipe_ends[1], text.data(), text.size()) < 0 ? 4 : 0);
  }
  ::close(pipe_ends[1]);
  std::string result;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) result.append(buffer, n);
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result = "child ended with status " + std::to_string(status);
  }
  return result;
}

bool write_proc_file(const char* file, const std::string& text) {
  const int fd = ::open(file, O_WRONLY);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// A mount namespace of this (child) process's own, so a mount is seen by no one else; for a user
// without the right to mount, inside a user namespace of its own as the same user.
bool private_mounts() {
  if (::unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    write_proc_file("/proc/self/setgroups", "deny");
    if (!write_proc_file("/proc/self/uid_map",
                         std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !write_proc_file("/proc/self/gid_map",
                         std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
      return false;
    }
  }
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// The regular files of a folder with their bytes.
std::map<std::string, std::string> files_in(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    files[entry.path().filename().string()] =
        fs::is_regular_file(entry.symlink_status()) ? contents(entry.path()) : "(not a file)";
  }
  return files;
}

// Runs `attempt` on a full disk: in a child process, a file system exactly as large as the
// folder's files is mounted over the folder and they are copied onto it, so that not one more
// byte fits. Reports what `attempt` threw, or that the folder did not keep exactly its files.
std::string on_full_disk(const fs::path& folder, const std::function<std::string()>& attempt) {
  return in_child([&]() -> std::string {
    const std::map<std::string, std::string> before = files_in(folder);
    std::size_t pages = 0;
    for (const auto& [name, bytes] : before) pages += (bytes.size() + 4095) / 4096;
    if (pages == 0) return "FULL DISK: the folder holds no data to fill the disk with";
    if (!private_mounts()) {
      // Without a mount of its own the fault cannot be made; nothing else depends on it.
      std::fprintf(stderr, "note: no private mount here, the full-disk case is not run\n");
      return "";
    }
    const std::string options = "size=" + std::to_string(pages * 4096) + ",mode=700";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      return "FULL DISK: tmpfs could not be mounted";
    }
    for (const auto& [name, bytes] : before) write_text(folder / name, bytes);
    if (files_in(folder) != before) return "FULL DISK: the folder's files did not fit";
    std::string result = attempt();
    const std::map<std::string, std::string> after = files_in(folder);
    if (after != before) {
      result = "FOLDER CHANGED:";
      for (const auto& [name, bytes] : after) {
        auto old = before.find(name);
        if (old == before.end()) {
          result += " new " + name + ";";
        } else if (old->second != bytes) {
          result += " rewritten " + name + ";";
        }
      }
      for (const auto& [name, bytes] : before) {
        if (!after.count(name)) result += " gone " + name + ";";
      }
    }
    return result;
  });
}

// Runs `write` with the fault in place and says what it threw ("" for nothing). A read-only
// folder does not stop root, so for root the write runs in a child process under an
// unprivileged user; the file-size limit ignores SIGXFSZ, so the write sees EFBIG instead of the
// process being killed; the full disk is a disk of the child process's own.
std::string run_with_fault(DiskFault fault, const fs::path& folder,
                           const std::function<void()>& write) {
  auto attempt = [&]() -> std::string {
    try {
      write();
      return "";
    } catch (const std::exception& error) {
      return std::string("threw: ") + error.what();
    }
  };
  switch (fault) {
    case DiskFault::file_for_folder:
      return attempt();
    case DiskFault::full_disk:
      return on_full_disk(folder, attempt);
    case DiskFault::file_size_limit: {
      rlimit old{};
      getrlimit(RLIMIT_FSIZE, &old);
      auto previous = std::signal(SIGXFSZ, SIG_IGN);
      rlimit small = old;
      small.rlim_cur = 16;
      setrlimit(RLIMIT_FSIZE, &small);
      std::string result = attempt();
      setrlimit(RLIMIT_FSIZE, &old);
      std::signal(SIGXFSZ, previous);
      return result;
    }
    case DiskFault::read_only_folder: {
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
      std::string result;
      if (::geteuid() != 0) {
        result = attempt();
      } else {
        result = in_child([&]() -> std::string {
          if (::setgid(65534) != 0 || ::setuid(65534) != 0) return "could not drop root";
          return attempt();
        });
      }
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
      return result;
    }
  }
  return "?";
}

// Where the written file goes for the fault: inside `folder`, or inside a path that is a file.
struct FaultPlace {
  fs::path folder;  // the folder the file lives in
  fs::path file;    // the file to be replaced
  bool has_old = true;
};

// Sets up the fault around a previous file holding `old_text`.
FaultPlace prepare(DiskFault fault, const fs::path& root, const std::string& file_name,
                   const std::string& old_text) {
  FaultPlace place{root / "app", root / "app" / file_name};
  if (fault == DiskFault::file_for_folder) {
    write_text(place.folder, "not a folder");
    place.has_old = false;
    return place;
  }
  fs::create_directories(place.folder);
  write_text(place.file, old_text);
  return place;
}

// What holds after every failed write: the old file whole and nothing new beside it (on the full
// disk the child process checked its own folder the same way).
void expect_untouched(DiskFault fault, const FaultPlace& place, const std::string& old_text,
                      const std::string& file_name) {
  if (!place.has_old) {
    EXPECT_TRUE(fs::is_regular_file(place.folder)) << name_of(fault);
    EXPECT_EQ(contents(place.folder), "not a folder") << name_of(fault);
    return;
  }
  EXPECT_EQ(contents(place.file), old_text) << name_of(fault);
  EXPECT_EQ(others_in(place.folder, {file_name}), std::vector<std::string>{}) << name_of(fault);
}

constexpr DiskFault ALL_FAULTS[] = {DiskFault::read_only_folder, DiskFault::file_for_folder,
                                    DiskFault::full_disk, DiskFault::file_size_limit};

struct Workbench {
  SettingsVars vars;
  TargetList targets;
  RunControl run{targets.state_lock()};
  CraftModeSelection modes{vars, [] {}};
  RecordingDialogs dialogs;
  CraftProfiles profiles{vars, targets, modes, run, dialogs};
};

TEST(SettingsStoreDiskFaults, ASaveThatCannotWriteKeepsTheOldFileWholeAndLeavesNothing) {
  const std::string old_text = "{\"interval_ms\": 250}\n";
  for (DiskFault fault : ALL_FAULTS) {
    TempFolder root;
    FaultPlace place = prepare(fault, root.path(), "settings.json", old_text);
    Workbench bench;
    bench.vars.currency_var.set("Exalted Orb");
    SettingsStore store(place.file,
                        [&] { return saved_settings_values(bench.vars, bench.targets); });
    // A save never reports a failure to its caller: the next save tries again.
    EXPECT_EQ(run_with_fault(fault, place.folder, [&] { store.save_settings(); }), "")
        << name_of(fault);
    expect_untouched(fault, place, old_text, "settings.json");

    if (fault != DiskFault::file_for_folder) {
      // Once the disk takes writes again, the next save writes the whole new file.
      store.save_settings();
      EXPECT_NE(contents(place.file).find("Exalted Orb"), std::string::npos) << name_of(fault);
      EXPECT_EQ(others_in(place.folder, {"settings.json"}), std::vector<std::string>{});
    }
  }
}

TEST(ProfileExportDiskFaults, AFailedExportSaysSoAndKeepsThePreviousFile) {
  const std::string old_text =
      "{\"format\": \"halvorn-profile\", \"version\": 1, \"profile\": {}}\n";
  const std::string name = "setup.halvornprofile.json";
  for (DiskFault fault : ALL_FAULTS) {
    TempFolder root;
    FaultPlace place = prepare(fault, root.path(), name, old_text);
    Workbench bench;
    bench.dialogs.files.push_back(place.file);
    EXPECT_EQ(run_with_fault(fault, place.folder,
                             [&] {
                               bench.profiles.export_profile_file();
                               if (bench.dialogs.count("Export profile") != 1)
                                 throw std::runtime_error("no error box");
                             }),
              "")
        << name_of(fault);
    expect_untouched(fault, place, old_text, name);
  }
}

TEST(ProfileExportDiskFaults, ExportingWithoutAFaultWritesTheWholeFile) {
  TempFolder root;
  Workbench bench;
  bench.dialogs.files.push_back(root.path() / "setup.halvornprofile.json");
  bench.profiles.export_profile_file();
  EXPECT_EQ(bench.dialogs.count("Export profile"), 0);
  EXPECT_NO_THROW(import_profile(root.path() / "setup.halvornprofile.json"));
}

TEST(ExchangeCacheDiskFaults, AWriteThatFailsThrowsAndKeepsTheOldCache) {
  const std::string old_text = "{\"key\":\"old\"}";
  ExchangeJson document = {{"key", "new"}, {"payload", {{"lines", ExchangeJson::array()}}}};
  document["padding"] = std::string(4096, 'x');
  for (DiskFault fault : ALL_FAULTS) {
    TempFolder root;
    FaultPlace place = prepare(fault, root.path(), "exchange-live.json", old_text);
    std::string result =
        run_with_fault(fault, place.folder, [&] { write_exchange_cache(place.file, document); });
    EXPECT_EQ(result.rfind("threw: ", 0), 0u) << name_of(fault) << ": " << result;
    expect_untouched(fault, place, old_text, "exchange-live.json");
    if (place.has_old) {
      auto cached = read_exchange_cache(place.file);
      ASSERT_TRUE(cached) << name_of(fault);
      EXPECT_EQ((*cached)["key"], "old") << name_of(fault);
    }
  }
}

}  // namespace
}  // namespace halvorn
