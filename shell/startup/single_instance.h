#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;
class QWidget;

namespace orvel {

// One running copy of the program per user. The first copy holds a lock file
// and listens on a local socket, both in the user's runtime directory; a
// second copy finds the lock taken, asks the first over the socket to raise
// its window and ends. The socket takes nothing but that one request, and the
// names are per user, so another user's copy is never touched. The socket is
// a plain Unix socket under the event loop's notifier: Qt Network, with the
// libraries it loads, would cost every start more than this one request.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        First,       // this copy runs; RaiseRequested fires when a later copy starts
        Second,      // another copy runs and was asked to raise its window: end now
        Unprotected, // the lock could not be made (no runtime directory): run anyway
    };

    // baseName: the lock file is baseName + ".lock", the socket baseName +
    // ".sock". Empty: DefaultBaseName(). Tests give a temporary path.
    explicit SingleInstance(QString baseName = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The runtime directory of the user plus "orvel-" and the user id.
    static QString DefaultBaseName();

    // Takes the lock or, when another copy has it, sends it the raise request.
    // Call once.
    Outcome Start();

    QString lockPath() const { return baseName_ + QStringLiteral(".lock"); }
    QString socketPath() const { return baseName_ + QStringLiteral(".sock"); }

signals:
    // A later copy asked this one to bring its main window to the front.
    void RaiseRequested();

private:
    bool Listen();
    void AcceptRequest();
    bool SendRaiseRequest() const;

    QString baseName_;
    QLockFile lock_;
    int listenFd_ = -1;
    QSocketNotifier* listener_ = nullptr;
};

// Restores a minimised window and brings it to the front.
void RaiseProgramWindow(QWidget* window);

} // namespace orvel
