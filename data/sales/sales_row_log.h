#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/named_table.h"
#include "data/frames/orvel_object.h"

#include <cstdint>

namespace orvel {

class DO3Myynrivilog;
const TableDeclaration<DO3Myynrivilog>& MyyntirivilogDeclaration();
const TableDeclaration<DO3Myynrivilog>& MyyntirividefDeclaration();

// One event of a sales row (MYYNTIRIVILOG) and the row's first definition
// (MYYNTIRIVIDEF); RecordId = MYYNRIVIID. Clear and Assign follow both tables.
class DO3Myynrivilog : public DeclaredRow<DO3Myynrivilog, &MyyntirivilogDeclaration,
                                          DeclaredRow<DO3Myynrivilog, &MyyntirividefDeclaration>> {
public:
    double AIKALEIMA = 0; // days from 30.12.1899 with the time as the fraction
    std::int32_t MYYNLISTA = 0;
    std::int32_t MYYNLISTAORG = 0;
    std::int32_t MYYNRIVIIDORG = 0;
    std::int16_t AKTIVITEETTI = 0;
    double MAARATILAT = 0;
    double MAARATOIM = 0;
    double MAARAJALK = 0;
    double MAARAPERUTTU = 0;
    std::int32_t LISTA = 0;
    double TOIMPAIVA = 0; // a date-time value; the column keeps the day
};

// ---- MYYNTIRIVILOG. A write stamps AIKALEIMA with the current time, later
// than the last stamp this program wrote, so two events of one row never
// share the key.
class TDA3Myyntirivilog : public NamedTable<DO3Myynrivilog> {
public:
    explicit TDA3Myyntirivilog(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Myyntirivilog : public TDA3Myyntirivilog {
public:
    using TDA3Myyntirivilog::TDA3Myyntirivilog;
};

// ---- MYYNTIRIVIDEF.
class TDA3Myyntirividef : public NamedTable<DO3Myynrivilog> {
public:
    explicit TDA3Myyntirividef(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Myyntirividef : public TDA3Myyntirividef {
public:
    using TDA3Myyntirividef::TDA3Myyntirividef;
};

// The current time as days from 30.12.1899 with the time as the fraction,
// always later than the value it gave before.
double NextLogStamp();

} // namespace orvel
