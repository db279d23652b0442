#pragma once

#include "data/registers/register_kind.h"
#include "data/registers/register_objects.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <variant>

namespace orvel {

// Look-ups of one register row through the registries.
//
// By code: live rows only (TILA = 0); text codes match the whole value without
// regard to case. By id: live and soft-deleted rows alike.
//
// Each look-up comes in two forms. With a row object of the register's class it
// fills that object and returns its ReadResult: 0 filled, 1 not found or the
// read failed. Without one it returns a new object, or null.
// showMessage 1: a result that is null or not filled shows the not-found
// message. The register's table is closed again in every case.
// A table that cannot be opened shows message 13 and throws SilentAbort.

// Error box (code 0) with prefix + code + "ei löydy", joined as they are.
void ShowNotFoundMessage(const QString& prefix, const QString& code);

// The keys a row is found by. The not-found message names the code (the
// second of a pair); an id is not named.
struct TextCodeKey {
    QString code;
};
struct NumberCodeKey {
    std::int32_t code;
};
// The first two fields of a three-field code; the third, TILA, is 0.
struct CodePairKey {
    std::int32_t first;
    std::int32_t second;
};
struct RecordIdKey {
    std::int32_t id;
};
using RegisterRowKey = std::variant<TextCodeKey, NumberCodeKey, CodePairKey, RecordIdKey>;

// The row the key finds in the kind's registry table, read through its
// transaction; null when no row is found.
std::unique_ptr<DA3OrvelDbObj> ReadRegisterRow(RegisterKind kind, const RegisterRowKey& key);
// Fills object from the row the key finds; sets and returns its ReadResult.
int ReadRegisterRowInto(RegisterKind kind, const RegisterRowKey& key, DA3OrvelDbObj& object);
// The register's not-found message for the key.
void ShowRegisterRowNotFound(RegisterKind kind, const RegisterRowKey& key);

// One named look-up: the row class, its register, the key and the arguments
// that make the key. Called like a function, in the two forms above.
template <typename Row, RegisterKind Kind, typename Key, typename... Args> struct RegisterLookup {
    std::unique_ptr<Row> operator()(Args... args, std::uint8_t showMessage) const {
        const RegisterRowKey key = Key{args...};
        std::unique_ptr<DA3OrvelDbObj> read = ReadRegisterRow(Kind, key);
        std::unique_ptr<Row> row;
        if (dynamic_cast<Row*>(read.get()) != nullptr)
            row.reset(static_cast<Row*>(read.release()));
        if ((row == nullptr || row->ReadResult != 0) && showMessage == 1)
            ShowRegisterRowNotFound(Kind, key);
        return row;
    }
    int operator()(Args... args, Row& object, std::uint8_t showMessage) const {
        const RegisterRowKey key = Key{args...};
        const int result = ReadRegisterRowInto(Kind, key, object);
        if (result != 0 && showMessage == 1)
            ShowRegisterRowNotFound(Kind, key);
        return result;
    }
};

template <typename Row, RegisterKind Kind>
using TextCodeLookup = RegisterLookup<Row, Kind, TextCodeKey, const QString&>;
template <typename Row, RegisterKind Kind>
using NumberCodeLookup = RegisterLookup<Row, Kind, NumberCodeKey, std::int16_t>;
template <typename Row, RegisterKind Kind, typename Second>
using CodePairLookup = RegisterLookup<Row, Kind, CodePairKey, std::int32_t, Second>;
template <typename Row, RegisterKind Kind> using IdLookup = RegisterLookup<Row, Kind, RecordIdKey, std::int32_t>;

// By code; the message names the code.
inline constexpr NumberCodeLookup<DO3Alvkoodi, RegisterKind::Alvkoodi> ReadAlvkoodiByCode{};
inline constexpr TextCodeLookup<DO3Henkkunta, RegisterKind::Henkkunta> ReadHenkkuntaByCode{};
inline constexpr TextCodeLookup<DO3Kayttaja, RegisterKind::Kayttaja> ReadKayttajaByLogin{};
inline constexpr NumberCodeLookup<DO3Kiermaksu, RegisterKind::Kiermaksu> ReadKiermaksuByCode{};
// The live account of the period and number; the message names the number.
inline constexpr CodePairLookup<DO3Kptili, RegisterKind::Kptili, std::int32_t> ReadKptiliByNumber{};
// The live layout of the kind and number; the message names the number.
inline constexpr CodePairLookup<DO3Lomake, RegisterKind::Lomake, std::int16_t> ReadLomakeByNumber{};
inline constexpr TextCodeLookup<DO3Maksehto, RegisterKind::Maksehto> ReadMaksehtoByCode{};
inline constexpr TextCodeLookup<DO3Myynpiiri, RegisterKind::Myynpiiri> ReadMyynpiiriByCode{};
inline constexpr TextCodeLookup<DO3Titteli, RegisterKind::Titteli> ReadTitteliByName{};
inline constexpr TextCodeLookup<DO3Toimehto, RegisterKind::Toimehto> ReadToimehtoByCode{};
inline constexpr TextCodeLookup<DO3Toimtapa, RegisterKind::Toimtapa> ReadToimtapaByCode{};
inline constexpr TextCodeLookup<DO3Valuutta, RegisterKind::Valuutta> ReadValuuttaByCode{};

// By record id; the message is the prefix followed by "ei löydy", without the id.
inline constexpr IdLookup<DO3Alvkoodi, RegisterKind::Alvkoodi> ReadAlvkoodiById{};
inline constexpr IdLookup<DO3Henkkunta, RegisterKind::Henkkunta> ReadHenkkuntaById{};
inline constexpr IdLookup<DO3Kptili, RegisterKind::Kptili> ReadKptiliById{};
inline constexpr IdLookup<DO3Lomake, RegisterKind::Lomake> ReadLomakeById{};
inline constexpr IdLookup<DO3Maksehto, RegisterKind::Maksehto> ReadMaksehtoById{};
inline constexpr IdLookup<DO3Myynpiiri, RegisterKind::Myynpiiri> ReadMyynpiiriById{};
inline constexpr IdLookup<DO3Titteli, RegisterKind::Titteli> ReadTitteliById{};
inline constexpr IdLookup<DO3Toimehto, RegisterKind::Toimehto> ReadToimehtoById{};
inline constexpr IdLookup<DO3Toimtapa, RegisterKind::Toimtapa> ReadToimtapaById{};
inline constexpr IdLookup<DO3Valuutta, RegisterKind::Valuutta> ReadValuuttaById{};

// The full name of the staff member with the record id; empty for id 0 or
// one not found (nothing shown).
QString StaffFullName(std::int32_t id);

} // namespace orvel
