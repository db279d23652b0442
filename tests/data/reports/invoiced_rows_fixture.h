#pragma once

// Invoiced sales rows for the reports of a customer, a customer group or a
// salesperson by product and product group: customers in groups, product
// groups, products with barcodes, and open and paid invoices with their rows.

#include "core/date_helpers.h"
#include "data/parties/party_tables.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_row.h"
#include "data/reports/report_work_table.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "tests/data/frames/older_family_fixture.h"

#include <QDate>

#include <deque>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace orvel::test {

inline int InvoicedDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// One stored sales row.
struct InvoicedRowValues {
    int list;
    int rivi;
    int product;
    const char* number;
    const char* name;
    const char* group;
    double quantity;
    double price;
    double cost;
    const char* discount = "";
    double multiplier = 1;
};

// The older tables out of reach (no connection for them), so a report's
// build fails at its first table; the newer store still answers.
class OlderStoreGoneTest : public OlderFamilyTest {
protected:
    OlderStoreGoneTest() {
        SetOlderStoreConnectionSource([]() -> store::Connection* { return nullptr; });
    }
};

class InvoicedRowsTest : public OlderFamilyTest {
protected:
    // Customers 1 and 2 are in group 3; customer 4 (group 5) is invoiced
    // through party 8, which is no customer. Groups AB (id 10) and CD (id
    // 20); products 100 and 200 have barcodes, 300 is not in the register.
    //
    // Invoices (list: key table, invoiced / delivery customer, seller, date, number):
    //   1 open  1/1 seller 7, 5.3.2024, 5001 (header: euro purchase prices)
    //   2 paid  1/1 seller 7, 20.3.2024, 5002 (key row: euro purchase prices)
    //   3 open  2/2 seller 9, 10.3.2024, 5003
    //   4 open  8/4 seller 7, 12.3.2024, 5004
    //   5 paid  1/1 seller 7, 2.4.2024, 5005
    void SetUp() override {
        database().Connection().EnsureTable(AsiakasDeclaration().Definition());
        database().Connection().EnsureTable(SidosdetDeclaration().Definition());
        AddCustomer(1, 3, 0);
        AddCustomer(2, 3, 0);
        AddCustomer(4, 5, 8);

        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        for (const auto& [code, id, name] : {std::tuple{"AB", 10, "Alfa-ryhmä"}, std::tuple{"CD", 20, "Ceedee"}}) {
            COB1Tuoteryhma group;
            group.Ryhmaindex = QString::fromLatin1(code);
            group.Ryhma = group.Ryhmaindex;
            group.Ryhmanimi = QString::fromUtf8(name);
            group.RyhmaID = id;
            ASSERT_EQ(groups.AppendObject(&group), 0);
        }
        TDB1ATuotteet products(db(), false);
        Ready(products);
        for (int id : {100, 200}) {
            COB1Tuotteet product;
            product.TuoteID = id;
            product.Tuotenumero = QStringLiteral("P%1").arg(id);
            product.Viivakoodi = QStringLiteral("6400%1").arg(id);
            ASSERT_EQ(products.AppendObject(&product), 0);
        }

        headers = std::make_unique<TDB1AMyyntila>(db(), false);
        Ready(*headers);
        open = std::make_unique<TDB1AMyynsaat>(db(), false);
        Ready(*open);
        paid = std::make_unique<TDB1AMyynmaks>(db(), false);
        Ready(*paid);
        rowTable = std::make_unique<TDB1AMyynrivi>(db(), false);
        Ready(*rowTable);

        AddInvoice(1, false, 1, 1, 7, InvoicedDay(2024, 3, 5), 5001, true, false);
        AddInvoice(2, true, 1, 1, 7, InvoicedDay(2024, 3, 20), 5002, false, true);
        AddInvoice(3, false, 2, 2, 9, InvoicedDay(2024, 3, 10), 5003, false, false);
        AddInvoice(4, false, 8, 4, 7, InvoicedDay(2024, 3, 12), 5004, false, false);
        AddInvoice(5, true, 1, 1, 7, InvoicedDay(2024, 4, 2), 5005, false, false);
        AddRows({
            {1, 1, 100, "P100", "Tuote sata", "AB", 2, 100.0, 20.0, "10"},
            {1, 2, 200, "P200", "Ameba", "cd", 1, 50.0, 10.0},
            {1, 3, 0, "", "Rahti", "AB", 1, 15.0, 0.0},
            {1, 4, 100, "P100", "Tuote sata", "AB", 0, 999.0, 0.0},
            {1, 5, 300, "P300", "Kolmas", "ZZ", 1, 40.0, 5.0, "10"},
            {2, 1, 100, "P100-b", "Tuote sata b", "AB", 3, 80.0, 20.0},
            {2, 2, 0, "", "Asennus", "CD", 2, 30.0, 0.0},
            {3, 1, 200, "P200", "Ameba", "CD", 5, 50.0, 10.0},
            {4, 1, 100, "P100", "Tuote sata", "AB", 1, 100.0, 20.0},
            {5, 1, 200, "P200", "Ameba", "CD", 1, 60.0, 10.0},
        });
    }

