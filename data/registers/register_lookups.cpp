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

// Which register each row class is read from; a class without a line here
// does not compile.
template <typename Row> constexpr RegisterKind kKindOf = Row::NoRegisterKindDeclared;
template <> constexpr RegisterKind kKindOf<DO3Alvkoodi> = RegisterKind::Alvkoodi;
template <> constexpr RegisterKind kKindOf<DO3Henkkunta> = RegisterKind::Henkkunta;
template <> constexpr RegisterKind kKindOf<DO3Kayttaja> = RegisterKind::Kayttaja;
template <> constexpr RegisterKind kKindOf<DO3Kiermaksu> = RegisterKind::Kiermaksu;
template <> constexpr RegisterKind kKindOf<DO3Kptili> = RegisterKind::Kptili;
template <> constexpr RegisterKind kKindOf<DO3Lomake> = RegisterKind::Lomake;
template <> constexpr RegisterKind kKindOf<DO3Maksehto> = RegisterKind::Maksehto;
template <> constexpr RegisterKind kKindOf<DO3Myynpiiri> = RegisterKind::Myynpiiri;
template <> constexpr RegisterKind kKindOf<DO3Titteli> = RegisterKind::Titteli;
template <> constexpr RegisterKind kKindOf<DO3Toimehto> = RegisterKind::Toimehto;
template <> constexpr RegisterKind kKindOf<DO3Toimtapa> = RegisterKind::Toimtapa;
template <> constexpr RegisterKind kKindOf<DO3Valuutta> = RegisterKind::Valuutta;

// How a look-up finds its row, and what its not-found message names after
// the register's prefix.
struct Search {
    std::function<bool(QO4Dao&)> locate;
    QString codeText;
};

// A live row by its text code, whole and without regard to case.
Search ByText(const QString& code) {
    return {[code](QO4Dao& dao) { return dao.LocateCode(code); }, code};
}

// A live row by its number code.
Search ByInt(std::int32_t code) {
    return {[code](QO4Dao& dao) { return dao.LocateCodeInt(code); }, QString::number(code)};
}

// A live row by the first two fields of a three-field code (the third, TILA, 0);
// the message names the second.
Search ByPair(std::int32_t first, std::int32_t second) {
    return {[first, second](QO4Dao& dao) {
                return dao.LocateCodeValues({first, second, 0}, 3);
            },
            QString::number(second)};
}

// Any row by its record id; the message names no code.
Search ById(std::int32_t id) {
    return {[id](QO4Dao& dao) { return dao.GotoId(id); }, QString()};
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

// A new object of the row the search finds, or null.
template <typename Row> std::unique_ptr<Row> Find(const Search& search, std::uint8_t showMessage) {
    constexpr RegisterKind kind = kKindOf<Row>;
    std::unique_ptr<Row> result;
    LocateAndRead(kind, search.locate, [&](TO4Transaction& transaction) {
        std::unique_ptr<DA3OrvelDbObj> read = transaction.ReadCurrent();
        if (dynamic_cast<Row*>(read.get()) != nullptr) {
            result.reset(static_cast<Row*>(read.release()));
        }
    });
    if ((result == nullptr || result->ReadResult != 0) && showMessage == 1) {
        ShowNotFoundMessage(NotFoundPrefix(kind), search.codeText);
    }
    return result;
}

// Fills object from the row the search finds; its ReadResult is returned.
template <typename Row> int Find(const Search& search, Row& object, std::uint8_t showMessage) {
    constexpr RegisterKind kind = kKindOf<Row>;
    const bool located = LocateAndRead(
        kind, search.locate, [&](TO4Transaction& transaction) { object.ReadResult = transaction.ReadInto(&object); });
    if (!located) {
        object.ReadResult = 1;
    }
    if (object.ReadResult != 0 && showMessage == 1) {
        ShowNotFoundMessage(NotFoundPrefix(kind), search.codeText);
    }
    return object.ReadResult;
}

} // namespace

void ShowNotFoundMessage(const QString& prefix, const QString& code) {
    ShowErrorMessage(0, prefix + code + kNotFound);
}

