#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/durable_file.h"

namespace halvorn {

bool append_durably(const std::filesystem::path& file, std::string_view text, std::string& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = std::generic_category().message(errno);
    return false;
  }
  const char* data = text.data();
  std::size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? std::generic_category().message(errno) : "nothing was written";
      ok = false;
      break;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) {
    error = std::generic_category().message(errno);
    ok = false;
  }
  ::close(fd);
  return ok;
}

DurableWrite create_file_durably(const std::filesystem::path& file, std::string_view text) {
  // O_EXCL with O_CREAT also refuses a link under the name, dangling or not; O_NOFOLLOW says
  // the same for systems that would otherwise look through it.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? DurableWrite::name_taken : DurableWrite::not_opened;
  bool ok = true;
  const char* data = text.data();
  std::size_t left = text.size();
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok ? DurableWrite::written : DurableWrite::failed;
}

bool rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // rename() replaces an existing file in one step.
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return !error;
}

RenameOutcome rename_without_replacing(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return RenameOutcome::renamed;
  }
  if (errno == EEXIST) return RenameOutcome::name_taken;
  // A file system without the flag answers EINVAL; the check below then stands in for it.
  if (errno != EINVAL && errno != ENOSYS) return RenameOutcome::failed;
#endif
  struct stat existing {};
  if (::lstat(to.c_str(), &existing) == 0) return RenameOutcome::name_taken;
  if (errno != ENOENT) return RenameOutcome::failed;
  return ::rename(from.c_str(), to.c_str()) == 0 ? RenameOutcome::renamed : RenameOutcome::failed;
}

}  // namespace halvorn
