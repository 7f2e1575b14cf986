#pragma once
// One Halvorn per program folder. The first start holds a lock file in the folder and listens
// on a local socket named after the folder; a later start finds the lock held, asks the first
// one to bring its window to the front and ends, before it registers a hotkey, reads the
// settings or sends any input. A lock left by an instance that crashed is taken over.

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace halvorn {

inline constexpr const char* INSTANCE_LOCK_FILE = "halvorn.lock";

class SingleInstance {
 public:
  // Tries to become the folder's instance. Needs the application object.
  explicit SingleInstance(const std::filesystem::path& folder);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Whether this start holds the folder's lock.
  bool first() const { return first_; }
  // First instance: what a later start's request runs (on this thread's event loop).
  void on_show_request(std::function<void()> show);
  // Later start: asks the first instance to show its window; false when it did not answer.
  bool ask_first_to_show(int timeout_ms = 2000) const;

  // The local socket's name for a folder (the same for every start in that folder).
  static QString server_name(const std::filesystem::path& folder);

 private:
  QString name_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> show_;
  bool first_ = false;
};

}  // namespace halvorn
