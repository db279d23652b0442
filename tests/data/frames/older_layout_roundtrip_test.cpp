/*
 * Proves that a stored row survives the trip through a record object or a row buffer with each
 * field in its own column. A row of generated values is written straight through the cursor, read
 * by the table's module, written by the same module to a second table and compared column by
 * column. Because the seeding bypasses the module's own field mapping, two swapped fields cannot
 * hide in the expected values. Columns that the write restricts or computes need a seed or an
 * entry among the changed values. The last test guards the layouts themselves against their
 * snapshots.
 */
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/purchases/purchase_tables.h"
#include "data/sales/invoice_payment_table.h"
#include "data/sales/sales_tables.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/support/table_round_trip.h"

#include <gtest/gtest.h>

#include <QMap>

#include <functional>
#include <memory>

namespace orvel {
namespace {

using Values = QMap<QString, store::Value>;
using MakeTable = std::function<std::unique_ptr<TVEK1AFRTable>(TVEK1Database*)>;

// A value of the column's type that no other column of the row holds.
store::Value Distinct(const store::ColumnDef& column, int i) {
    // The column's index is part of the value, so two swapped columns of one type show up: index 3
    // gives 13 for SmallInt, 3.25 for Float, 45003 for Date and 1003 in the default branch.
    switch (column.type) {
    case store::ColumnType::SmallInt:
        return 10 + i;
    case store::ColumnType::Float:
        return i + 0.25;
    case store::ColumnType::Date:
        return 45000 + i;
    case store::ColumnType::Text:
        // One character cannot hold the index, so it becomes a letter, and the modulo keeps that
        // within A to Z. Longer texts begin with the index, so cutting them to the column's size
        // leaves the telling part: index 12 in a column Lista of size 4 gives "12-L".
        return column.size == 1 ? QString(QChar('A' + i % 26))
                                : QStringLiteral("%1-%2").arg(i).arg(column.name).left(column.size);
    default:
        return 1000 + i;
    }
}

// Supplies the seeding, copying and comparing steps. Every table here lives in the fixture's one
// database, so a copy needs a table name of its own or it would be the source table again.
class OlderLayoutRoundTrip : public test::OlderFamilyTest {
protected:
    // Appends a row of distinct values (seed overrides some) to the table and
    // leaves the table on it; returns the values written.
    std::vector<store::Value> SeedRow(TVEK1AFRTable& table, const Values& seed) {
        Ready(table);
        table.VEKTable->Append();
        std::vector<store::Value> written;
        const store::TableDef& def = table.VEKTable->Definitions;
        for (int i = 0; i < def.columns.size(); ++i) {
            // The generated value is only the fallback, so a test seeds just the columns that need
            // a special value. A seed name that matches no column has no effect.
            const store::Value value = seed.value(def.columns[i].name, Distinct(def.columns[i], i));
            table.VEKTable->Fields(i).SetValue(value);
            written.push_back(value);
        }
        table.VEKTable->Post();
        // ReadNew and ReadToBuffer take the current row, so the cursor must be left standing on
        // the new one.
        table.VEKTable->First();
        return written;
    }

    // Compares the first row by column position, while `changed` replaces expected values by
    // column name. An empty table ends the comparison at once; differing columns are each
    // reported, so one run shows the whole extent of a mix-up.
    void ExpectRow(TVEK1AFRTable& table, const std::vector<store::Value>& expected, const Values& changed,
                   const char* what) {
        table.VEKTable->First();
        ASSERT_FALSE(table.VEKTable->Eof()) << what;
        const store::TableDef& def = table.VEKTable->Definitions;
        for (int i = 0; i < def.columns.size(); ++i) {
            const QString& name = def.columns[i].name;
            const store::Value want = changed.value(name, expected[static_cast<std::size_t>(i)]);
            EXPECT_TRUE(table.VEKTable->Fields(i).AsValue() == want)
                << what << " field " << i << " " << name.toStdString() << ": "
                << table.VEKTable->Fields(i).AsString().toStdString() << " != " << want.ToString().toStdString();
        }
    }

