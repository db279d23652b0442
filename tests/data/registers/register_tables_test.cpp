/*
 * Writes rows through the register tables and reads them back, to pin how values look in the
 * columns, which rows are refused and how the VAT codes reach the VatRateTable array. The helpers
 * open a new table object for each write and each read, so a value that comes back has passed
 * through the database. StoredInt shows the raw column and ReadBack the converted record, and
 * together they cover both directions of a conversion. The VAT tests fill ALVKOODI first and then
 * load it into an array that outlives the single test.
 */
#include "data/registers/register_facade.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_tables_layout.h"
#include "data/registers/register_tables_staff.h"
#include "data/registers/register_transactions_linked.h"
#include "data/registers/vat_rate_table.h"
#include "tests/support/register_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvel {
namespace {

class RegisterTablesTest : public test::RegisterFixture {
protected:
    // The stored integer of a column of the row with the id.
    template <typename Table> std::int32_t StoredInt(std::int32_t id, const char* column) {
        // A table object of its own, so the row is looked up afresh and not taken from the cursor
        // of the one that wrote it.
        Table table(&database(), true);
        EXPECT_TRUE(table.GotoId(id));
        return table.GetIntField(QString::fromLatin1(column));
    }
    // A row without an id gets a new one, written back into the caller's object, so the test can
    // find the row by RecordId afterwards. An id the caller has set is kept.
    template <typename Table, typename Row> void Append(Row& row) {
        Table table(&database(), true);
        if (row.RecordId == 0) {
            row.RecordId = database().NewRecordId();
        }
        ASSERT_EQ(table.AppendObject(&row), 0);
    }
    // Gives null when the record is of another type than Row, or when nothing was read.
    template <typename Table, typename Row> std::unique_ptr<Row> ReadBack(std::int32_t id) {
        Table table(&database(), true);
        EXPECT_TRUE(table.GotoId(id));
        std::unique_ptr<DA3OrvelDbObj> read = table.ReadNew();
        // The type is checked while read still owns the record, so a record of the wrong type is
        // freed on return. Ownership passes on only after the check.
        if (dynamic_cast<Row*>(read.get()) == nullptr) {
            return nullptr;
        }
        return std::unique_ptr<Row>(static_cast<Row*>(read.release()));
    }
};

// A per cent is kept as an integer of hundredths: 2.5 is stored as 250 and 25.5 as 2550, and
// reading divides it back. Three tables share the rule, and both VAT columns are checked
// separately.
TEST_F(RegisterTablesTest, PercentagesAreStoredInHundredths) {
    struct Case {
        double percent;
        std::int32_t stored;
    };
    const Case cases[] = {{2.5, 250}, {24.0, 2400}, {25.5, 2550}, {0.0, 0}, {14.0, 1400}};
    std::int16_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        ++n;
        DO3Maksehto term;
        // The stored number doubles as the key text, which keeps the keys of the five cases
        // distinct.
        term.MAKSEHTOTUNNUS = QString::number(c.stored);
        term.KASSAPROS = c.percent;
        Append<TDB3Maksehto>(term);
        EXPECT_EQ(StoredInt<TDB3Maksehto>(term.RecordId, "KASSAPROS"), c.stored);
        EXPECT_DOUBLE_EQ((ReadBack<TDB3Maksehto, DO3Maksehto>(term.RecordId)->KASSAPROS), c.percent);

        DO3Alvkoodi code;
        // VAT codes are numbered 1 to 5 here, as the code is a small integer and not a text.
        code.ALVTUNNUS = n;
        code.ALVPROS = c.percent;
        code.ALVSISPROS = c.percent;
        Append<TDB3Alvkoodi>(code);
        EXPECT_EQ(StoredInt<TDB3Alvkoodi>(code.RecordId, "ALVPROS"), c.stored);
        EXPECT_EQ(StoredInt<TDB3Alvkoodi>(code.RecordId, "ALVSISPROS"), c.stored);

        DO3Henkkunta person;
        person.TUNNUS = QString::number(c.stored);
        // The surname is required: without one the staff table refuses the row, as
        // RowsTheTablesRefuse shows.
        person.SUKUNIMI = QStringLiteral("Myyjä");
        person.PROVISIOPROS = c.percent;
        Append<TDB3Henkkunta>(person);
        EXPECT_EQ(StoredInt<TDB3Henkkunta>(person.RecordId, "PROVISIOPROS"), c.stored);
        EXPECT_DOUBLE_EQ((ReadBack<TDB3Henkkunta, DO3Henkkunta>(person.RecordId)->PROVISIOPROS), c.percent);
    }
}

