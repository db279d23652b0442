#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvel {

class TVEK3Database;

// Files that carry money out of the data set (the credit-transfer file of a
// payment run, the factoring transfer file): whatever instant the program is
// killed at, each is whole and under its own name for every booking that
// committed, and absent for every booking that did not.
//
// The run writes its file whole under a temporary name (the name + ".tmp",
// which no bank takes), synced to the disk and locked by the running copy.
// The booking's transaction records the file before it commits; after the
// commit the file takes its own name and the record goes. A copy killed
// before the commit leaves a temporary file without a record, which nobody
// holds any more: FinishOutgoingFiles removes it. A copy killed after the
// commit leaves the record: FinishOutgoingFiles names the file.
//
//   OutgoingFile file(database);
//   if (!file.Write(path, bytes)) ...refuse the run...
//   TransactionGuard transaction(database); ...bookings...; file.RecordPending(); transaction.End(0);
//   if (!file.Finish()) ...tell the user; the next start names it...
//
// Errors: Write and Finish give false with ErrorString; RecordPending and
// Withdraw throw the store's StoreError.
class OutgoingFile {
public:
    explicit OutgoingFile(TVEK3Database* database);
    // Discards a file not finished (nothing recorded is touched).
    ~OutgoingFile();
    OutgoingFile(const OutgoingFile&) = delete;
    OutgoingFile& operator=(const OutgoingFile&) = delete;

    // Writes bytes under the temporary name of path, synced, and holds it.
    // Refused when path exists already (a file the peer may have taken is
    // never written over) or cannot be written; nothing is then left behind.
    // Call outside a transaction: it makes the record table when missing.
    bool Write(const QString& path, const QByteArray& bytes);
    // Inside the booking's transaction: the file belongs to this booking.
    void RecordPending();
    // Inside a transaction that undoes a committed booking: the record goes
    // with it; Discard after the commit removes the file.
    void Withdraw();
    // After the commit: the file takes its own name, then the record goes.
    // False when it could not be named; the record then stays, and the next
    // FinishOutgoingFiles names it.
    bool Finish();
    // Removes the temporary file (before a commit, or after a withdrawal).
    void Discard();
    // Lets go of a recorded file that Finish could not name, leaving it in
    // place for the next FinishOutgoingFiles.
    void LetGo();

    const QString& Path() const { return path_; }
    QString TemporaryPath() const;
    const QString& ErrorString() const { return error_; }

private:
    TVEK3Database* database_;
    QString path_;
    int fd_ = -1;
    QString error_;
};

// The steps of an outgoing file at which a test stops or kills the copy.
enum class OutgoingFileStep { Writing, Written, Recorded, Committed, Named, Done };
// Called at each step (tests only); empty by default. Returns the hook it
// replaces.
using OutgoingFileStepHook = std::function<void(OutgoingFileStep)>;
OutgoingFileStepHook SetOutgoingFileStepHook(OutgoingFileStepHook hook);
// Called by the runs right after their booking's commit.
void OutgoingFileCommitted();

// What killed runs left: each recorded file is named (and its record goes),
// and each temporary file of the folders whose name ends in one of suffixes
// (".XM.tmp") that has no record and that no running copy holds is removed.
// Returns a Finnish text for each recorded file that could not be named.
QStringList FinishOutgoingFiles(TVEK3Database* database, const QStringList& folders, const QStringList& suffixes);
// The same for the folders of the company bank accounts 1-4 and the files of
// payment runs (".XM") and factoring transfers (".FE").
QStringList FinishOutgoingBankFiles(TVEK3Database* database);

} // namespace orvel
