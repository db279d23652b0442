/*
 * Turns numeric store error codes into Finnish text for the user, and sorts system errors and
 * codes into kinds. A code passes through two switches, one saying what happened and one what to
 * do, and the two answers are joined around the number. An exception carries the code with a
 * technical message and a folder, and builds its text by the same path, with a special wording
 * when a folder is known to be read-only. Nothing here keeps state between calls, apart from
 * reading errno right after a system call.
 */
#include "platform/store/store_error.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace orvel::store {

namespace {

// The folder matters for ReadOnly alone: with any other code it is ignored, and an empty one falls
// back to the general text.
QString UserTextOf(int code, const QString& folder) {
    return code == ErrorCode::ReadOnly && !folder.isEmpty() ? ReadOnlyFolderText(folder) : ErrorUserText(code);
}

} // namespace

// The base class is built before the members, so the text is made from the parameters, not from
// code_ and folder_. what() thus holds the user's text in UTF-8; the technical message is in
// neither what() nor Describe().
StoreError::StoreError(int code, const QString& message, const QString& folder)
    : std::runtime_error(UserTextOf(code, folder).toStdString()), code_(code), message_(message), folder_(folder) {}

// Built anew from the stored code and folder, so it matches what() without a trip back from UTF-8.
QString StoreError::Describe() const {
    return UserTextOf(code_, folder_);
}

// These texts carry no full stop, since ErrorUserText puts the number in brackets and the stop
// after them.
QString ErrorCodeText(int code) {
    switch (code) {
    case ErrorCode::KeyViolation:
        return QStringLiteral("Sama avain on jo olemassa");
    case ErrorCode::RequiredField:
        return QStringLiteral("Pakollinen tieto puuttuu");
    case ErrorCode::RecordChanged:
        return QStringLiteral("Toinen käyttäjä on poistanut tai muuttanut tietueen");
    case ErrorCode::OlderRecordLocked:
    case ErrorCode::RecordLocked:
        return QStringLiteral("Tietue on toisen käyttäjän käytössä");
    case ErrorCode::DatabaseBusy:
        return QStringLiteral("Tietokanta on toisen käyttäjän varaama");
    case ErrorCode::TableNotFound:
        return QStringLiteral("Taulua ei ole");
    case ErrorCode::InvalidFilter:
        return QStringLiteral("Virheellinen suodatin");
    case ErrorCode::UnknownField:
        return QStringLiteral("Tuntematon kenttä");
    case ErrorCode::NotEditing:
        return QStringLiteral("Taulu ei ole muokkaustilassa");
    case ErrorCode::NoCurrentRecord:
        return QStringLiteral("Ei nykyistä tietuetta");
    case ErrorCode::TableClosed:
        return QStringLiteral("Taulu on suljettu");
    case ErrorCode::SqlError:
        return QStringLiteral("Virheellinen tietokantakysely");
    case ErrorCode::IoError:
        return QStringLiteral("Levy- tai yhteysvirhe");
    case ErrorCode::NewerFileVersion:
        return QStringLiteral("Tiedosto on ohjelman uudemman version kirjoittama");
    case ErrorCode::DataSetMissing:
        return QStringLiteral("Tietokantaa ei ole");
    case ErrorCode::DamagedFile:
        return QStringLiteral("Tiedosto on vioittunut");
    case ErrorCode::ServerUnreachable:
        return QStringLiteral("Tietokantapalvelimeen ei saada yhteyttä");
    case ErrorCode::ReadOnly:
        return QStringLiteral("Tietokantaan ei voi kirjoittaa, se tai sen kansio on vain luettavissa");
    case ErrorCode::DiskFull:
        return QStringLiteral("Tietokantaan ei voi kirjoittaa, levy on täynnä");
    case ErrorCode::LockFolder:
        return QStringLiteral("Tietuelukkojen kansiota ei voi käyttää");
    case ErrorCode::ConnectionLost:
        return QStringLiteral("Yhteys tietokantapalvelimeen katkesi, tapahtuma peruttiin");
    case ErrorCode::TextHoldsNul:
        return QStringLiteral("Tekstissä on NUL-merkki (merkkikoodi 0), jota ei voi tallentaa eikä hakea");
    case ErrorCode::ServerReadOnly:
        return QStringLiteral("Tietokantapalvelin sallii vain lukemisen, tietoja ei voi tallentaa");
    default:
        return QStringLiteral("Tietokantavirhe");
    }
}

