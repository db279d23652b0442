/*
 * Decides which numbers are registers and gives each one its table, key field, code fields and
 * caption. Both functions switch over the same enumerators, so a new register needs a case in
 * each: without the first it is reported as unknown, without the second NamesOf throws.
 */
#include "data/registers/register_kind.h"

#include <stdexcept>

namespace orvel {

bool IsRegisterKind(int kind) {
    // The enum has int as its fixed underlying type, so casting any int is well defined. 13
    // matches Lomkentta and gives true; 34 matches no case and falls through to false.
    switch (static_cast<RegisterKind>(kind)) {
    case RegisterKind::Alvkoodi:
    case RegisterKind::Henkkunta:
    case RegisterKind::Kayttaja:
    case RegisterKind::Kiermaksu:
    case RegisterKind::Kptili:
    case RegisterKind::Lomake:
    case RegisterKind::Lomkentta:
    case RegisterKind::Maksehto:
    case RegisterKind::Myynpiiri:
    case RegisterKind::Titteli:
    case RegisterKind::Toimehto:
    case RegisterKind::Toimtapa:
    case RegisterKind::Valuutta:
        return true;
    }
    return false;
}

RegisterNames NamesOf(RegisterKind kind) {
    switch (kind) {
    case RegisterKind::Alvkoodi:
        return {"ALVKOODI", "ALVKOODIID", "ALVTUNNUS", QStringLiteral("Alvkoodi")};
    case RegisterKind::Henkkunta:
        return {"HENKKUNTA", "HENKKUNTAID", "TUNNUS", QStringLiteral("Henkilö")};
    case RegisterKind::Kayttaja:
        // "Käyttäja" ends in a plain a: it is the stored caption of the duplicate message.
        return {"KAYTTAJA", "HENKKUNTAID", "LOGINTUNNUS", QStringLiteral("Käyttäja")};
    case RegisterKind::Kiermaksu:
        return {"KIERMAKSU", "KIERMAKSUID", "KIERMAKSUTUNNUS", QStringLiteral("Kierrätysmaksu")};
    case RegisterKind::Kptili:
        // The order of the joined fields is a contract: LocateCodeValues pairs its values with
        // them by position, so the period comes before the account number.
        return {"KPTILI", "KPTILIID", "KPKAUSIID;TILINO", QStringLiteral("Kirjanpitotili")};
    case RegisterKind::Lomake:
        return {"LOMAKE", "LOMAKEID", "TULOSTE;LOMAKENO", QStringLiteral("Tulostuslomake")};
    case RegisterKind::Lomkentta:
        return {"LOMKENTTA", "LOMKENTTAID", "LOMAKEID;KENTTANO", QStringLiteral("Tulostuskentän määritys")};
    case RegisterKind::Maksehto:
        return {"MAKSEHTO", "MAKSEHTOID", "MAKSEHTOTUNNUS", QStringLiteral("Maksuehto")};
    case RegisterKind::Myynpiiri:
        return {"MYYNPIIRI", "MYYNPIIRIID", "MYYNPIIRITUNNUS", QStringLiteral("Myyntipiiri")};
    case RegisterKind::Titteli:
        return {"TITTELI", "TITTELIID", "TITTELINIMI", QStringLiteral("Titteli")};
    case RegisterKind::Toimehto:
        return {"TOIMEHTO", "TOIMEHTOID", "TOIMEHTOTUNNUS", QStringLiteral("Toimitusehto")};
    case RegisterKind::Toimtapa:
        return {"TOIMTAPA", "TOIMTAPAID", "TOIMTAPATUNNUS", QStringLiteral("Toimitustapa")};
    case RegisterKind::Valuutta:
        return {"VALUUTTA", "VALUUTTAID", "VALUUTTATUNNUS", QStringLiteral("Valuutta")};
    }
    // Reached by an integer cast to the enum without a matching enumerator, such as 35.
    throw std::invalid_argument("no register of that kind");
}

} // namespace orvel
