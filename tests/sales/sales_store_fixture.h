#pragma once

// Sales documents saved to and read from a fresh store: products with stock,
// orders built in memory and saved through the save service, and readers of
// what is stored. A second running copy (SalesCopy) opens the same data set.

#include "core/settings_values.h"
#include "data/frames/table_frame.h"
#include "data/products/product_tables.h"
#include "data/registers/vat_rate_table.h"
#include "data/sales/sales_row_log.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "sales/model/sales_order.h"
#include "sales/store/sales_document_save.h"
#include "sales/store/sales_document_store.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/support/store_fixture.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace orvel::test {

// Every row of a table as text, in the order of its current index.
inline std::vector<QString> StoredRows(store::Cursor& cursor) {
    std::vector<QString> rows;
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        QStringList fields;
        for (int i = 0; i < cursor.FieldCount(); ++i)
            fields << cursor.Fields(i).AsValue().ToString();
        rows.push_back(fields.join(QLatin1Char('|')));
    }
    return rows;
}

// Stock figures of one product.
// The customer the store tests store their documents for.
inline constexpr std::int32_t kCustomer = 500;

struct StockFigures {
    double stock = 0;
    double reserved = 0;
    bool operator==(const StockFigures&) const = default;
};

// A running copy of the program on the data set of directory: the newer
// store connected there, the older tables in "<dir>/vanha", the user named.
class SalesCopy {
public:
    SalesCopy(const QString& directory, const QString& user) {
        UseTestEngine();
        database.Connect(directory, directory + QStringLiteral("/work"));
        SetDefaultDatabaseProvider([this] { return &database; });
        SetOlderStoreConnectionSource([this] { return &database.Connection(); });
        SetOlderStoreAliasDirectorySource([directory](const QString&) { return directory + QStringLiteral("/vanha"); });
        SetOlderStoreUserNameSource([user] { return user; });
        older = std::make_unique<TVEK1Database>(nullptr, QStringLiteral("/verkko"));
    }
    ~SalesCopy() {
        older.reset();
        FreeSession();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
        SetDefaultDatabaseProvider({});
    }
    SalesCopy(const SalesCopy&) = delete;
    SalesCopy& operator=(const SalesCopy&) = delete;

    TVEK3Database database;
    std::unique_ptr<TVEK1Database> older;
};

// What both the tests and the second copies do with orders.
struct SalesDocuments {
    TVEK3Database* database = nullptr;
    TVEK1Database* older = nullptr;
    TDB1ATuotteet* products = nullptr;

    // A new order whose list numbers come from the record-id counter.
    std::unique_ptr<BC1Myyntila> NewOrder() const {
        auto order = std::make_unique<BC1Myyntila>();
        TVEK3Database* db = database;
        order->ListNumbers = [db](std::int32_t& value) {
            value = db->NewRecordId();
            return value != 0 ? 0 : 1;
        };
        order->Laskunimi = QStringLiteral("Asiakas Oy");
        order->Toimnimi = QStringLiteral("Asiakas Oy");
        return order;
    }

    static BC1Myynrivi& AddRow(BC1Myyntila& order, std::int32_t product, double quantity) {
        auto row = std::make_unique<BC1Myynrivi>();
        row->Tuoteindex = product;
        row->Tuotenumero = QStringLiteral("T%1").arg(product);
        row->Tuotenimi = QStringLiteral("Tuote %1").arg(product);
        row->Maara = quantity;
        row->Hinta = 10;
        order.Rows.push_back(std::move(row));
        return *order.Rows.back();
    }

    static BC1Myynrivi& AddComment(BC1Myyntila& order, const QString& text) {
        auto row = std::make_unique<BC1Myynrivi>();
        row->IsComment = 1;
        row->CommentText = text;
        order.Rows.push_back(std::move(row));
        return *order.Rows.back();
    }

