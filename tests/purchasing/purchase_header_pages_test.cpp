#include "purchasing/lists/purchase_header_pages.h"

#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "platform/store/connection.h"
#include "platform/store/cursor_view.h"
#include "platform/store/dialect.h"
#include "tests/purchasing/purchase_order_fixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace orvel {
namespace {

// Forty-five orders awaiting delivery (more than one page of forty), each
// key row with its header written as stored, but for the list whose header
// is gone and the one whose texts the store holds as nulls.
class PurchaseHeaderPagesTest : public test::PurchaseOrderTest {
protected:
    static constexpr int kOrders = 45;
    static constexpr std::int32_t kGone = 7;
    static constexpr std::int32_t kNullTexts = 44;

    PurchaseHeaderPagesTest() {
        TDB1AOstokeyt keys(db(), true, QStringLiteral("ODOTATOI"));
        TDB1AOstotila headers(db(), true);
        for (std::int32_t list = 1; list <= kOrders; ++list) {
            COB1Ostokeyt key;
            key.Tilapaiva = 46000 + list;
            key.OstotilaID = key.Tilapaiva + 693594;
            key.Lista = list;
            key.Toimittaja = QStringLiteral("Toimittaja %1").arg(list);
            EXPECT_EQ(keys.AppendObject(&key), 0);
            if (list == kGone)
                continue;
            COB1Ostotila header;
            header.Ostolista = list;
            header.Tilausnumero = QStringLiteral("T-%1").arg(list);
            header.Toimittajaosasto = QStringLiteral("Osto %1").arg(list);
            header.Toimitusosasto = QStringLiteral("Varasto ä%1").arg(list);
            header.Tilausyht = list * 10.5;
            header.Valuutta = list % 2 == 0 ? QStringLiteral("EUR") : QString();
            header.Kassapaiva = list % 3 == 0 ? 46100 + list : 0;
            EXPECT_EQ(headers.AppendObject(&header), 0);
        }
        store::Cursor& table = *headers.VEKTable;
        store::Connection& connection = *table.connection();
        const store::Dialect& dialect = connection.dialect();
        QStringList set;
        for (const char* column : {"Tilausnumero", "Toimittajaosasto", "Toimitusosasto", "Valuutta"})
            set << dialect.Quote(QString::fromLatin1(column)) + QStringLiteral(" = ?");
        connection.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                               .arg(dialect.Table(table.SchemaName(), table.TableName()),
                                    set.join(QStringLiteral(", ")), dialect.Quote(QStringLiteral("Ostolista"))),
                           {store::Value(), store::Value(), store::Value(), store::Value(), store::Value(kNullTexts)});
    }

    // What a list of the key rows keeps: the rows read with the join, or
    // apart from it (the header page's own statement).
    static void ExpectSameCells(const PurchaseHeaderCells& a, const PurchaseHeaderCells& b) {
        EXPECT_EQ(a.Tilausnumero, b.Tilausnumero);
        EXPECT_EQ(a.Toimosasto, b.Toimosasto);
        EXPECT_EQ(a.Vastosasto, b.Vastosasto);
        EXPECT_EQ(a.Tilaussumma, b.Tilaussumma);
        EXPECT_EQ(a.Valuutta, b.Valuutta);
        EXPECT_EQ(a.Kassapv, b.Kassapv);
    }
};

