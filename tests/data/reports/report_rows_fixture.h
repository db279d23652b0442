#pragma once

// What the tests of the report data modules share: the rows a work table
// shows, a period, and the older tables on a fresh store with the customer
// rows whose groups the reports look up.

#include "core/date_helpers.h"
#include "data/parties/party_tables.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "tests/data/frames/older_family_fixture.h"

#include <QDate>

#include <deque>
#include <memory>

namespace orvel::test {

inline int ReportDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

inline ReportCriteria Period(int from, int to) {
    ReportCriteria criteria;
    criteria.DateFrom = from;
    criteria.DateTo = to;
    return criteria;
}

// The rows in the order and under the filter the table shows them; the table
// is left at its first row. Rows are not copyable: a deque builds them in place.
inline std::deque<DO3Raportti> ShownRows(TDR3Raportti& table) {
    std::deque<DO3Raportti> rows;
    for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
        table.ReadFields(&rows.emplace_back());
    table.VEKTable.First();
    return rows;
}

// The sales headers and the two key tables of invoices, made and opened;
// withPaidTable false: the paid invoices' table is never made.
class SalesInvoiceTables {
public:
    SalesInvoiceTables(TVEK1Database* database, bool withPaidTable) : headers(database, false), open(database, false) {
        Ready(headers);
        Ready(open);
        if (withPaidTable) {
            paid = std::make_unique<TDB1AMyynmaks>(database, false);
            Ready(*paid);
        }
    }

    // The header when one is given, then the key row: into the paid invoices
    // when paidKey is set and that table is made, else into the open receivables.
    void Add(COB1Myyntila* header, COB1Myynkeyt& key, bool paidKey) {
        if (header != nullptr) {
            ASSERT_EQ(headers.AppendObject(header), 0);
        }
        TVEK1AFRTable& keys = paidKey && paid ? static_cast<TVEK1AFRTable&>(*paid) : open;
        ASSERT_EQ(keys.AppendObject(&key), 0);
    }

    TDB1AMyyntila headers;
    TDB1AMyynsaat open;
    std::unique_ptr<TDB1AMyynmaks> paid;

private:
    template <class Table> static void Ready(Table& table) {
        ASSERT_EQ(table.CreateTableIfMissing(), 0);
        table.OpenTable();
    }
};

// Customer id 1 (number 11) in group 3, id 2 (number 12) in group 5; a
// deleted row of number 12 in group 9 is not the customer's.
class ReportCustomersTest : public OlderFamilyTest {
protected:
    ReportCustomersTest() {
        database().Connection().EnsureTable(AsiakasDeclaration().Definition());
        AddCustomer(1, 11, 3, 0);
        AddCustomer(2, 12, 5, 0);
        AddCustomer(3, 12, 9, 1);
    }

    void AddCustomer(int id, int number, int group, int state) {
        database().Connection().Execute(
            QStringLiteral("INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, SIDOSLAJITUNNUS, TILA) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {id, QStringLiteral("ASIAKAS %1").arg(id), number, group, state});
    }
};

} // namespace orvel::test
