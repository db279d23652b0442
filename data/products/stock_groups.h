#pragma once

#include "data/frames/older_dao.h"
#include "data/frames/older_layout_table.h"
#include "data/frames/older_record.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

// StockKind: Varastolaji of a stock group. Groups of kind 3 stay out of the
// stock value.
enum StockKind : std::int16_t {
    SalesStock = 0,
    SemiFinishedStock = 1,
    RawMaterialStock = 2,
    LabourPriceList = 3,
    NoDiscounts = 4,
};
inline constexpr int kStockKindCount = 5;

// "Myyntivarasto", "Puolivalmistevarasto", "Raaka-ainevarasto", "Työhinnasto",
// "Ei alennuksia"; empty for any other kind.
QString StockKindName(int kind);

// A stock group of VARRYHMA, in table order. Products refer to their group by
// Ryhmaindex, the upper-case form of the typed code Ryhma.
struct StockGroupValues {
    QString Ryhmaindex;
    QString Ryhma;
    QString Ryhmanimi;
    std::int32_t Myyntitili = 0;  // sales account number (TILINO)
    std::int16_t Varastolaji = 0; // StockKind
    std::int16_t Alvkoodi = 0;    // VAT code (ALVTUNNUS), 0 to 9
    double Provisio = 0;          // salesperson's commission, percent
    std::int32_t Viimmuutospaiva = 0;
    std::int32_t RyhmaID = 0;
    double Katepros = 0;          // carried unchanged by every save
    std::int32_t Ostotili = 0;    // purchase account number (TILINO)
    std::int32_t Ostoalvtili = 0; // carried unchanged by every save
};

class COB1Tuoteryhma : public OlderRecord<COB1Tuoteryhma, StockGroupValues> {
public:
    COB1Tuoteryhma() = default;
    explicit COB1Tuoteryhma(const COB1Tuoteryhma* source) { Assign(source); }
};

const OlderLayout<COB1Tuoteryhma>& StockGroupLayout();
// The columns of VARRYHMA that SQL texts name.
struct VarryhmaColumns {
    static constexpr const char* Ryhmaindex = "Ryhmaindex";
    static constexpr const char* Ryhma = "Ryhma";
    static constexpr const char* Ryhmanimi = "Ryhmanimi";
    static constexpr const char* Provisio = "Provisio";
    static constexpr const char* RyhmaID = "RyhmaID";
};

// Stock groups VARRYHMA on the warehouse alias, key Ryhmaindex (unique).
// Writing stamps Viimmuutospaiva with the time of the write, whatever the
// object holds. A duplicate key on append shows "Tuoteryhmä on jo olemassa !!!".
class TDB1ATuoteryhma : public OlderLayoutTable<COB1Tuoteryhma> {
public:
    explicit TDB1ATuoteryhma(QObject* owner);
    explicit TDB1ATuoteryhma(OlderTableCursor* component);
    TDB1ATuoteryhma(TVEK1Database* database, bool openNow);
};

// The group key of a typed code: the code in upper case.
QString StockGroupKey(const QString& code);

class CDAO1Tuoteryhma : public CVEK1Dao {
public:
    // Table made on first use on module 4 and owned.
    CDAO1Tuoteryhma() = default;
    // The table becomes the DAO's own.
    explicit CDAO1Tuoteryhma(std::unique_ptr<TDB1ATuoteryhma> table);
    explicit CDAO1Tuoteryhma(TVEK1Database* database);

    std::unique_ptr<DA3OrvelObj> NewObject() override;
    std::unique_ptr<TVEK1AFRTable> NewTable(TVEK1Database* database) override;
    QString GetKeyFieldName() override { return QStringLiteral("RYHMAINDEX"); }

    // The current row as a new object; null when the read fails.
    std::unique_ptr<COB1Tuoteryhma> GetCurrent();
    COB1Tuoteryhma* Group() { return static_cast<COB1Tuoteryhma*>(GetObject()); }

private:
    std::unique_ptr<TDB1ATuoteryhma> givenTable_;
};

// The save of the group dialog by its owner: the edited fields, the key as
// the upper-case code, Katepros and Ostoalvtili as loaded (0 for a new group)
// and RyhmaID 0. A new group is appended; an existing one is written into the
// table's current row, the row its load put in edit. 0 saved, 1 failed (a
// duplicate key has shown "Tuoteryhmä on jo olemassa !!!").
int SaveStockGroup(TDB1ATuoteryhma& table, const COB1Tuoteryhma& edited, const COB1Tuoteryhma& loaded, bool isNew);

// The group with that key (an exact seek on Ryhmaindex, on the session's
// module 3), or null when there is none or the table cannot be read. The
// table is created when missing and freed before returning.
std::unique_ptr<COB1Tuoteryhma> FindProductGroup(const QString& key);

} // namespace orvel
