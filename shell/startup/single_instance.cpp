#include "shell/startup/single_instance.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvel {
namespace {

// The only request a later copy may send.
constexpr char kRaiseRequest[] = "raise\n";
constexpr qsizetype kMaxRequestBytes = 16;
constexpr int kConnectTimeoutSeconds = 2;

// The socket address of path; false when the path does not fit in one.
bool MakeAddress(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path)
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    return true;
}

// One accepted connection: reads its one line and closes, whatever came.
class RaiseRequestReader final : public QObject {
public:
    RaiseRequestReader(int fd, std::function<void()> onRaise, QObject* parent)
        : QObject(parent), fd_(fd), onRaise_(std::move(onRaise)),
          notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
        connect(notifier_, &QSocketNotifier::activated, this, &RaiseRequestReader::Read);
    }
    ~RaiseRequestReader() override {
        // The notifier must not watch a closed descriptor.
        delete notifier_;
        ::close(fd_);
    }

private:
    void Read() {
        char bytes[kMaxRequestBytes + 1];
        const ssize_t n = ::recv(fd_, bytes, sizeof bytes, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n > 0)
            received_.append(bytes, n);
        const qsizetype end = received_.indexOf('\n');
        if (n <= 0 || end >= 0 || received_.size() > kMaxRequestBytes) {
            notifier_->setEnabled(false);
            if (end >= 0 && received_.left(end + 1) == kRaiseRequest)
                onRaise_();
            deleteLater();
        }
    }

    int fd_;
    std::function<void()> onRaise_;
    QSocketNotifier* notifier_;
    QByteArray received_;
};

} // namespace

SingleInstance::SingleInstance(QString baseName, QObject* parent)
    : QObject(parent), baseName_(baseName.isEmpty() ? DefaultBaseName() : std::move(baseName)),
      lock_(baseName_ + QStringLiteral(".lock")) {
    // Only a lock whose holder has gone counts as stale, however old it is.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (listenFd_ >= 0) {
        delete listener_;
        ::close(listenFd_);
        ::unlink(QFile::encodeName(socketPath()).constData());
    }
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
        // Without the socket this copy still runs; it only cannot be raised.
        Listen();
        return Outcome::First;
    }
    if (lock_.error() != QLockFile::LockFailedError)
        return Outcome::Unprotected;
    // The lock alone decides: a copy that cannot be reached still ends this one.
    SendRaiseRequest();
    return Outcome::Second;
}

bool SingleInstance::Listen() {
    sockaddr_un address;
    if (!MakeAddress(socketPath(), address))
        return false;
    // The socket of a copy that was killed may still be there; the lock says
    // that no copy uses it.
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // Only the user may connect: the runtime directory is the user's alone,
    // and the socket itself is made the user's before anyone is accepted.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    listenFd_ = fd;
    listener_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(listener_, &QSocketNotifier::activated, this, &SingleInstance::AcceptRequest);
    return true;
}

void SingleInstance::AcceptRequest() {
    while (true) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        new RaiseRequestReader(
            fd, [this] { emit RaiseRequested(); }, this);
    }
}

bool SingleInstance::SendRaiseRequest() const {
    sockaddr_un address;
    if (!MakeAddress(socketPath(), address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A copy that hangs with a full queue does not hold this one up for long.
    timeval timeout{kConnectTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                      ::send(fd, kRaiseRequest, sizeof kRaiseRequest - 1, MSG_NOSIGNAL) ==
                          static_cast<ssize_t>(sizeof kRaiseRequest - 1);
    ::close(fd);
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