TEST_F(RegisterTablesTest, OptionBits) {
    // Delivery methods keep bit 0 only; staff rows always write 0.
    DO3Toimtapa express;
    express.TOIMTAPATUNNUS = QStringLiteral("PIK");
    express.IsExpress = true;
    Append<TDB3Toimtapa>(express);
    EXPECT_EQ(StoredInt<TDB3Toimtapa>(express.RecordId, "VALINNAT"), 1);
    {
        TDB3Toimtapa table(&database(), true);
        ASSERT_TRUE(table.GotoId(express.RecordId));
        table.VEKTable.Edit();
        // 6 is binary 110, so bit 0 is clear and two other bits are set. The record has no member
        // for those bits, so the column is written directly.
        table.SetIntField(QStringLiteral("VALINNAT"), 6);
        table.VEKTable.Post();
    }
    auto read = ReadBack<TDB3Toimtapa, DO3Toimtapa>(express.RecordId);
    EXPECT_FALSE(read->IsExpress);
    read->IsExpress = false;
    {
        TDB3Toimtapa table(&database(), true);
        ASSERT_TRUE(table.GotoId(express.RecordId));
        ASSERT_EQ(table.UpdateObject(read.get(), 1), 0);
    }
    // The update writes the whole column from the flag and does not merge it with what was there:
    // 6 becomes 0, and bits 1 and 2 are lost.
    EXPECT_EQ(StoredInt<TDB3Toimtapa>(express.RecordId, "VALINNAT"), 0);

    // The layout gets kind 3 because a layout of kind 0 is refused before it is written.
    DO3Lomake layout(3);
    layout.LOMAKENO = 1;
    layout.OptionFlag = true;
    Append<TDB3Lomake>(layout);
    EXPECT_EQ(StoredInt<TDB3Lomake>(layout.RecordId, "VALINNAT"), 1);
    EXPECT_TRUE((ReadBack<TDB3Lomake, DO3Lomake>(layout.RecordId)->OptionFlag));

    DO3Henkkunta person;
    person.TUNNUS = QStringLiteral("AB1");
    person.SUKUNIMI = QStringLiteral("Virtanen");
    Append<TDB3Henkkunta>(person);
    EXPECT_EQ(StoredInt<TDB3Henkkunta>(person.RecordId, "VALINNAT"), 0);
}