// Whole sentences, each with its own stop. Codes such as SqlError, TableClosed and NotEditing have
// a text above but no advice of their own, and take the default.
QString ErrorCodeAdvice(int code) {
    switch (code) {
    case ErrorCode::KeyViolation:
        return QStringLiteral("Anna toinen tunnus tai numero ja tallenna uudelleen.");
    case ErrorCode::RequiredField:
        return QStringLiteral("Täytä puuttuva tieto ja tallenna uudelleen.");
    case ErrorCode::RecordChanged:
        return QStringLiteral("Hae tiedot uudelleen ja tee muutos uudestaan.");
    case ErrorCode::OlderRecordLocked:
    case ErrorCode::RecordLocked:
    case ErrorCode::DatabaseBusy:
        return QStringLiteral("Odota hetki ja yritä uudelleen.");
    case ErrorCode::TableNotFound:
    case ErrorCode::DataSetMissing:
        return QStringLiteral("Tarkista tietokannan hakemisto asetuksista.");
    case ErrorCode::InvalidFilter:
        return QStringLiteral("Korjaa suodatusehto ja yritä uudelleen.");
    case ErrorCode::IoError:
        return QStringLiteral("Tarkista levy ja verkkoyhteys ja yritä uudelleen.");
    case ErrorCode::NewerFileVersion:
        return QStringLiteral("Päivitä ohjelma uusimpaan versioon.");
    case ErrorCode::DamagedFile:
        return QStringLiteral("Palauta tietokanta varmuuskopiosta tai ota yhteys ylläpitoon.");
    case ErrorCode::ServerUnreachable:
        return QStringLiteral("Tarkista verkkoyhteys ja että tietokantapalvelin on käynnissä, ja yritä uudelleen.");
    case ErrorCode::ReadOnly:
    case ErrorCode::LockFolder:
        return QStringLiteral("Tarkista tietokannan kansion kirjoitusoikeudet ja yritä uudelleen.");
    case ErrorCode::DiskFull:
        return QStringLiteral("Vapauta levytilaa ja yritä uudelleen.");
    // Tells the user that nothing was saved, so this code fits only a failure that left the
    // transaction undone.
    case ErrorCode::ConnectionLost:
        return QStringLiteral("Mitään ei tallennettu. Yritä uudelleen, kun yhteys toimii.");
    case ErrorCode::TextHoldsNul:
        return QStringLiteral("Poista merkki tekstistä ja yritä uudelleen.");
    case ErrorCode::ServerReadOnly:
        return QStringLiteral("Pyydä ylläpitoa sallimaan kirjoitus tietokantaan ja yritä uudelleen.");
    default:
        return QStringLiteral("Sulje ikkuna ja yritä uudelleen. Jos virhe toistuu, ota yhteys ylläpitoon.");
    }
}

// DiskFull gives "Tietokantaan ei voi kirjoittaa, levy on täynnä", its number in brackets, and the
// advice on the next line. The arg calls run one after another, so a text put in early must not
// hold a marker like %2, or a later call would fill it.
QString ErrorUserText(int code) {
    return QStringLiteral("%1 (%2).\n%3").arg(ErrorCodeText(code)).arg(code).arg(ErrorCodeAdvice(code));
}

// Both values go in with one arg call, so a folder whose path holds "%1" or "%2" is shown as it
// is.
QString ReadOnlyFolderText(const QString& folder) {
    return QStringLiteral("Tietokannan kansioon ei voi kirjoittaa (%1):\n%2\nTarkista, että sinulla on "
                          "kirjoitusoikeus kansioon ja sen tiedostoihin, ja yritä uudelleen.")
        .arg(QString::number(ErrorCode::ReadOnly), folder);
}

// Missing rights and a read-only file system count as refusal; a full disk (ENOSPC) or a missing
// path (ENOENT) does not.
bool IsWriteRefused(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// Creating files in a folder takes both write and search rights, hence W_OK with X_OK. False means
// a clear refusal only: a folder that does not exist fails with ENOENT and still gives true,
// leaving that error to whoever opens it. errno is read in the same expression, before the encoded
// name is freed and could change it.
bool FolderWritable(const QString& folder) {
    // AT_EACCESS: the rights this process acts with, not the real user's.
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0 ||
           !IsWriteRefused(errno);
}

// True for faults of the disk, the folder or the server rather than of one record. Locks,
// DatabaseBusy and KeyViolation give false, as does any code not listed, so a new code of this
// kind must be added here.
bool IsRepeatingFault(int code) {
    return code == ErrorCode::DiskFull || code == ErrorCode::ReadOnly || code == ErrorCode::ServerUnreachable ||
           code == ErrorCode::ConnectionLost || code == ErrorCode::IoError || code == ErrorCode::LockFolder ||
           code == ErrorCode::ServerReadOnly;
}

} // namespace orvel::store
