#include "data/registers/register_lookups.h"

#include "core/message_catalogue.h"
#include "data/data_log.h"
#include "data/registers/register_registries.h"

#include <functional>
#include <memory>

namespace orvel {

namespace {

const QString kNotFound = QStringLiteral("ei löydy");

// The start of each register's not-found message: its name in the partitive.
QString NotFoundPrefix(RegisterKind kind) {
    switch (kind) {
    case RegisterKind::Alvkoodi:
        return QStringLiteral("Alvkoodia ");
    case RegisterKind::Henkkunta:
        return QStringLiteral("Henkilöä ");
    case RegisterKind::Kayttaja:
        return QStringLiteral("Käyttäjää ");
    case RegisterKind::Kiermaksu:
        return QStringLiteral("Kierrätysmaksua ");
    case RegisterKind::Kptili:
        return QStringLiteral("Kirjanpitotiliä ");
    case RegisterKind::Lomake:
        return QStringLiteral("Lomaketta ");
    case RegisterKind::Maksehto:
        return QStringLiteral("Maksuehtoa ");
    case RegisterKind::Myynpiiri:
        return QStringLiteral("Myyntipiiriä ");
    case RegisterKind::Titteli:
        return QStringLiteral("Titteliä ");
    case RegisterKind::Toimehto:
        return QStringLiteral("Toimitusehtoa ");
    case RegisterKind::Toimtapa:
        return QStringLiteral("Toimitustapaa ");
    case RegisterKind::Valuutta:
        return QStringLiteral("Valuuttaa ");
    case RegisterKind::Lomkentta:
        break;
    }
    return QString();
}

// Locates in the kind's table and, when found, reads the row with read; the
// table is closed again also when an exception passes. True when located.
bool LocateAndRead(RegisterKind kind, const std::function<bool(QO4Dao&)>& locate,
                   const std::function<void(TO4Transaction&)>& read) {
    TO4Transaction* transaction = CS4Transaction::Instance().GetTransaction(kind);
    struct Closer {
        QO4Dao* dao;
        ~Closer() {
            try {
                dao->CloseTable();
            } catch (const std::exception& error) {
                qCWarning(lcData) << "closing register table" << dao->Table->TableName << "failed:" << error.what();
            }
        }
    } closer{transaction->Dao};
    if (!locate(*transaction->Dao)) {
        return false;
    }
    read(*transaction);
    return true;
}

// A new object of the row the locate finds, or null.
template <typename T>
std::unique_ptr<T> LookupNew(RegisterKind kind, const std::function<bool(QO4Dao&)>& locate, std::uint8_t showMessage,
                             const QString& codeText) {
    std::unique_ptr<T> result;
    LocateAndRead(kind, locate, [&](TO4Transaction& transaction) {
        std::unique_ptr<DA3OrvelDbObj> read = transaction.ReadCurrent();
        if (dynamic_cast<T*>(read.get()) != nullptr) {
            result.reset(static_cast<T*>(read.release()));
        }
    });
    if ((result == nullptr || result->ReadResult != 0) && showMessage == 1) {
        ShowNotFoundMessage(NotFoundPrefix(kind), codeText);
    }
    return result;
}

// Fills object from the row the locate finds; its ReadResult is returned.
int LookupInto(RegisterKind kind, const std::function<bool(QO4Dao&)>& locate, DA3OrvelDbObj& object,
               std::uint8_t showMessage, const QString& codeText) {
    const bool located = LocateAndRead(
        kind, locate, [&](TO4Transaction& transaction) { object.ReadResult = transaction.ReadInto(&object); });
    if (!located) {
        object.ReadResult = 1;
    }
    if (object.ReadResult != 0 && showMessage == 1) {
        ShowNotFoundMessage(NotFoundPrefix(kind), codeText);
    }
    return object.ReadResult;
}

std::function<bool(QO4Dao&)> ByText(const QString& code) {
    return [code](QO4Dao& dao) { return dao.LocateCode(code); };
}

std::function<bool(QO4Dao&)> ByInt(std::int32_t code) {
    return [code](QO4Dao& dao) { return dao.LocateCodeInt(code); };
}

std::function<bool(QO4Dao&)> ById(std::int32_t id) {
    return [id](QO4Dao& dao) { return dao.GotoId(id); };
}

} // namespace

void ShowNotFoundMessage(const QString& prefix, const QString& code) {
    ShowErrorMessage(0, prefix + code + kNotFound);
}

std::unique_ptr<DO3Alvkoodi> ReadAlvkoodiByCode(std::int16_t code, std::uint8_t showMessage) {
    return LookupNew<DO3Alvkoodi>(RegisterKind::Alvkoodi, ByInt(code), showMessage, QString::number(code));
}

int ReadAlvkoodiByCode(std::int16_t code, DO3Alvkoodi& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Alvkoodi, ByInt(code), object, showMessage, QString::number(code));
}