    void AddCustomer(int id, int group, int invoicingParty) {
        database().Connection().Execute(
            QStringLiteral("INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, SIDOSLAJITUNNUS, TILA) "
                           "VALUES (?, ?, ?, ?, 0)"),
            {id, QStringLiteral("ASIAKAS %1").arg(id), id + 10, group});
        database().Connection().Execute(
            QStringLiteral("INSERT INTO SIDOSDET (SIDOSID, NIMI, LASKUSIDOSID) VALUES (?, ?, ?)"),
            {id, QStringLiteral("Asiakas %1").arg(id), invoicingParty});
    }

    // The header (when withHeader) and the key row of an invoice.
    void AddInvoice(int list, bool paidKey, int invoiced, int delivery, int seller, int date, int number,
                    bool headerEuroCost, bool keyEuroCost, bool withHeader = true) {
        if (withHeader) {
            COB1Myyntila header;
            header.Myyntilista = list;
            header.Laskunumero = number;
            header.Laskupaiva = date;
            header.Valuutta = list == 3 ? QStringLiteral("SEK") : QStringLiteral("EUR");
            header.EuroPurchasePrices = headerEuroCost ? 1 : 0;
            ASSERT_EQ(headers->AppendObject(&header), 0);
        }
        euroHeader[list] = headerEuroCost ? 1 : 0;
        euroKey[list] = keyEuroCost ? 1 : 0;
        COB1Myynkeyt key;
        key.Index = list;
        key.Lista = list;
        key.Lasku = number;
        key.Laskupaiva = date;
        key.LaskuasID = invoiced;
        key.ToimasID = delivery;
        key.MyyjaID = seller;
        key.Toiminta = keyEuroCost ? 0x200 : 0;
        ASSERT_EQ((paidKey ? static_cast<TDB1AMyynkeyt&>(*paid) : *open).AppendObject(&key), 0);
    }

    void AddRows(const std::vector<InvoicedRowValues>& values) {
        for (const InvoicedRowValues& value : values) {
            COB1Myynrivi row;
            SetRow(value, row);
            row.MyynriviID = ++rowId_;
            ASSERT_EQ(rowTable->AppendObject(&row), 0);
            rows[{value.list, value.rivi}] = value;
        }
    }

    static void SetRow(const InvoicedRowValues& value, COB1Myynrivi& row) {
        row.Lista = value.list;
        row.Rivi = static_cast<std::int16_t>(value.rivi);
        row.Tuoteindex = value.product;
        row.Tuotenumero = QString::fromUtf8(value.number);
        row.Tuotenimi = QString::fromUtf8(value.name);
        row.Ryhma = QString::fromLatin1(value.group);
        row.Maara = value.quantity;
        row.Hinta = value.price;
        row.Ostohinta = value.cost;
        row.Alennus = QString::fromLatin1(value.discount);
        row.Kerroin = value.multiplier;
        row.Maksalvpros = 240;
    }

    // The amounts of a fill (report rows themselves are not copyable).
    struct Amounts {
        double SUMMA1 = 0;
        double SUMMA2 = 0;
        double SUMMA3 = 0;
        double SUMMA4 = 0;
        double SUMMA5 = 0;
        double SUMMA6 = 0;
    };

    // The fill of the stored row (list, rivi) with the euro purchase-price
    // flag given, or else its header's (keyFlag: its key row's).
    Amounts Filled(int list, int rivi, bool keyFlag = false, std::optional<std::uint16_t> flag = std::nullopt) {
        COB1Myynrivi row;
        SetRow(rows.at({list, rivi}), row);
        DO3Raportti line;
        line.FillFromSalesRow(row, flag ? *flag : keyFlag ? euroKey.at(list) : euroHeader.at(list));
        return {line.SUMMA1, line.SUMMA2, line.SUMMA3, line.SUMMA4, line.SUMMA5, line.SUMMA6};
    }

    // The fills of the rows summed (SUMMA1, SUMMA4, SUMMA5).
    Amounts Summed(std::initializer_list<std::pair<int, int>> at, bool keyFlag = false) {
        Amounts sum;
        for (const auto& [list, rivi] : at) {
            const Amounts one = Filled(list, rivi, keyFlag);
            sum.SUMMA1 += one.SUMMA1;
            sum.SUMMA4 += one.SUMMA4;
            sum.SUMMA5 += one.SUMMA5;
        }
        return sum;
    }

    static ReportCriteria Picked(int id, int from, int to) {
        ReportCriteria criteria;
        criteria.DateFrom = from;
        criteria.DateTo = to;
        criteria.Picks.push_back(PickedParty{id, QString(), QString::number(id)});
        return criteria;
    }
    static ReportCriteria March(int id) { return Picked(id, InvoicedDay(2024, 3, 1), InvoicedDay(2024, 3, 31)); }

    // The lines in the order the table shows them.
    static std::deque<DO3Raportti> Lines(TDR3Raportti& table) {
        std::deque<DO3Raportti> lines;
        if (!table.VEKTable.Active())
            return lines;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
            table.ReadFields(&lines.emplace_back());
        table.VEKTable.First();
        return lines;
    }

    std::unique_ptr<TDB1AMyyntila> headers;
    std::unique_ptr<TDB1AMyynsaat> open;
    std::unique_ptr<TDB1AMyynmaks> paid;
    std::unique_ptr<TDB1AMyynrivi> rowTable;
    std::map<std::pair<int, int>, InvoicedRowValues> rows;
    std::map<int, std::uint16_t> euroHeader;
    std::map<int, std::uint16_t> euroKey;

private:
    int rowId_ = 0;
};

} // namespace orvel::test
