#pragma once

#include <QString>

#include <stdexcept>

namespace orvel::store {

// Engine error numbers that callers compare against. The lock and key numbers
// are the ones the table frames turn into their Finnish messages.
namespace ErrorCode {
inline constexpr int KeyViolation = 9729;       // unique or primary index violated
inline constexpr int RequiredField = 9732;      // NOT NULL column left empty
inline constexpr int RecordChanged = 8708;      // row deleted by another copy before the edit
inline constexpr int OlderRecordLocked = 10241; // record lock of the older table generation
inline constexpr int RecordLocked = 10258;      // record lock of the newer table generation
inline constexpr int DatabaseBusy = 10243;      // another copy kept its write transaction too long
inline constexpr int TableNotFound = 11010;
inline constexpr int InvalidFilter = 11950; // filter text could not be read
inline constexpr int UnknownField = 11951;
inline constexpr int NotEditing = 11952; // field written or post/cancel outside edit or insert
inline constexpr int NoCurrentRecord = 11953;
inline constexpr int TableClosed = 11954;
inline constexpr int SqlError = 11949;
inline constexpr int IoError = 11013;
inline constexpr int NewerFileVersion = 11960;  // a file written by a newer program version
inline constexpr int DataSetMissing = 11961;    // no database (or an empty one) where one was expected
inline constexpr int ConnectionLost = 11962;    // the server connection broke inside a transaction
inline constexpr int DamagedFile = 11963;       // a file of the store that cannot be read as what it is
inline constexpr int ServerUnreachable = 11964; // no connection to the database server
inline constexpr int ReadOnly = 11965;          // the database or its folder cannot be written
inline constexpr int DiskFull = 11966;          // no room left on the disk
inline constexpr int LockFolder = 11967;        // the record-lock folder cannot be used
inline constexpr int TextHoldsNul = 11968;      // a text with a NUL character, which no engine stores or finds
inline constexpr int ServerReadOnly = 11969;    // the database server takes no writes (read-only session, standby)
inline constexpr int General = 12000;
} // namespace ErrorCode

// The one exception of the store. Every engine failure is converted into it at
// one place of the driver, so callers test code() and never an engine's own
// codes. message() is the engine's own text (English) for the log only;
// what() is Describe(), so that a caller that shows any exception's what()
// shows Finnish.
class StoreError : public std::runtime_error {
public:
    // folder: the folder that cannot be written, for ReadOnly; empty when
    // the store could not tell which one.
    StoreError(int code, const QString& message, const QString& folder = {});
    int code() const { return code_; }
    const QString& message() const { return message_; }
    const QString& folder() const { return folder_; }
    // For the user: ErrorUserText of the code, or ReadOnlyFolderText when the
    // folder is known. The engine's text is left out, for it is not Finnish;
    // whoever shows this logs message().
    QString Describe() const;

private:
    int code_;
    QString message_;
    QString folder_;
};

// The Finnish text of an error code; a code the store does not know gets a
// general text, never the bare number alone.
QString ErrorCodeText(int code);
// What the user can do about an error of that code, in Finnish.
QString ErrorCodeAdvice(int code);
// The whole text of a box: "<ErrorCodeText> (<code>).\n<ErrorCodeAdvice>".
QString ErrorUserText(int code);
// The whole text of a box about a data folder that cannot be written (its
// database, the database's journal or its record-lock files):
// "Tietokannan kansioon ei voi kirjoittaa (11965):\n<folder>\n<what to do>".
QString ReadOnlyFolderText(const QString& folder);
// Whether the errno of a failed file call says that the file system refuses
// to write there: no permission, or a read-only mount.
bool IsWriteRefused(int error);
// Whether this process may make and write files in the folder, judged by the
// kernel for the process's effective rights (so the superuser may, and nobody
// may on a read-only mount). A folder that is missing or cannot be looked at
// counts as writable here: opening a file in it reports that.
bool FolderWritable(const QString& folder);
// Whether an error of that code comes from the machine or the network (disk
// full, server gone) and so repeats at every step until someone mends it: one
// box about it is enough.
bool IsRepeatingFault(int code);

} // namespace orvel::store