TEST_F(RegisterTablesTest, RowsTheTablesRefuse) {
    // A staff member without a surname: the row is refused, with no message,
    // also through the register layer, and nothing is stored.
    {
        DO3Henkkunta person;
        // The id is given in advance, so the missing surname is the only reason left for the
        // refusal.
        person.RecordId = database().NewRecordId();
        person.TUNNUS = QStringLiteral("AB1");
        TDB3Henkkunta table(&database(), true);
        EXPECT_EQ(table.AppendObject(&person), 1);
        FO4Facade facade(TransactionType::Plain, &table);
        // Back to 0, so the register layer meets a new record and not one that already has an id.
        person.RecordId = 0;
        EXPECT_EQ(facade.Insert(&person), 1);
        EXPECT_EQ(table.VEKTable.RecordCount(), 0);
        // A refused insert must not leave its transaction open, or the next one could not begin.
        EXPECT_FALSE(database().InTransaction());
        EXPECT_EQ(presenter.count(), 0);
    }
    // A layout without a kind: the text is shown and nothing is written.
    {
        TDB3Lomake table(&database(), true);
        FO4Facade facade(TransactionType::Plain, &table);
        DO3Lomake layout(0);
        layout.LOMAKENO = 4;
        EXPECT_EQ(facade.Insert(&layout), 1);
        // Comparing the whole list also proves that the message is shown once only.
        EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Tulostetyyppi puuttuu !!!")});
        EXPECT_EQ(table.VEKTable.RecordCount(), 0);
        EXPECT_FALSE(database().InTransaction());
    }
    // A recycling fee gets its own id outside a transaction; inside one no id
    // can be reserved and the row is refused rather than stored with id 0.
    {
        TDB3Kiermaksu table(&database(), true);
        DO3Kiermaksu fee;
        fee.KIERMAKSUTUNNUS = 7;
        // RecordId is still 0 here. The table reserves the id itself and puts it in the record.
        EXPECT_EQ(table.AppendObject(&fee), 0);
        EXPECT_NE(fee.RecordId, 0);
        DO3Kiermaksu second;
        second.KIERMAKSUTUNNUS = 8;
        ASSERT_TRUE(database().BeginTransaction());
        EXPECT_EQ(table.AppendObject(&second), 1);
        // Ending with 0 commits. The count of 1 below therefore shows that the refused fee left
        // nothing behind to be committed.
        database().EndTransaction(0);
        EXPECT_EQ(second.RecordId, 0);
        EXPECT_EQ(table.VEKTable.RecordCount(), 1);
    }
}

TEST_F(RegisterTablesTest, TextsLongerThanTheColumnKeepItsLength) {
    DO3Maksehto term;
    term.MAKSEHTOTUNNUS = QStringLiteral("30N");
    // 30 characters go in and the first 25 come back: the text is cut at its end and the row is
    // still accepted.
    term.MAKSEHTOTEXT = QStringLiteral("123456789012345678901234567890");
    Append<TDB3Maksehto>(term);
    EXPECT_EQ((ReadBack<TDB3Maksehto, DO3Maksehto>(term.RecordId)->MAKSEHTOTEXT),
              QStringLiteral("1234567890123456789012345"));
}

TEST_F(RegisterTablesTest, LayoutFieldRowsOfOneLayout) {
    // Item 12 occurs in both layouts, so a list picked by item number instead of layout would
    // show. Layout 7 has three rows and layout 8 has one.
    for (const auto& [layout, item] : {std::pair{7, 16}, std::pair{7, 12}, std::pair{8, 12}, std::pair{7, 84}}) {
        DO3Lomkentta row;
        row.LOMAKEID = layout;
        row.KENTTANO = static_cast<std::int16_t>(item);
        // A negative position must survive the round trip with its sign.
        row.VAAKA = -50;
        row.PYSTY = 30;
        row.TEKSTI = QStringLiteral("Kenttä %1").arg(item);
        Append<TDB3Lomkentta>(row);
    }
    auto* dao = dynamic_cast<QO4Lomkentta*>(CS4Dao::Instance().GetDao(RegisterKind::Lomkentta));
    ASSERT_NE(dao, nullptr);
    // The caller owns the list and its rows, while the dao stays with CS4Dao.
    std::unique_ptr<CVEK3Oblist> rows(dao->ListByForm(7));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->Count(), 3);
    for (int i = 0; i < rows->Count(); ++i) {
        auto* row = rows->ItemAs<DO3Lomkentta>(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->LOMAKEID, 7);
        EXPECT_EQ(row->VAAKA, -50);
        EXPECT_EQ(row->PYSTY, 30);
    }
    // The dao and its table are shared. A filter or an open cursor left from this call would
    // affect whoever uses them next.
    EXPECT_FALSE(dao->Table->VEKTable.Active());
    EXPECT_FALSE(dao->Table->VEKTable.Filtered());
    // A layout without rows gives an empty list and not null.
    rows = dao->ListByForm(9);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Count(), 0);
}

