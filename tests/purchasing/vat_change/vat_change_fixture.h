#pragma once

// The VAT-rate change on a fresh store: the settings tables, VAT codes in the
// register, products, customer prices, and sales and purchase orders saved at
// the old rate through their own saves.

#include "core/settings_values.h"
#include "data/products/product_tables.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/standard_number_series.h"
#include "data/registers/vat_rate_table.h"
#include "data/session.h"
#include "data/settings/settings_store.h"
#include "purchasing/vat_change/vat_change_progress.h"
#include "tests/purchasing/purchase_order_fixture.h"

#include <QDir>
#include <QStringList>

namespace orvel::test {

// Records the captions and can cancel after a number of records.
class RecordedVatChangeProgress : public VatChangeProgress {
public:
    void Start(const QString& caption) override { captions << caption; }
    void Advance(int done, int) override { advanced = done; }
    bool Cancelled() override { return cancelAfter > 0 && advanced >= cancelAfter; }

    QStringList captions;
    int advanced = 0;
    int cancelAfter = 0;
};

class VatChangeTest : public PurchaseOrderTest {
protected:
    VatChangeTest() {
        // The settings saves record their stamp in the session: it is made
        // now, on a data directory of the test's own, and the tables of the
        // test stay on the test's database.
        Settings().SalesDirectory = store.path() + QStringLiteral("/istunto");
        QDir().mkpath(Settings().SalesDirectory);
        CreateDataSet(Settings().SalesDirectory);
        GetSession();
        SetDefaultDatabaseProvider([this] { return &database(); });
        PrepareSettingsTables(database());
        EXPECT_EQ(PrepareNumberSeries(&database()), 0);
    }

    // Offers live on the session's database: the tests that save them work
    // there, with the register look-ups on it too.
    TVEK3Database& UseSessionDatabase() {
        TVEK3Database* session = GetSession()->GetDatabase();
        SetDefaultDatabaseProvider([session] { return session; });
        ResetRegisterRegistries();
        EXPECT_EQ(PrepareNumberSeries(session), 0);
        return *session;
    }

    std::int32_t SeedCode(int code, double vat, double included, bool deleted = false) {
        return SeedCodeInto(database(), code, vat, included, deleted);
    }
    static std::int32_t SeedCodeInto(TVEK3Database& database, int code, double vat, double included,
                                     bool deleted = false) {
        DO3Alvkoodi row;
        row.RecordId = database.NewRecordId();
        row.TILA = deleted ? row.RecordId : 0;
        row.ALVTUNNUS = static_cast<std::int16_t>(code);
        row.ALVKUVAUS = QStringLiteral("Koodi %1").arg(code);
        row.ALVPROS = vat;
        row.ALVSISPROS = included;
        TDB3Alvkoodi table(&database);
        table.OpenTable();
        EXPECT_TRUE(database.BeginTransaction());
        EXPECT_EQ(table.AppendObject(&row), 0);
        database.EndTransaction(0);
        return row.RecordId;
    }

    // The live and deleted codes as "code:vat/included", in table order.
    QStringList StoredCodes() {
        TDB3Alvkoodi table;
        table.OpenTable();
        QStringList codes;
        DO3Alvkoodi row;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next()) {
            EXPECT_EQ(table.ReadInto(&row), 0);
            codes << QStringLiteral("%1:%2/%3").arg(row.ALVTUNNUS).arg(row.ALVPROS).arg(row.ALVSISPROS);
        }
        return codes;
    }

    void SetRounding(std::int32_t product, double value) {
        ASSERT_TRUE(products->GotoId(product));
        COB1Tuotteet row;
        ASSERT_EQ(products->ReadInto(&row), 0);
        row.Pyoristys = value;
        ASSERT_EQ(products->UpdateObject(&row, 1), 0);
    }

    double Rounding(std::int32_t product) {
        TDB1ATuotteet reader(db(), true);
        return reader.GotoId(product) ? reader.GetFloatField(QStringLiteral("Pyoristys")) : -1;
    }
};

} // namespace orvel::test