std::unique_ptr<DO3Alvkoodi> ReadAlvkoodiByCode(std::int16_t code, std::uint8_t showMessage) {
    return Find<DO3Alvkoodi>(ByInt(code), showMessage);
}

int ReadAlvkoodiByCode(std::int16_t code, DO3Alvkoodi& object, std::uint8_t showMessage) {
    return Find(ByInt(code), object, showMessage);
}

std::unique_ptr<DO3Henkkunta> ReadHenkkuntaByCode(const QString& code, std::uint8_t showMessage) {
    return Find<DO3Henkkunta>(ByText(code), showMessage);
}

int ReadHenkkuntaByCode(const QString& code, DO3Henkkunta& object, std::uint8_t showMessage) {
    return Find(ByText(code), object, showMessage);
}

std::unique_ptr<DO3Kayttaja> ReadKayttajaByLogin(const QString& login, std::uint8_t showMessage) {
    return Find<DO3Kayttaja>(ByText(login), showMessage);
}

int ReadKayttajaByLogin(const QString& login, DO3Kayttaja& object, std::uint8_t showMessage) {
    return Find(ByText(login), object, showMessage);
}

std::unique_ptr<DO3Kiermaksu> ReadKiermaksuByCode(std::int16_t code, std::uint8_t showMessage) {
    return Find<DO3Kiermaksu>(ByInt(code), showMessage);
}

int ReadKiermaksuByCode(std::int16_t code, DO3Kiermaksu& object, std::uint8_t showMessage) {
    return Find(ByInt(code), object, showMessage);
}

std::unique_ptr<DO3Kptili> ReadKptiliByNumber(std::int32_t periodId, std::int32_t accountNumber,
                                              std::uint8_t showMessage) {
    return Find<DO3Kptili>(ByPair(periodId, accountNumber), showMessage);
}

std::unique_ptr<DO3Lomake> ReadLomakeByNumber(std::int32_t printType, std::int16_t layoutNumber,
                                              std::uint8_t showMessage) {
    return Find<DO3Lomake>(ByPair(printType, layoutNumber), showMessage);
}

int ReadLomakeByNumber(std::int32_t printType, std::int16_t layoutNumber, DO3Lomake& object, std::uint8_t showMessage) {
    return Find(ByPair(printType, layoutNumber), object, showMessage);
}

std::unique_ptr<DO3Maksehto> ReadMaksehtoByCode(const QString& code, std::uint8_t showMessage) {
    return Find<DO3Maksehto>(ByText(code), showMessage);
}

int ReadMaksehtoByCode(const QString& code, DO3Maksehto& object, std::uint8_t showMessage) {
    return Find(ByText(code), object, showMessage);
}

std::unique_ptr<DO3Myynpiiri> ReadMyynpiiriByCode(const QString& code, std::uint8_t showMessage) {
    return Find<DO3Myynpiiri>(ByText(code), showMessage);
}

int ReadMyynpiiriByCode(const QString& code, DO3Myynpiiri& object, std::uint8_t showMessage) {
    return Find(ByText(code), object, showMessage);
}

std::unique_ptr<DO3Titteli> ReadTitteliByName(const QString& title, std::uint8_t showMessage) {
    return Find<DO3Titteli>(ByText(title), showMessage);
}

int ReadTitteliByName(const QString& title, DO3Titteli& object, std::uint8_t showMessage) {
    return Find(ByText(title), object, showMessage);
}

std::unique_ptr<DO3Toimehto> ReadToimehtoByCode(const QString& code, std::uint8_t showMessage) {
    return Find<DO3Toimehto>(ByText(code), showMessage);
}

int ReadToimehtoByCode(const QString& code, DO3Toimehto& object, std::uint8_t showMessage) {
    return Find(ByText(code), object, showMessage);
}

std::unique_ptr<DO3Toimtapa> ReadToimtapaByCode(const QString& code, std::uint8_t showMessage) {
    return Find<DO3Toimtapa>(ByText(code), showMessage);
}

int ReadToimtapaByCode(const QString& code, DO3Toimtapa& object, std::uint8_t showMessage) {
    return Find(ByText(code), object, showMessage);
}

