/*
 * Finds one register row by code, code pair or id and reads it through the registry's transaction.
 * A key is first turned into a Search, which holds the locating call and the text for the message;
 * LocateAndRead then locates, reads and closes the table. The row comes back as a new object or
 * fills the caller's, and the not-found message is a separate call that the caller makes.
 */
#include "data/registers/register_lookups.h"

#include "core/message_catalogue.h"
#include "data/data_log.h"
#include "data/registers/register_registries.h"

#include <functional>
#include <memory>
#include <variant>

namespace orvel {

namespace {

const QString kNotFound = QStringLiteral("ei löydy");

// The start of each register's not-found message: its name in the partitive.
QString NotFoundPrefix(RegisterKind kind) {
    // Each prefix ends in a space, so an id look-up, which adds no code, gives "Maksuehtoa ei
    // löydy".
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
    // Gives an empty prefix; the case is listed so that the switch names every enumerator.
    case RegisterKind::Lomkentta:
        break;
    }
    return QString();
}

// How a key finds its row, and what the not-found message names after the
// register's prefix.
struct Search {
    std::function<bool(QO4Dao&)> locate;
    QString codeText;
};

// The lambdas capture their values by copy, so a Search does not depend on the key it was made
// from. A new key type in the variant needs its own overload here, or the visit does not compile.
Search SearchOf(const RegisterRowKey& key) {
    struct Visitor {
        // A live row by its text code, whole and without regard to case.
        Search operator()(const TextCodeKey& k) const {
            return {[code = k.code](QO4Dao& dao) { return dao.LocateCode(code); }, k.code};
        }
        Search operator()(const NumberCodeKey& k) const {
            return {[code = k.code](QO4Dao& dao) { return dao.LocateCodeInt(code); }, QString::number(k.code)};
        }
        Search operator()(const CodePairKey& k) const {
            // Period 5 and account 1700 are sought as 5, 1700, 0 with count 3, the last being TILA
            // for a live row; the message names only 1700.
            return {[k](QO4Dao& dao) {
                        return dao.LocateCodeValues({k.first, k.second, 0}, 3);
                    },
                    QString::number(k.second)};
        }
        // Any row by its record id.
        Search operator()(const RecordIdKey& k) const {
            return {[id = k.id](QO4Dao& dao) { return dao.GotoId(id); }, QString()};
        }
    };
    return std::visit(Visitor{}, key);
}

// Locates in the kind's table and, when found, reads the row with read; the
// table is closed again also when an exception passes. True when located.
bool LocateAndRead(RegisterKind kind, const std::function<bool(QO4Dao&)>& locate,
                   const std::function<void(TO4Transaction&)>& read) {
    TO4Transaction* transaction = CS4Transaction::Instance().GetTransaction(kind);
    // Set up before the search, so the table is closed after a miss, a read or an exception. A
    // failed close is only logged and leaves the result as it was.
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
    // The read must happen here, while the table is still open and on the located row.
    read(*transaction);
    return true;
}

} // namespace

void ShowNotFoundMessage(const QString& prefix, const QString& code) {
    ShowErrorMessage(kTextOnly, prefix + code + kNotFound);
}

std::unique_ptr<DA3OrvelDbObj> ReadRegisterRow(RegisterKind kind, const RegisterRowKey& key) {
    std::unique_ptr<DA3OrvelDbObj> row;
    // The row stays null on a miss; on a hit it is whatever ReadCurrent returns, which can be null
    // too.
    LocateAndRead(kind, SearchOf(key).locate, [&](TO4Transaction& transaction) { row = transaction.ReadCurrent(); });
    return row;
}

int ReadRegisterRowInto(RegisterKind kind, const RegisterRowKey& key, DA3OrvelDbObj& object) {
    const bool located = LocateAndRead(kind, SearchOf(key).locate, [&](TO4Transaction& transaction) {
        object.ReadResult = transaction.ReadInto(&object);
    });
    if (!located) {
        // A miss changes only ReadResult; the object's other fields keep their earlier values.
        object.ReadResult = 1;
    }
    return object.ReadResult;
}

void ShowRegisterRowNotFound(RegisterKind kind, const RegisterRowKey& key) {
    // Only the text of the Search is used; its locate is not run, so no table is touched.
    ShowNotFoundMessage(NotFoundPrefix(kind), SearchOf(key).codeText);
}

QString StaffFullName(std::int32_t id) {
    if (id == 0)
        return {};
    const std::unique_ptr<DO3Henkkunta> staff = ReadHenkkuntaById(id, 0);
    // A soft-deleted staff member still gives a name, because the search is by id. A row whose
    // read failed gives an empty one.
    return staff != nullptr && staff->ReadResult == 0 ? staff->GetFullName() : QString();
}

} // namespace orvel