std::unique_ptr<DO3Henkkunta> ReadHenkkuntaByCode(const QString& code, std::uint8_t showMessage) {
    return LookupNew<DO3Henkkunta>(RegisterKind::Henkkunta, ByText(code), showMessage, code);
}

int ReadHenkkuntaByCode(const QString& code, DO3Henkkunta& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Henkkunta, ByText(code), object, showMessage, code);
}

std::unique_ptr<DO3Kayttaja> ReadKayttajaByLogin(const QString& login, std::uint8_t showMessage) {
    return LookupNew<DO3Kayttaja>(RegisterKind::Kayttaja, ByText(login), showMessage, login);
}

int ReadKayttajaByLogin(const QString& login, DO3Kayttaja& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Kayttaja, ByText(login), object, showMessage, login);
}

std::unique_ptr<DO3Kiermaksu> ReadKiermaksuByCode(std::int16_t code, std::uint8_t showMessage) {
    return LookupNew<DO3Kiermaksu>(RegisterKind::Kiermaksu, ByInt(code), showMessage, QString::number(code));
}

int ReadKiermaksuByCode(std::int16_t code, DO3Kiermaksu& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Kiermaksu, ByInt(code), object, showMessage, QString::number(code));
}

std::unique_ptr<DO3Kptili> ReadKptiliByNumber(std::int32_t periodId, std::int32_t accountNumber,
                                              std::uint8_t showMessage) {
    return LookupNew<DO3Kptili>(
        RegisterKind::Kptili,
        [&](QO4Dao& dao) {
            return dao.LocateCodeValues({periodId, accountNumber, 0}, 3);
        },
        showMessage, QString::number(accountNumber));
}

std::unique_ptr<DO3Lomake> ReadLomakeByNumber(std::int32_t printType, std::int16_t layoutNumber,
                                              std::uint8_t showMessage) {
    return LookupNew<DO3Lomake>(
        RegisterKind::Lomake,
        [&](QO4Dao& dao) {
            return dao.LocateCodeValues({printType, static_cast<int>(layoutNumber), 0}, 3);
        },
        showMessage, QString::number(layoutNumber));
}

int ReadLomakeByNumber(std::int32_t printType, std::int16_t layoutNumber, DO3Lomake& object, std::uint8_t showMessage) {
    return LookupInto(
        RegisterKind::Lomake,
        [&](QO4Dao& dao) {
            return dao.LocateCodeValues({printType, static_cast<int>(layoutNumber), 0}, 3);
        },
        object, showMessage, QString::number(layoutNumber));
}

std::unique_ptr<DO3Maksehto> ReadMaksehtoByCode(const QString& code, std::uint8_t showMessage) {
    return LookupNew<DO3Maksehto>(RegisterKind::Maksehto, ByText(code), showMessage, code);
}

int ReadMaksehtoByCode(const QString& code, DO3Maksehto& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Maksehto, ByText(code), object, showMessage, code);
}

std::unique_ptr<DO3Myynpiiri> ReadMyynpiiriByCode(const QString& code, std::uint8_t showMessage) {
    return LookupNew<DO3Myynpiiri>(RegisterKind::Myynpiiri, ByText(code), showMessage, code);
}

int ReadMyynpiiriByCode(const QString& code, DO3Myynpiiri& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Myynpiiri, ByText(code), object, showMessage, code);
}

std::unique_ptr<DO3Titteli> ReadTitteliByName(const QString& title, std::uint8_t showMessage) {
    return LookupNew<DO3Titteli>(RegisterKind::Titteli, ByText(title), showMessage, title);
}

int ReadTitteliByName(const QString& title, DO3Titteli& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Titteli, ByText(title), object, showMessage, title);
}

std::unique_ptr<DO3Toimehto> ReadToimehtoByCode(const QString& code, std::uint8_t showMessage) {
    return LookupNew<DO3Toimehto>(RegisterKind::Toimehto, ByText(code), showMessage, code);
}

int ReadToimehtoByCode(const QString& code, DO3Toimehto& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Toimehto, ByText(code), object, showMessage, code);
}

std::unique_ptr<DO3Toimtapa> ReadToimtapaByCode(const QString& code, std::uint8_t showMessage) {
    return LookupNew<DO3Toimtapa>(RegisterKind::Toimtapa, ByText(code), showMessage, code);
}

