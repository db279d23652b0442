#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/orvel_object.h"
#include "data/registers/register_objects_refs.h"

#include <QString>

namespace orvel {

class DO3Titteli;
const TableDeclaration<DO3Titteli>& TitteliDeclaration();

// Contact title (TITTELI; RecordId = TITTELIID).
class DO3Titteli : public DeclaredRow<DO3Titteli, &TitteliDeclaration>, public DO3RefFunctions<DO3Titteli> {
public:
    QString TITTELINIMI; // 30
};

class DO3Toimehto;
const TableDeclaration<DO3Toimehto>& ToimehtoDeclaration();

// Delivery terms (TOIMEHTO; RecordId = TOIMEHTOID).
class DO3Toimehto : public DeclaredRow<DO3Toimehto, &ToimehtoDeclaration>, public DO3RefFunctions<DO3Toimehto> {
public:
    QString TOIMEHTOTUNNUS; // 3
    QString TOIMEHTOTEXT;   // 25
};

class DO3Toimtapa;
const TableDeclaration<DO3Toimtapa>& ToimtapaDeclaration();

// Delivery method (TOIMTAPA; RecordId = TOIMTAPAID).
class DO3Toimtapa : public DeclaredRow<DO3Toimtapa, &ToimtapaDeclaration>, public DO3RefFunctions<DO3Toimtapa> {
public:
    QString TOIMTAPATUNNUS; // 3
    QString TOIMTAPATEXT;   // 25
    // VALINNAT bit 0: an express delivery ("Pikatoimitus").
    bool IsExpress = false;
};

class DO3Myynpiiri;
const TableDeclaration<DO3Myynpiiri>& MyynpiiriDeclaration();

// Sales district (MYYNPIIRI; RecordId = MYYNPIIRIID).
class DO3Myynpiiri : public DeclaredRow<DO3Myynpiiri, &MyynpiiriDeclaration>, public DO3RefFunctions<DO3Myynpiiri> {
public:
    QString MYYNPIIRITUNNUS; // 12
    QString MYYNPIIRINIMI;   // 30
};

} // namespace orvel