class VatRateTableTest : public test::RegisterFixture {
protected:
    // VatRateTable is global and keeps its values between tests, so it is cleared before each test
    // and again after it.
    VatRateTableTest() { ClearVatRateTable(); }
    ~VatRateTableTest() override { ClearVatRateTable(); }
    void AddCode(int code, double vat, double included, bool softDeleted = false) {
        TDB3Alvkoodi table(&database(), true);
        DO3Alvkoodi row;
        // The id is taken first because a soft-deleted row carries its own id in TILA, while a
        // live row has 0 there.
        row.RecordId = database().NewRecordId();
        row.ALVTUNNUS = static_cast<std::int16_t>(code);
        row.ALVPROS = vat;
        row.ALVSISPROS = included;
        row.TILA = softDeleted ? row.RecordId : 0;
        ASSERT_EQ(table.AppendObject(&row), 0);
    }
    // The load is given no table and finds the rows by itself. The cast states which pointer type
    // the null has.
    int Load() { return TO4Alvkoodi(static_cast<TVEK3Table*>(nullptr)).LoadVatRateTable(); }
};

TEST_F(VatRateTableTest, LoadsTheLiveCodesIntoTheirEntries) {
    AddCode(1, 24.0, 24.0);
    AddCode(2, 24.0, 0.0);
    AddCode(3, 10.0, 0.0, true);
    AddCode(9, 25.5, 0.0);
    AddCode(12, 99.0, 99.0); // no entry: never written outside the ten
    AddCode(0, 0.0, 0.0);
    VatRateTable[5] = {7.0, 7.0}; // a code without a row keeps its entry

    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(presenter.count(), 0);
    // Entry 3 stays at zero because its row is soft-deleted, and entry 5 keeps the 7 set by hand.
    // Codes 1, 2 and 9 come from their rows.
    const VatRate expected[kVatRateEntries] = {{0, 0}, {24.0, 24.0}, {24.0, 0}, {0, 0}, {0, 0},
                                               {7, 7}, {0, 0},       {0, 0},    {0, 0}, {25.5, 0}};
    for (int code = 0; code < kVatRateEntries; ++code) {
        SCOPED_TRACE(code);
        EXPECT_DOUBLE_EQ(VatRateTable[static_cast<std::size_t>(code)].vatPercent, expected[code].vatPercent);
        EXPECT_DOUBLE_EQ(VatRateTable[static_cast<std::size_t>(code)].includedPercent, expected[code].includedPercent);
    }
    // A code outside 0 to 9 gives a zero rate and does not index the array.
    EXPECT_DOUBLE_EQ(VatRateOf(12).vatPercent, 0.0);
    EXPECT_DOUBLE_EQ(VatRateOf(-1).vatPercent, 0.0);
    EXPECT_DOUBLE_EQ(VatRateOf(9).vatPercent, 25.5);
}

TEST_F(VatRateTableTest, AnEmptyDataDirectoryLoadsNothing) {
    // A missing table is no error: the load creates it, finds no rows and returns 0 without a
    // message.
    EXPECT_EQ(Load(), 0);
    EXPECT_TRUE(database().Connection().TableExists(QStringLiteral("ALVKOODI")));
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(VatRateTableTest, AnUnreadableTableIsReported) {
    // A table of that name whose columns cannot be read as VAT codes.
    database().Connection().Execute(QStringLiteral("CREATE TABLE ALVKOODI (X INTEGER)"));
    database().Connection().Execute(QStringLiteral("INSERT INTO ALVKOODI VALUES (1)"));
    EXPECT_EQ(Load(), 1);
    // Other messages may come before it, so only the last one is compared.
    ASSERT_GE(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Virhe luettaessa alvkoodeja"));
}

} // namespace
} // namespace orvel
