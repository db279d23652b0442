#pragma once

#include "data/frames/orvel_object.h"
#include "data/registers/register_objects_refs.h"

#include <QString>

namespace orvel {

// Contact title (TITTELI; RecordId = TITTELIID).
class DO3Titteli : public DA3OrvelDbObj, public DO3RefFunctions<DO3Titteli> {
public:
    void Clear() override;
    void Assign(const DA3OrvelObj* source) override;

    QString TITTELINIMI; // 30
};

// Delivery terms (TOIMEHTO; RecordId = TOIMEHTOID).
class DO3Toimehto : public DA3OrvelDbObj, public DO3RefFunctions<DO3Toimehto> {
public:
    void Clear() override;
    void Assign(const DA3OrvelObj* source) override;

    QString TOIMEHTOTUNNUS; // 3
    QString TOIMEHTOTEXT;   // 25
};

// Delivery method (TOIMTAPA; RecordId = TOIMTAPAID).
class DO3Toimtapa : public DA3OrvelDbObj, public DO3RefFunctions<DO3Toimtapa> {
public:
    void Clear() override;
    void Assign(const DA3OrvelObj* source) override;

    QString TOIMTAPATUNNUS; // 3
    QString TOIMTAPATEXT;   // 25
    // VALINNAT bit 0: an express delivery ("Pikatoimitus").
    bool IsExpress = false;
};

// Sales district (MYYNPIIRI; RecordId = MYYNPIIRIID).
class DO3Myynpiiri : public DA3OrvelDbObj, public DO3RefFunctions<DO3Myynpiiri> {
public:
    void Clear() override;
    void Assign(const DA3OrvelObj* source) override;

    QString MYYNPIIRITUNNUS; // 12
    QString MYYNPIIRINIMI;   // 30
};

} // namespace orvel