// Both pages of the list, the last row included, read with the join and
// apart keep the same cells: texts as text (an empty one for a missing header
// and for texts stored as nulls), and the pane's header from them.
TEST_F(PurchaseHeaderPagesTest, CellsReadWithThePageAndApartAgreeOnBothPagesAndTheLastRow) {
    TDB1AOstokeyt keys(db(), true, QStringLiteral("ODOTATOI"));
    store::CursorView joined(*keys.VEKTable);
    store::CursorView apart(*keys.VEKTable);
    PurchaseHeaderPages withPage(db());
    PurchaseHeaderPages readApart(db());
    joined.SetPageJoin(withPage.PageJoin());
    ASSERT_TRUE(joined.JoinActive());
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "last page" : "first page");
        const std::vector<store::ViewRow> page = last ? joined.Last(40) : joined.First(40);
        ASSERT_EQ(page.size(), 40U);
        withPage.ReadPage(page, joined);
        readApart.ReadPage(last ? apart.Last(40) : apart.First(40), apart);
    }
    for (std::int32_t list = 1; list <= kOrders; ++list) {
        SCOPED_TRACE(list);
        const PurchaseHeaderCells* a = withPage.Find(list);
        const PurchaseHeaderCells* b = readApart.Find(list);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ExpectSameCells(*a, *b);
        for (const store::Value* text : {&a->Tilausnumero, &a->Toimosasto, &a->Vastosasto, &a->Valuutta})
            EXPECT_EQ(text->GetKind(), store::Value::Kind::Text);
        const PurchaseHeaderLookup pane = withPage.HeaderOf(list);
        EXPECT_EQ(pane.Tilausnumero, a->Tilausnumero.ToString());
        EXPECT_EQ(pane.Vastosasto, a->Vastosasto.ToString());
        EXPECT_EQ(pane.Tilaussumma, a->Tilaussumma);
        EXPECT_EQ(pane.Kassapv, a->Kassapv);
    }
    const PurchaseHeaderLookup lastRow = withPage.HeaderOf(kOrders);
    EXPECT_EQ(lastRow.Tilausnumero, "T-45");
    EXPECT_EQ(lastRow.Toimosasto, "Osto 45");
    EXPECT_EQ(lastRow.Vastosasto, "Varasto ä45");
    EXPECT_EQ(lastRow.Tilaussumma, 472.5);
    EXPECT_EQ(lastRow.Valuutta, "");
    EXPECT_EQ(lastRow.Kassapv, 46145);
    for (const std::int32_t empty : {kGone, kNullTexts}) {
        SCOPED_TRACE(empty);
        const PurchaseHeaderLookup pane = withPage.HeaderOf(empty);
        EXPECT_EQ(pane.Tilausnumero, "");
        EXPECT_EQ(pane.Toimosasto, "");
        EXPECT_EQ(pane.Vastosasto, "");
        EXPECT_EQ(pane.Valuutta, "");
    }
    EXPECT_EQ(withPage.HeaderOf(kNullTexts).Tilaussumma, kNullTexts * 10.5);
}

// The pane's header of a row no page has read is read by itself and kept; a
// list without a header stays unkept, and Clear forgets what was read.
TEST_F(PurchaseHeaderPagesTest, AHeaderNoPageReadIsReadForThePaneAndAMissingOneIsNotKept) {
    PurchaseHeaderPages headers(db());
    EXPECT_EQ(headers.Find(12), nullptr);
    const PurchaseHeaderLookup read = headers.HeaderOf(12);
    EXPECT_EQ(read.Tilausnumero, "T-12");
    EXPECT_EQ(read.Valuutta, "EUR");
    EXPECT_EQ(read.Kassapv, 46112);
    ASSERT_NE(headers.Find(12), nullptr);
    EXPECT_EQ(headers.Find(12)->Tilausnumero.ToString(), "T-12");
    EXPECT_EQ(headers.HeaderOf(kGone).Tilausnumero, "");
    EXPECT_EQ(headers.Find(kGone), nullptr);
    headers.Clear();
    EXPECT_EQ(headers.Find(12), nullptr);
}

// A list with no rows keeps nothing, with and without the join.
TEST_F(PurchaseHeaderPagesTest, AnEmptyListKeepsNoHeader) {
    TDB1AOstokeyt keys(db(), true, QStringLiteral("OSTOLASK"));
    PurchaseHeaderPages headers(db());
    store::CursorView view(*keys.VEKTable);
    for (const bool join : {false, true}) {
        SCOPED_TRACE(join);
        if (join)
            view.SetPageJoin(headers.PageJoin());
        const std::vector<store::ViewRow> page = view.First(40);
        EXPECT_TRUE(page.empty());
        headers.ReadPage(page, view);
        for (std::int32_t list = 1; list <= kOrders; ++list)
            EXPECT_EQ(headers.Find(list), nullptr);
    }
}

} // namespace
} // namespace orvel
