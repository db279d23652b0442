/*
 * Stores purchase back orders for several suppliers, builds the report for one of them and reads
 * its lines back. AddBackOrder writes a key row and its order rows, Build fills the work table for
 * one supplier, and Lines turns that table into strings so that a whole line compares in one
 * check. The work table is prepared once, before the first Build, and each later Build replaces
 * the lines of the one before.
 */
#include "purchasing/receiving/supplier_back_orders.h"

#include "tests/purchasing/receiving_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class SupplierBackOrders : public test::ReceivingTest {
protected:
    // Row i gets product 100 + i, quantity i - 1 and price 2.5 * i, so row 3 holds 103, 2 and 7.5.
    // The list number also serves as the order id.
    void AddBackOrder(std::int32_t list, std::int32_t supplier, int rows) {
        TDB1AOstokeyt stage(db(), true, PurchaseStageTableName(PurchaseState::kBackOrder));
        COB1Ostokeyt key;
        key.Lista = list;
        key.ToimitusID = supplier;
        key.OstotilaID = list;
        ASSERT_EQ(stage.AppendObject(&key), 0);
        for (int i = 1; i <= rows; ++i) {
            PurchaseRowValues row;
            row.Ostolista = list;
            row.Ostorivi = static_cast<std::int16_t>(i);
            row.TuoteID = 100 + i;
            row.Ryhma = QStringLiteral("R1");
            row.Tuotenimi = QStringLiteral("Tuote %1").arg(i);
            row.Yksikko = QStringLiteral("kpl");
            row.Maara = i - 1; // the first row has quantity 0
            row.Hinta = 2.5 * i;
            AddRow<TDB1AOstorivi>(row);
        }
    }

    std::vector<std::vector<QString>> Lines(TDR3Toimjalktoim& table) {
        std::vector<std::vector<QString>> lines;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next()) {
            DO3Raportti row;
            table.ReadFields(&row);
            lines.push_back({QString::number(row.LISTA), QString::number(row.RIVI), row.NIMI, row.TEKSTI1, row.TEKSTI2,
                             row.TEKSTI3, QString::number(row.SUMMA1), QString::number(row.SUMMA2),
                             QString::number(row.LUKU1)});
        }
        return lines;
    }
};

TEST_F(SupplierBackOrders, EveryRowOfTheSuppliersBackOrdersIsALine) {
    AddBackOrder(801, 55, 2);
    AddBackOrder(802, 66, 4);
    AddBackOrder(803, 55, 3);
    TDR3Toimjalktoim table(&database());
    table.PrepareWorkTable(QStringLiteral("RAP238"), 1);
    table.Build(55, db());
    EXPECT_EQ(table.Ready, 1);
    const std::vector<std::vector<QString>> lines = Lines(table);
    ASSERT_EQ(lines.size(), 5u);
    // The row with quantity 0 must still give a line. Two rows of list 801 and three of 803 make
    // five, with list 802 of supplier 66 left out.
    EXPECT_EQ(lines[0], (std::vector<QString>{"801", "1", "R1", "T101", "Tuote 1", "kpl", "0", "2.5", "101"}));
    EXPECT_EQ(lines[4], (std::vector<QString>{"803", "3", "R1", "T103", "Tuote 3", "kpl", "2", "7.5", "103"}));

    // Built again for another supplier: only that supplier's lines.
    table.Build(66, db());
    EXPECT_EQ(Lines(table).size(), 4u);
    table.Build(77, db());
    EXPECT_TRUE(Lines(table).empty());
    EXPECT_EQ(table.Ready, 1);
}

} // namespace
} // namespace orvel
