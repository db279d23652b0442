/*
 * Drops three capabilities from the calling thread's effective set and later puts the saved set
 * back. The constructor acts only for effective user 0, and the destructor only when the drop
 * succeeded, so a failed attempt changes nothing.
 */
#include "tests/support/file_modes_binding.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace orvel::test {

namespace {

// Raw calls: the C library has no wrapper, and the thread's own set is meant.
bool CapGet(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool CapSet(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

FileModesBinding::FileModesBinding() {
    if (::geteuid() != 0)
        return;
    if (!CapGet(saved_)) {
        failure_ = QStringLiteral("capget: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    __user_cap_data_struct bound[2];
    std::memcpy(bound, saved_, sizeof bound);
    // These capabilities are bits 1 to 3, so the first of the two 32-bit words holds them all; the
    // permitted set stays untouched, which lets the destructor raise them again.
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        bound[0].effective &= ~(1u << capability);
    if (!CapSet(bound)) {
        failure_ = QStringLiteral("the superuser's file rights cannot be dropped: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    dropped_ = true;
}

FileModesBinding::~FileModesBinding() {
    if (dropped_)
        CapSet(saved_);
}

bool CanCreateFileIn(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/.orvel-write-probe"));
    // O_EXCL makes a probe left from before count as a failure rather than be reused.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(path.constData());
    return true;
}

} // namespace orvel::test
