#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/named_table.h"
#include "data/frames/orvel_object.h"
#include "data/frames/table_declaration.h"

#include <QString>

#include <cstdint>

namespace orvel::test {

// Small tables of our own with the shape every register has (key, code,
// state, transaction number), for the tests of the table frames and the
// business layer. Each is declared once; a test derives from the module for a
// rule of its own.

class DO3Testivaluutta;
const TableDeclaration<DO3Testivaluutta>& TestivaluuttaDeclaration();

// VALUUTTA: VALUUTTAID, TUNNUS (3, NOT NULL), KURSSI, SIDOSID, TILA, TAPAHTUMA;
// the code unique among rows of one state, an index on SIDOSID. Caption "Valuutta".
class DO3Testivaluutta : public DeclaredRow<DO3Testivaluutta, &TestivaluuttaDeclaration> {
public:
    QString TUNNUS;
    double KURSSI = 0.0;
    std::int32_t SIDOSID = 0;
};

class TDB3Testivaluutta : public NamedTable<DO3Testivaluutta> {
public:
    explicit TDB3Testivaluutta(TVEK3Database* database);
};

class DO3Testi;
const TableDeclaration<DO3Testi>& TestiDeclaration();

// TESTI: TESTIID, TUNNUS (12), NIMI (30), TILA, TAPAHTUMA; the code unique among
// rows of one state, so a soft-deleted row frees its code. Caption "Testirivi".
class DO3Testi : public DeclaredRow<DO3Testi, &TestiDeclaration> {
public:
    QString TUNNUS;
    QString NIMI;
};

class TDB3Testi : public NamedTable<DO3Testi> {
public:
    explicit TDB3Testi(TVEK3Database* database = nullptr);
};

} // namespace orvel::test
