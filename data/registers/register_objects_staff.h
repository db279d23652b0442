#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/orvel_object.h"
#include "data/registers/register_objects_refs.h"

#include <QString>

#include <cstdint>

namespace orvel {

class DO3Henkkunta;
const TableDeclaration<DO3Henkkunta>& HenkkuntaDeclaration();

// Staff member and salesperson (HENKKUNTA; RecordId = HENKKUNTAID).
class DO3Henkkunta : public DeclaredRow<DO3Henkkunta, &HenkkuntaDeclaration>, public DO3RefFunctions<DO3Henkkunta> {
public:
    // Trimmed surname, one blank, trimmed first names.
    QString GetFullName() const;

    QString TUNNUS;     // 12, seller code
    QString SUKUNIMI;   // 30
    QString ETUNIMET;   // 30
    QString LAHIOSOITE; // 30
    QString POSTITOIMI; // 30, postcode and town
    QString PUHELIN;    // 20
    QString MATKAPUH;   // 20
    QString FAKSI;      // 20
    QString EMAIL;      // 80
    // Commission percent; the column keeps hundredths.
    double PROVISIOPROS = 0;
    // Commission method 0..5: from the net price, the gross price or the margin,
    // counted when invoiced (0..2) or when the invoice is paid (3..5).
    std::int16_t LASKENTATAPA = 0;
    QString SOTU; // 12
    // Anniversary; date-time value kept in the object only (HENKKUNTA has no column).
    double MERKKIPAIVA = 0;
};

} // namespace orvel