    // Stored row -> record object -> a second table of the layout: every field
    // arrives where it came from.
    void RoundTrip(const char* what, const MakeTable& make, const Values& seed = {},
                   const std::function<void(DA3OrvelObj*, Values&)>& changedByWrite = {}) {
        const std::unique_ptr<TVEK1AFRTable> source = make(db());
        const std::vector<store::Value> written = SeedRow(*source, seed);
        const std::unique_ptr<DA3OrvelObj> object = source->ReadNew();
        ASSERT_TRUE(object) << what;

        const std::unique_ptr<TVEK1AFRTable> copy = make(db());
        // The rename has to come before Ready creates the table. Under the source's name the
        // append would go into the source, and First could then return the original row and
        // compare it with itself.
        copy->VEKTable->SetTableName(source->VEKTable->TableName() + QStringLiteral("_KOPIO"));
        Ready(*copy);
        ASSERT_EQ(copy->AppendObject(object.get()), 0) << what;
        Values changed;
        // Runs after the write and on the same object, so a computed value is taken from the state
        // that was written.
        if (changedByWrite)
            changedByWrite(object.get(), changed);
        ExpectRow(*copy, written, changed, what);
    }

    // The same through the table's row buffer.
    template <class Table> void BufferRoundTrip(const char* what, const Values& seed = {}) {
        // Table must name a BufferType and be constructible from a database and a flag alone. A
        // module that also wants a table name needs a small subclass to pass it.
        Table source(db(), false);
        // The plain name may already hold a row: OSTORIVI goes through RoundTrip in the same test.
        // The suffix gives this trip a table with one row.
        source.VEKTable->SetTableName(source.VEKTable->TableName() + QStringLiteral("_LAHDE"));
        const std::vector<store::Value> written = SeedRow(source, seed);
        typename Table::BufferType buffer;
        ASSERT_EQ(source.ReadToBuffer(buffer, 0), 0) << what;

        Table copy(db(), false);
        // Builds on the source's changed name, for example OSTORIVI_LAHDE_PUSKURI.
        copy.VEKTable->SetTableName(source.VEKTable->TableName() + QStringLiteral("_PUSKURI"));
        Ready(copy);
        ASSERT_EQ(copy.WriteFromBuffer(buffer, WriteAppend), 0) << what;
        ExpectRow(copy, written, {}, what);
    }