int ReadToimtapaByCode(const QString& code, DO3Toimtapa& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Toimtapa, ByText(code), object, showMessage, code);
}

std::unique_ptr<DO3Valuutta> ReadValuuttaByCode(const QString& code, std::uint8_t showMessage) {
    return LookupNew<DO3Valuutta>(RegisterKind::Valuutta, ByText(code), showMessage, code);
}

int ReadValuuttaByCode(const QString& code, DO3Valuutta& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Valuutta, ByText(code), object, showMessage, code);
}

std::unique_ptr<DO3Alvkoodi> ReadAlvkoodiById(std::int32_t id, std::uint8_t showMessage) {
    return LookupNew<DO3Alvkoodi>(RegisterKind::Alvkoodi, ById(id), showMessage, QString());
}

int ReadAlvkoodiById(std::int32_t id, DO3Alvkoodi& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Alvkoodi, ById(id), object, showMessage, QString());
}

std::unique_ptr<DO3Henkkunta> ReadHenkkuntaById(std::int32_t id, std::uint8_t showMessage) {
    return LookupNew<DO3Henkkunta>(RegisterKind::Henkkunta, ById(id), showMessage, QString());
}

int ReadHenkkuntaById(std::int32_t id, DO3Henkkunta& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Henkkunta, ById(id), object, showMessage, QString());
}

std::unique_ptr<DO3Kptili> ReadKptiliById(std::int32_t id, std::uint8_t showMessage) {
    return LookupNew<DO3Kptili>(RegisterKind::Kptili, ById(id), showMessage, QString());
}

int ReadKptiliById(std::int32_t id, DO3Kptili& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Kptili, ById(id), object, showMessage, QString());
}

std::unique_ptr<DO3Lomake> ReadLomakeById(std::int32_t id, std::uint8_t showMessage) {
    return LookupNew<DO3Lomake>(RegisterKind::Lomake, ById(id), showMessage, QString());
}

int ReadLomakeById(std::int32_t id, DO3Lomake& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Lomake, ById(id), object, showMessage, QString());
}

std::unique_ptr<DO3Maksehto> ReadMaksehtoById(std::int32_t id, std::uint8_t showMessage) {
    return LookupNew<DO3Maksehto>(RegisterKind::Maksehto, ById(id), showMessage, QString());
}

int ReadMaksehtoById(std::int32_t id, DO3Maksehto& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Maksehto, ById(id), object, showMessage, QString());
}

std::unique_ptr<DO3Myynpiiri> ReadMyynpiiriById(std::int32_t id, std::uint8_t showMessage) {
    return LookupNew<DO3Myynpiiri>(RegisterKind::Myynpiiri, ById(id), showMessage, QString());
}

int ReadMyynpiiriById(std::int32_t id, DO3Myynpiiri& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Myynpiiri, ById(id), object, showMessage, QString());
}

std::unique_ptr<DO3Titteli> ReadTitteliById(std::int32_t id, std::uint8_t showMessage) {
    return LookupNew<DO3Titteli>(RegisterKind::Titteli, ById(id), showMessage, QString());
}

int ReadTitteliById(std::int32_t id, DO3Titteli& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Titteli, ById(id), object, showMessage, QString());
}

std::unique_ptr<DO3Toimehto> ReadToimehtoById(std::int32_t id, std::uint8_t showMessage) {
    return LookupNew<DO3Toimehto>(RegisterKind::Toimehto, ById(id), showMessage, QString());
}

int ReadToimehtoById(std::int32_t id, DO3Toimehto& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Toimehto, ById(id), object, showMessage, QString());
}

std::unique_ptr<DO3Toimtapa> ReadToimtapaById(std::int32_t id, std::uint8_t showMessage) {
    return LookupNew<DO3Toimtapa>(RegisterKind::Toimtapa, ById(id), showMessage, QString());
}

int ReadToimtapaById(std::int32_t id, DO3Toimtapa& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Toimtapa, ById(id), object, showMessage, QString());
}

std::unique_ptr<DO3Valuutta> ReadValuuttaById(std::int32_t id, std::uint8_t showMessage) {
    return LookupNew<DO3Valuutta>(RegisterKind::Valuutta, ById(id), showMessage, QString());
}

int ReadValuuttaById(std::int32_t id, DO3Valuutta& object, std::uint8_t showMessage) {
    return LookupInto(RegisterKind::Valuutta, ById(id), object, showMessage, QString());
}

} // namespace orvel
