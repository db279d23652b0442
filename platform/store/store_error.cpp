#include "platform/store/store_error.h"

namespace orvel::store {

StoreError::StoreError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message) {}

QString StoreError::Describe() const {
    QString text = QStringLiteral("%1 (%2)").arg(ErrorCodeText(code_)).arg(code_);
    if (!message_.isEmpty())
        text += QStringLiteral(": ") + message_;
    return text;
}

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
    default:
        return QStringLiteral("Tietokantavirhe");
    }
}

} // namespace orvel::store
