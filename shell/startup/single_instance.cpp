#include "shell/startup/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <unistd.h>

namespace orvel {
namespace {

// The only request a later copy may send.
constexpr char kRaiseRequest[] = "raise\n";
constexpr qint64 kMaxRequestBytes = 16;
constexpr int kConnectTimeoutMs = 2000;

} // namespace

SingleInstance::SingleInstance(QString baseName, QObject* parent)
    : QObject(parent), baseName_(baseName.isEmpty() ? DefaultBaseName() : std::move(baseName)),
      lock_(baseName_ + QStringLiteral(".lock")) {
    // Only a lock whose holder has gone counts as stale, however old it is.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (server_ != nullptr)
        server_->close();
    if (lock_.isLocked())
        lock_.unlock();
}

QString SingleInstance::DefaultBaseName() {
    // The runtime directory belongs to the user alone (mode 0700).
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        directory = QDir::tempPath();
    // The user id, not a name from the environment, which a shell can change.
    return directory + QStringLiteral("/orvel-") + QString::number(::getuid());
}

SingleInstance::Outcome SingleInstance::Start() {
    QDir().mkpath(QFileInfo(baseName_).absolutePath());
    if (lock_.tryLock(0)) {
        // The socket of a copy that was killed may still be there.
        QLocalServer::removeServer(socketPath());
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptRequest);
        // Without the socket this copy still runs; it only cannot be raised.
        server_->listen(socketPath());
        return Outcome::First;
    }
    if (lock_.error() != QLockFile::LockFailedError)
        return Outcome::Unprotected;
    // The lock alone decides: a copy that cannot be reached still ends this one.
    SendRaiseRequest();
    return Outcome::Second;
}

void SingleInstance::AcceptRequest() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->canReadLine()) {
                const QByteArray line = socket->readLine(kMaxRequestBytes);
                socket->disconnectFromServer();
                if (line == kRaiseRequest)
                    emit RaiseRequested();
            } else if (socket->bytesAvailable() > kMaxRequestBytes) {
                socket->abort();
            }
        });
        if (socket->bytesAvailable() > 0)
            emit socket->readyRead();
    }
}

bool SingleInstance::SendRaiseRequest() const {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(kRaiseRequest);
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void RaiseProgramWindow(QWidget* window) {
    if (window == nullptr)
        return;
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

} // namespace orvel
