#pragma once

#include "data/registers/register_objects.h"

#include <QString>

#include <cstdint>
#include <memory>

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

std::unique_ptr<DO3Alvkoodi> ReadAlvkoodiByCode(std::int16_t code, std::uint8_t showMessage);
int ReadAlvkoodiByCode(std::int16_t code, DO3Alvkoodi& object, std::uint8_t showMessage);
std::unique_ptr<DO3Henkkunta> ReadHenkkuntaByCode(const QString& code, std::uint8_t showMessage);
int ReadHenkkuntaByCode(const QString& code, DO3Henkkunta& object, std::uint8_t showMessage);
std::unique_ptr<DO3Kayttaja> ReadKayttajaByLogin(const QString& login, std::uint8_t showMessage);
int ReadKayttajaByLogin(const QString& login, DO3Kayttaja& object, std::uint8_t showMessage);
std::unique_ptr<DO3Kiermaksu> ReadKiermaksuByCode(std::int16_t code, std::uint8_t showMessage);
int ReadKiermaksuByCode(std::int16_t code, DO3Kiermaksu& object, std::uint8_t showMessage);
// The live account of the period and number; a new object or null. The message names the number.
std::unique_ptr<DO3Kptili> ReadKptiliByNumber(std::int32_t periodId, std::int32_t accountNumber,
                                              std::uint8_t showMessage);
// The live layout of the kind and number; the message names the number.
std::unique_ptr<DO3Lomake> ReadLomakeByNumber(std::int32_t printType, std::int16_t layoutNumber,
                                              std::uint8_t showMessage);
int ReadLomakeByNumber(std::int32_t printType, std::int16_t layoutNumber, DO3Lomake& object, std::uint8_t showMessage);
std::unique_ptr<DO3Maksehto> ReadMaksehtoByCode(const QString& code, std::uint8_t showMessage);
int ReadMaksehtoByCode(const QString& code, DO3Maksehto& object, std::uint8_t showMessage);
std::unique_ptr<DO3Myynpiiri> ReadMyynpiiriByCode(const QString& code, std::uint8_t showMessage);
int ReadMyynpiiriByCode(const QString& code, DO3Myynpiiri& object, std::uint8_t showMessage);
std::unique_ptr<DO3Titteli> ReadTitteliByName(const QString& title, std::uint8_t showMessage);
int ReadTitteliByName(const QString& title, DO3Titteli& object, std::uint8_t showMessage);
std::unique_ptr<DO3Toimehto> ReadToimehtoByCode(const QString& code, std::uint8_t showMessage);
int ReadToimehtoByCode(const QString& code, DO3Toimehto& object, std::uint8_t showMessage);
std::unique_ptr<DO3Toimtapa> ReadToimtapaByCode(const QString& code, std::uint8_t showMessage);
int ReadToimtapaByCode(const QString& code, DO3Toimtapa& object, std::uint8_t showMessage);
std::unique_ptr<DO3Valuutta> ReadValuuttaByCode(const QString& code, std::uint8_t showMessage);
int ReadValuuttaByCode(const QString& code, DO3Valuutta& object, std::uint8_t showMessage);

// By record id; the message is the prefix followed by "ei löydy", without the id.
std::unique_ptr<DO3Alvkoodi> ReadAlvkoodiById(std::int32_t id, std::uint8_t showMessage);
int ReadAlvkoodiById(std::int32_t id, DO3Alvkoodi& object, std::uint8_t showMessage);
std::unique_ptr<DO3Henkkunta> ReadHenkkuntaById(std::int32_t id, std::uint8_t showMessage);
int ReadHenkkuntaById(std::int32_t id, DO3Henkkunta& object, std::uint8_t showMessage);
std::unique_ptr<DO3Kptili> ReadKptiliById(std::int32_t id, std::uint8_t showMessage);
int ReadKptiliById(std::int32_t id, DO3Kptili& object, std::uint8_t showMessage);
std::unique_ptr<DO3Lomake> ReadLomakeById(std::int32_t id, std::uint8_t showMessage);
int ReadLomakeById(std::int32_t id, DO3Lomake& object, std::uint8_t showMessage);
std::unique_ptr<DO3Maksehto> ReadMaksehtoById(std::int32_t id, std::uint8_t showMessage);
int ReadMaksehtoById(std::int32_t id, DO3Maksehto& object, std::uint8_t showMessage);
std::unique_ptr<DO3Myynpiiri> ReadMyynpiiriById(std::int32_t id, std::uint8_t showMessage);
int ReadMyynpiiriById(std::int32_t id, DO3Myynpiiri& object, std::uint8_t showMessage);
std::unique_ptr<DO3Titteli> ReadTitteliById(std::int32_t id, std::uint8_t showMessage);
int ReadTitteliById(std::int32_t id, DO3Titteli& object, std::uint8_t showMessage);
std::unique_ptr<DO3Toimehto> ReadToimehtoById(std::int32_t id, std::uint8_t showMessage);
int ReadToimehtoById(std::int32_t id, DO3Toimehto& object, std::uint8_t showMessage);
std::unique_ptr<DO3Toimtapa> ReadToimtapaById(std::int32_t id, std::uint8_t showMessage);
int ReadToimtapaById(std::int32_t id, DO3Toimtapa& object, std::uint8_t showMessage);
std::unique_ptr<DO3Valuutta> ReadValuuttaById(std::int32_t id, std::uint8_t showMessage);
int ReadValuuttaById(std::int32_t id, DO3Valuutta& object, std::uint8_t showMessage);

} // namespace orvel
