#include "data/registers/register_lookups.h"

#include "core/message_catalogue.h"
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

// Steps shared by every look-up: locate in the kind's table, read into the
// given object or a new one, close the table (also when an exception passes),
// then report a miss.
template <typename T>
T* Lookup(RegisterKind kind, const std::function<bool(QO4Dao&)>& locate, T* object, std::uint8_t showMessage,
          const QString& codeText) {
    TO4Transaction* transaction = CS4Transaction::Instance().GetTransaction(kind);
    T* result = nullptr;
    {
        struct Closer {
            QO4Dao* dao;
            ~Closer() {
                try {
                    dao->CloseTable();
                } catch (...) {
                }
            }
        } closer{transaction->Dao};
        if (locate(*transaction->Dao)) {
            if (object != nullptr) {
                object->ReadResult = transaction->ReadInto(object);
                result = object;
            } else {
                std::unique_ptr<DA3OrvelDbObj> read(transaction->ReadCurrent());
                if (auto* typed = dynamic_cast<T*>(read.get())) {
                    read.release();
                    result = typed;
                }
            }
        } else if (object != nullptr) {
            object->ReadResult = 1;
            result = object;
        }
    }
    if ((result == nullptr || result->ReadResult != 0) && showMessage == 1) {
        ShowNotFoundMessage(NotFoundPrefix(kind), codeText);
    }
    return result;
}

template <typename T> T* ByText(RegisterKind kind, const QString& code, T* object, std::uint8_t showMessage) {
    return Lookup<T>(
        kind, [&](QO4Dao& dao) { return dao.LocateCode(code); }, object, showMessage, code);
}

template <typename T> T* ByInt(RegisterKind kind, std::int32_t code, T* object, std::uint8_t showMessage) {
    return Lookup<T>(
        kind, [&](QO4Dao& dao) { return dao.LocateCodeInt(code); }, object, showMessage, QString::number(code));
}

template <typename T> T* ById(RegisterKind kind, std::int32_t id, T* object, std::uint8_t showMessage) {
    return Lookup<T>(
        kind, [&](QO4Dao& dao) { return dao.GotoId(id); }, object, showMessage, QString());
}

} // namespace

void ShowNotFoundMessage(const QString& prefix, const QString& code) {
    ShowErrorMessage(0, prefix + code + kNotFound);
}

DO3Alvkoodi* ReadAlvkoodiByCode(std::int16_t code, DO3Alvkoodi* object, std::uint8_t showMessage) {
    return ByInt(RegisterKind::Alvkoodi, code, object, showMessage);
}

DO3Henkkunta* ReadHenkkuntaByCode(const QString& code, DO3Henkkunta* object, std::uint8_t showMessage) {
    return ByText(RegisterKind::Henkkunta, code, object, showMessage);
}

DO3Kayttaja* ReadKayttajaByLogin(const QString& login, DO3Kayttaja* object, std::uint8_t showMessage) {
    return ByText(RegisterKind::Kayttaja, login, object, showMessage);
}

DO3Kiermaksu* ReadKiermaksuByCode(std::int16_t code, DO3Kiermaksu* object, std::uint8_t showMessage) {
    return ByInt(RegisterKind::Kiermaksu, code, object, showMessage);
}

DO3Kptili* ReadKptiliByNumber(std::int32_t periodId, std::int32_t accountNumber, std::uint8_t showMessage) {
    return Lookup<DO3Kptili>(
        RegisterKind::Kptili,
        [&](QO4Dao& dao) {
            return dao.LocateCodeValues({periodId, accountNumber, 0}, 3);
        },
        nullptr, showMessage, QString::number(accountNumber));
}

DO3Lomake* ReadLomakeByNumber(std::int32_t printType, std::int16_t layoutNumber, DO3Lomake* object,
                              std::uint8_t showMessage) {
    return Lookup<DO3Lomake>(
        RegisterKind::Lomake,
        [&](QO4Dao& dao) {
            return dao.LocateCodeValues({printType, static_cast<int>(layoutNumber), 0}, 3);
        },
        object, showMessage, QString::number(layoutNumber));
}

DO3Maksehto* ReadMaksehtoByCode(const QString& code, DO3Maksehto* object, std::uint8_t showMessage) {
    return ByText(RegisterKind::Maksehto, code, object, showMessage);
}

DO3Myynpiiri* ReadMyynpiiriByCode(const QString& code, DO3Myynpiiri* object, std::uint8_t showMessage) {
    return ByText(RegisterKind::Myynpiiri, code, object, showMessage);
}

DO3Titteli* ReadTitteliByName(const QString& title, DO3Titteli* object, std::uint8_t showMessage) {
    return ByText(RegisterKind::Titteli, title, object, showMessage);
}

DO3Toimehto* ReadToimehtoByCode(const QString& code, DO3Toimehto* object, std::uint8_t showMessage) {
    return ByText(RegisterKind::Toimehto, code, object, showMessage);
}

DO3Toimtapa* ReadToimtapaByCode(const QString& code, DO3Toimtapa* object, std::uint8_t showMessage) {
    return ByText(RegisterKind::Toimtapa, code, object, showMessage);
}

DO3Valuutta* ReadValuuttaByCode(const QString& code, DO3Valuutta* object, std::uint8_t showMessage) {
    return ByText(RegisterKind::Valuutta, code, object, showMessage);
}

DO3Alvkoodi* ReadAlvkoodiById(std::int32_t id, DO3Alvkoodi* object, std::uint8_t showMessage) {
    return ById(RegisterKind::Alvkoodi, id, object, showMessage);
}

DO3Henkkunta* ReadHenkkuntaById(std::int32_t id, DO3Henkkunta* object, std::uint8_t showMessage) {
    return ById(RegisterKind::Henkkunta, id, object, showMessage);
}

DO3Kptili* ReadKptiliById(std::int32_t id, DO3Kptili* object, std::uint8_t showMessage) {
    return ById(RegisterKind::Kptili, id, object, showMessage);
}

DO3Lomake* ReadLomakeById(std::int32_t id, DO3Lomake* object, std::uint8_t showMessage) {
    return ById(RegisterKind::Lomake, id, object, showMessage);
}

DO3Maksehto* ReadMaksehtoById(std::int32_t id, DO3Maksehto* object, std::uint8_t showMessage) {
    return ById(RegisterKind::Maksehto, id, object, showMessage);
}

DO3Myynpiiri* ReadMyynpiiriById(std::int32_t id, DO3Myynpiiri* object, std::uint8_t showMessage) {
    return ById(RegisterKind::Myynpiiri, id, object, showMessage);
}

DO3Titteli* ReadTitteliById(std::int32_t id, DO3Titteli* object, std::uint8_t showMessage) {
    return ById(RegisterKind::Titteli, id, object, showMessage);
}

DO3Toimehto* ReadToimehtoById(std::int32_t id, DO3Toimehto* object, std::uint8_t showMessage) {
    return ById(RegisterKind::Toimehto, id, object, showMessage);
}

DO3Toimtapa* ReadToimtapaById(std::int32_t id, DO3Toimtapa* object, std::uint8_t showMessage) {
    return ById(RegisterKind::Toimtapa, id, object, showMessage);
}

DO3Valuutta* ReadValuuttaById(std::int32_t id, DO3Valuutta* object, std::uint8_t showMessage) {
    return ById(RegisterKind::Valuutta, id, object, showMessage);
}

} // namespace orvel