std::unique_ptr<DO3Valuutta> ReadValuuttaByCode(const QString& code, std::uint8_t showMessage) {
    return Find<DO3Valuutta>(ByText(code), showMessage);
}

int ReadValuuttaByCode(const QString& code, DO3Valuutta& object, std::uint8_t showMessage) {
    return Find(ByText(code), object, showMessage);
}

std::unique_ptr<DO3Alvkoodi> ReadAlvkoodiById(std::int32_t id, std::uint8_t showMessage) {
    return Find<DO3Alvkoodi>(ById(id), showMessage);
}

int ReadAlvkoodiById(std::int32_t id, DO3Alvkoodi& object, std::uint8_t showMessage) {
    return Find(ById(id), object, showMessage);
}

std::unique_ptr<DO3Henkkunta> ReadHenkkuntaById(std::int32_t id, std::uint8_t showMessage) {
    return Find<DO3Henkkunta>(ById(id), showMessage);
}

int ReadHenkkuntaById(std::int32_t id, DO3Henkkunta& object, std::uint8_t showMessage) {
    return Find(ById(id), object, showMessage);
}

std::unique_ptr<DO3Kptili> ReadKptiliById(std::int32_t id, std::uint8_t showMessage) {
    return Find<DO3Kptili>(ById(id), showMessage);
}

int ReadKptiliById(std::int32_t id, DO3Kptili& object, std::uint8_t showMessage) {
    return Find(ById(id), object, showMessage);
}

std::unique_ptr<DO3Lomake> ReadLomakeById(std::int32_t id, std::uint8_t showMessage) {
    return Find<DO3Lomake>(ById(id), showMessage);
}

int ReadLomakeById(std::int32_t id, DO3Lomake& object, std::uint8_t showMessage) {
    return Find(ById(id), object, showMessage);
}

std::unique_ptr<DO3Maksehto> ReadMaksehtoById(std::int32_t id, std::uint8_t showMessage) {
    return Find<DO3Maksehto>(ById(id), showMessage);
}

int ReadMaksehtoById(std::int32_t id, DO3Maksehto& object, std::uint8_t showMessage) {
    return Find(ById(id), object, showMessage);
}

std::unique_ptr<DO3Myynpiiri> ReadMyynpiiriById(std::int32_t id, std::uint8_t showMessage) {
    return Find<DO3Myynpiiri>(ById(id), showMessage);
}

int ReadMyynpiiriById(std::int32_t id, DO3Myynpiiri& object, std::uint8_t showMessage) {
    return Find(ById(id), object, showMessage);
}

std::unique_ptr<DO3Titteli> ReadTitteliById(std::int32_t id, std::uint8_t showMessage) {
    return Find<DO3Titteli>(ById(id), showMessage);
}

int ReadTitteliById(std::int32_t id, DO3Titteli& object, std::uint8_t showMessage) {
    return Find(ById(id), object, showMessage);
}

std::unique_ptr<DO3Toimehto> ReadToimehtoById(std::int32_t id, std::uint8_t showMessage) {
    return Find<DO3Toimehto>(ById(id), showMessage);
}

int ReadToimehtoById(std::int32_t id, DO3Toimehto& object, std::uint8_t showMessage) {
    return Find(ById(id), object, showMessage);
}

std::unique_ptr<DO3Toimtapa> ReadToimtapaById(std::int32_t id, std::uint8_t showMessage) {
    return Find<DO3Toimtapa>(ById(id), showMessage);
}

int ReadToimtapaById(std::int32_t id, DO3Toimtapa& object, std::uint8_t showMessage) {
    return Find(ById(id), object, showMessage);
}

std::unique_ptr<DO3Valuutta> ReadValuuttaById(std::int32_t id, std::uint8_t showMessage) {
    return Find<DO3Valuutta>(ById(id), showMessage);
}

int ReadValuuttaById(std::int32_t id, DO3Valuutta& object, std::uint8_t showMessage) {
    return Find(ById(id), object, showMessage);
}

} // namespace orvel