    // Returns a factory, not a table, because RoundTrip needs two separate objects of one kind.
    // The arguments are captured by value and so outlive this call. Passing false leaves the table
    // unopened, which gives the caller time to rename and create it.
    template <class Table, class... Args> static MakeTable Maker(Args... args) {
        return [args...](TVEK1Database* database) -> std::unique_ptr<TVEK1AFRTable> {
            return std::make_unique<Table>(database, false, args...);
        };
    }
};

// A stage table under a fixed name, for the buffer round trip.
class LahelupaTable : public TDB1AMyynkeyt {
public:
    LahelupaTable(TVEK1Database* database, bool openNow)
        : TDB1AMyynkeyt(database, openNow, QStringLiteral("LAHELUPA")) {}
};

TEST_F(OlderLayoutRoundTrip, SalesKeyAndPaymentRecords) {
    RoundTrip("LAHELUPA", Maker<TDB1AMyynkeyt>(QStringLiteral("LAHELUPA")));
    RoundTrip("KORKSAAT", Maker<TDB1AMyynkeyt>(QStringLiteral("KORKSAAT")));
    BufferRoundTrip<LahelupaTable>("LAHELUPA buffer");
    // LASKMAKS is checked through its buffer alone; no record object trip is made for it.
    BufferRoundTrip<TDB1ALaskmaks>("LASKMAKS buffer");
}

TEST_F(OlderLayoutRoundTrip, SalesTables) {
    // Only the two flag bits of Riveja are stored; Viimmuutos is the time of the write.
    RoundTrip("MYYNTILA", Maker<TDB1AMyyntila>(), {{"Riveja", 0x600}, {"Viimmuutos", static_cast<int>(now)}});
    RoundTrip("MYYNRIVI", Maker<TDB1AMyynrivi>());
    RoundTrip("MYYNSAAT", Maker<TDB1AMyynsaat>());
    RoundTrip("MAKSETUT", Maker<TDB1AMyynmaks>());
    RoundTrip("TILAUKSET", Maker<TDB1AMyynkeyt>(QStringLiteral("TILAUKSET")));
    RoundTrip("KOMMRIVI", Maker<TDB1AMyynkomm>());
    // The euro flag travels in bit 0x100 of the account number.
    RoundTrip("MYYNSUOR", Maker<TDB1AMyynsuor>(), {{"Pankkitili", 0x105}});
}

TEST_F(OlderLayoutRoundTrip, PurchaseTables) {
    RoundTrip("OSTORIVI", Maker<TDB1AOstorivi>(), {{"Sisalvpros", 255}, {"Hyvalvpros", 240}});
    RoundTrip("Tilatriv", Maker<TDB1ATilatriv>());
    RoundTrip("Sapeihin", Maker<TDB1ASapeihin>());
    RoundTrip("OSTOVELK", Maker<TDB1AOstokeyt>(QStringLiteral("OSTOVELK")));
    RoundTrip("OSTOTILA", Maker<TDB1AOstotila>());
    RoundTrip("OSKORIVI", Maker<TDB1AOstokomm>());
    RoundTrip("MYLATILI", Maker<TDB1ATilirivi>(QStringLiteral("MYLATILI")));
    BufferRoundTrip<TDB1AOstorivi>("OSTORIVI buffer");
}

TEST_F(OlderLayoutRoundTrip, ProductAndStockTables) {
    RoundTrip("TUOTTEET", Maker<TDB1ATuotteet>(), {{"Lisakentta", 0x0C05}, {"Viimmuutos", static_cast<int>(now)}},
              [](DA3OrvelObj* object, Values& changed) {
                  // The stock value is computed on write, never read back.
                  changed.insert("Varastoarvo", static_cast<COB1Tuotteet*>(object)->StockValue());
              });
    RoundTrip("VARTILLI", Maker<TDB1AVartilli>());
    RoundTrip("INVENTAR", Maker<TDB1AInventar>());
    // The write puts its own time in Viimmuutos. The fixture's clock stands still, so seeding the
    // same `now` makes source and copy agree; 1,700,000,000 still fits a 32-bit int.
    RoundTrip("ASIAHINT", Maker<TDB1AAsiahint>(), {{"Viimmuutos", static_cast<int>(now)}});
    RoundTrip("RESEPTIT", Maker<TDB1AReseptit>(), {{"Hintaeialv", 12.0}, {"Viimmuutos", static_cast<int>(now)}});
    RoundTrip("RESETUOT", Maker<TDB1AResetuot>(), {{"Hintaeialv", 7.0}});
    RoundTrip("TUOTTOIM", Maker<TDB1ATuottoim>());
    RoundTrip("TUOTTEXT", Maker<TDB1ATuottext>());
    BufferRoundTrip<TDB1AVartilli>("VARTILLI buffer");
    BufferRoundTrip<TDB1AVaraarvo>("VARAARVO buffer");
}

// Every older layout is a sound definition (each column once, indexes over
// declared columns, texts with a size) and matches its checked-in snapshot: a
// renamed column, a changed type, size or position, or a lost index changes a
// stored file.
TEST(OlderLayoutSchema, EveryLayoutMatchesItsSnapshot) {
    struct Case {
        const char* table;
        store::TableDef definition;
    };
    // Nothing gathers the layouts by itself, so a new one is checked only once it has an entry
    // here.
    const Case cases[] = {
        {"MYYNTILA", SalesHeaderLayout().Definitions()},     {"MYYNRIVI", SalesRowLayout().Definitions()},
        {"MYYNRAHTI", WaybillLayout().Definitions()},        {"MYYNKEYT", SalesStageLayout().Definitions()},
        {"MYYNSAAT", ReceivablesLayout().Definitions()},     {"MAKSETUT", PaidInvoicesLayout().Definitions()},
        {"KOMMRIVI", CommentRowLayout().Definitions()},      {"MYYNSUOR", ReceivedPaymentLayout().Definitions()},
        {"LASKMAKS", InvoicePaymentLayout().Definitions()},  {"TUOTTEET", ProductLayout().Definitions()},
        {"VARAARVO", StockValueLayout().Definitions()},      {"VARTILLI", OrderListLayout().Definitions()},
        {"INVENTAR", StocktakingLayout().Definitions()},     {"ASIAHINT", ContractPriceLayout().Definitions()},
        {"RESEPTIT", RecipeLayout().Definitions()},          {"RESETUOT", RecipeComponentLayout().Definitions()},
        {"TUOTTOIM", ProductSupplierLayout().Definitions()}, {"TUOTTEXT", ProductTextLayout().Definitions()},
        {"VARRYHMA", StockGroupLayout().Definitions()},      {"OSTORIVI", PurchaseRowLayout().Definitions()},
        {"OSTOKEYT", PurchaseStageLayout().Definitions()},   {"OSTOTILA", PurchaseOrderLayout().Definitions()},
        {"TILIRIVI", PostingRowLayout().Definitions()},      {"OSKORIVI", PurchaseCommentLayout().Definitions()},
    };
    for (const Case& c : cases) {
        // The cases are const, so a copy takes the table name. It must be set before both checks,
        // which see the definition under that name.
        store::TableDef definition = c.definition;
        definition.name = QString::fromLatin1(c.table);
        CheckTableDefinition(definition);
        test::ExpectSchemaSnapshot(definition);
    }
}

} // namespace
} // namespace orvel