    // Totals, then the save service; its result.
    int Save(BC1Myyntila& order, int callerState, int targetState,
             std::optional<SalesSaveStep> failAfter = std::nullopt) const {
        order.CalcTotals(callerState, targetState);
        SalesDocumentSave save(database, older);
        save.SetProducts(products);
        if (failAfter)
            save.FailAfterStep(*failAfter);
        return save.Save(order, callerState, targetState);
    }

    // The key row of the list in the state's table; Lista 0 when there is none.
    SalesKeyRecord Key(std::int32_t list, int state) const {
        SalesKeyRecord key;
        std::unique_ptr<TDB1AMyynkeyt> table = OpenSalesStageTable(state, older);
        if (table && table->LocateInt(QStringLiteral("Lista"), list))
            table->ReadKeyRecord(&key, 0);
        return key;
    }

    // The stored document of the list in that state; null when it cannot be read.
    std::unique_ptr<BC1Myyntila> Load(std::int32_t list, int state) const {
        const SalesKeyRecord key = Key(list, state);
        if (key.Lista == 0)
            return nullptr;
        std::unique_ptr<BC1Myyntila> order = NewOrder();
        if (ReadSalesOrder(order.get(), &key, products, 0, older) != 0)
            return nullptr;
        return order;
    }

    StockFigures Stock(std::int32_t id) const {
        TDB1ATuotteet reader(older, true);
        StockFigures figures;
        if (reader.GotoId(id)) {
            figures.stock = reader.GetFloatField(QStringLiteral("Varastossa"));
            figures.reserved = reader.GetFloatField(QStringLiteral("Varattu"));
        }
        return figures;
    }
};

class SalesStoreTest : public OlderFamilyTest {
protected:
    SalesStoreTest() : savedRates_(VatRateTable) {
        ClearVatRateTable();
        VatRateTable[0] = {0.0, 0.0};
        VatRateTable[1] = {24.0, 0.0};
        Settings().DefaultVatPercent = 24.0;
        Settings().SmallInvoiceLimit = 0;
        Settings().TransportInsurancePercent = 0;
        Settings().UseCentRounding = false;
        products = std::make_unique<TDB1ATuotteet>(db(), false);
        Ready(*products);
        documents = SalesDocuments{&database(), db(), products.get()};
    }
    ~SalesStoreTest() override {
        products.reset();
        FreeSession();
        VatRateTable = savedRates_;
    }

    void AddProduct(std::int32_t id, double stock, double reserved = 0, double average = 0) {
        COB1Tuotteet product;
        product.TuoteID = id;
        product.Tuoteindex = QStringLiteral("T%1").arg(id);
        product.Tuotenumero = product.Tuoteindex;
        product.Varastossa = stock;
        product.Varattu = reserved;
        product.Keskihinta = average;
        ASSERT_EQ(products->AppendObject(&product), 0);
    }

    // Every table a save writes, as stored now.
    std::vector<std::vector<QString>> Everything() {
        std::vector<std::vector<QString>> all;
        TDB1AMyyntila headers(db(), true);
        TDB1AMyynrivi rows(db(), true);
        TDB1AMyynkomm comments(db(), true);
        TDB1ATuotteet stock(db(), true);
        for (TVEK1AFRTable* table : std::initializer_list<TVEK1AFRTable*>{&headers, &rows, &comments, &stock})
            all.push_back(StoredRows(*table->VEKTable));
        for (const int state : {10, 20, 30, 40, 50, 70, 100, 200, 210})
            all.push_back(StoredRows(*OpenSalesStageTable(state, db())->VEKTable));
        TDB3Myyntirivilog log(&database(), true);
        TDB3Myyntirividef definitions(&database(), true);
        all.push_back(StoredRows(log.VEKTable));
        all.push_back(StoredRows(definitions.VEKTable));
        return all;
    }

    std::unique_ptr<TDB1ATuotteet> products;
    SalesDocuments documents;

private:
    std::array<VatRate, kVatRateEntries> savedRates_;
};

} // namespace orvel::test
