#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <system_error>

namespace halvorn {

namespace {

constexpr const char* SHOW_REQUEST = "show\n";

}  // namespace

QString SingleInstance::server_name(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ignored);
  if (canonical.empty()) canonical = folder;
  const QByteArray digest = QCryptographicHash::hash(
      QString::fromStdU16String(canonical.u16string()).toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("halvorn-") + QString::fromLatin1(digest.toHex().left(24));
}

SingleInstance::SingleInstance(const std::filesystem::path& folder)
    : name_(server_name(folder)) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  lock_ = std::make_unique<QLockFile>(
      QString::fromStdU16String((folder / INSTANCE_LOCK_FILE).u16string()));
  // Only a lock whose process has gone is stale, however old it is.
  lock_->setStaleLockTime(0);
  // A folder that cannot hold the lock (read-only) must not stop the program from starting:
  // only a lock another process holds does.
  first_ = lock_->tryLock(0) || lock_->error() != QLockFile::LockFailedError;
  if (!first_) return;
  server_ = std::make_unique<QLocalServer>();
  // A socket file left by a crashed instance would refuse the name.
  QLocalServer::removeServer(name_);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->listen(name_);
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (socket->readAll().contains("show") && show_) show_();
        socket->disconnectFromServer();
      });
    }
  });
}

SingleInstance::~SingleInstance() {
  server_.reset();
  if (lock_ && first_) lock_->unlock();
}

void SingleInstance::on_show_request(std::function<void()> show) { show_ = std::move(show); }

bool SingleInstance::ask_first_to_show(int timeout_ms) const {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(timeout_ms)) return false;
  socket.write(SHOW_REQUEST);
  const bool written = socket.waitForBytesWritten(timeout_ms);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeout_ms);
  return written;
}

}  // namespace halvorn
