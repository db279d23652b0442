/*
 * Checks the purchase row and order list tables of the older store, and how a purchase order
 * collects its parties, handler and payment terms. Rows go in and out either as objects or as
 * fixed-size buffers, and the tests hold both against the stored fields, because the two forms do
 * not carry the same values. For the order, a map stands in for the suppliers, so LoadRefs can be
 * run with a supplier found, missing or with no supplier access at all.
 */
#include "core/date_helpers.h"
#include "data/products/product_tables.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_staff.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cstring>
#include <map>

namespace orvel {
namespace {

class OlderPurchaseTables : public test::OlderFamilyTest {
protected:
    // The caller gives the key and the rest is fixed. The percentage is 240 and not 24, because a
    // buffer carries the stored tenths.
    OstoriviRecord Buffer(std::int32_t list, std::int16_t row) {
        OstoriviRecord buffer;
        buffer.Ostolista = list;
        buffer.Ostorivi = row;
        buffer.Maara = 2;
        CopyTextToBuffer("Ruuvi", buffer.Tuotenimi, sizeof buffer.Tuotenimi);
        buffer.Sisalvpros = 240;
        return buffer;
    }
};

TEST_F(OlderPurchaseTables, VatPercentagesAreStoredInTenths) {
    TDB1AOstorivi table(db(), false);
    Ready(table);
    struct Case {
        double sisalv, hyvalv;
        int storedSis, storedHyv;
    };
    // One decimal survives: 14.06 is stored as 140 and reads back as 14.0, while 25.5 comes back
    // whole.
    const Case cases[] = {{24.0, 0.0, 240, 0}, {25.5, 25.5, 255, 255}, {14.06, 10.0, 140, 100}};
    std::int16_t rowNumber = 0;
    for (const Case& c : cases) {
        COB1Ostorivi row;
        row.Ostolista = 1;
        row.Ostorivi = ++rowNumber;
        row.Sisalvpros = c.sisalv;
        row.Hyvalvpros = c.hyvalv;
        ASSERT_EQ(table.AppendObject(&row), 0);
        ASSERT_TRUE(table.LocateKey({1, rowNumber}, 2));
        EXPECT_EQ(table.GetIntField("Sisalvpros"), c.storedSis);
        EXPECT_EQ(table.GetIntField("Hyvalvpros"), c.storedHyv);
        COB1Ostorivi back;
        ASSERT_EQ(table.ReadInto(&back), 0);
        EXPECT_DOUBLE_EQ(back.Sisalvpros, c.storedSis / 10.0);
        EXPECT_DOUBLE_EQ(back.Hyvalvpros, c.storedHyv / 10.0);
        OstoriviRecord raw;
        ASSERT_EQ(table.ReadToBuffer(raw, 0), 0);
        EXPECT_EQ(raw.Sisalvpros, c.storedSis) << "the buffer holds the stored tenths";
    }
}

TEST_F(OlderPurchaseTables, WriteFromBufferModes) {
    TDB1AOstorivi table(db(), false);
    Ready(table);

    // Write only, into a row the caller began: it stays in insert state.
    OstoriviRecord buffer = Buffer(1, 1);
    table.VEKTable->Append();
    ASSERT_EQ(table.WriteFromBuffer(buffer, WriteOnly), 0);
    EXPECT_EQ(table.VEKTable->State(), store::CursorState::Insert);
    EXPECT_EQ(table.VEKTable->FieldByName("Tuotenimi").AsString(), "Ruuvi");
    // The row was the caller's to finish. Cancelling it leaves the table empty, so the write had
    // posted nothing.
    table.VEKTable->Cancel();
    EXPECT_EQ(table.VEKTable->RecordCount(), 0);

    // Append with an empty delivery date.
    ASSERT_EQ(table.WriteFromBuffer(buffer, WriteAppend), 0);
    ASSERT_TRUE(table.LocateKey({1, 1}, 2));
    EXPECT_TRUE(table.VEKTable->FieldByName("Toimpaiva").IsNull());

    // A duplicate append leaves nothing behind.
    buffer.Maara = 99;
    // The key 1, 1 is taken. The write answers 1 and also takes back the insert it began, which is
    // why the cursor is in browse state afterwards.
    EXPECT_EQ(table.WriteFromBuffer(buffer, WriteAppend), 1);
    EXPECT_EQ(presenter.last().text, "Ostorivi on jo olemassa !!!");
    EXPECT_EQ(table.VEKTable->State(), store::CursorState::Browse);
    EXPECT_EQ(table.VEKTable->RecordCount(), 1);

    // Any other mode writes and posts the row in edit.
    ASSERT_TRUE(table.LocateKey({1, 1}, 2));
    OstoriviRecord edited;
    // A second argument of 1 puts the row in edit along with the read, where 0 only reads. The
    // post below relies on that state.
    ASSERT_EQ(table.ReadToBuffer(edited, 1), 0);
    EXPECT_EQ(table.VEKTable->State(), store::CursorState::Edit);
    edited.Maara = 5;
    edited.Toimpaiva = DateToDayNumber(QDate(2026, 3, 2));
    ASSERT_EQ(table.WriteFromBuffer(edited, WritePost), 0);
    ASSERT_TRUE(table.LocateKey({1, 1}, 2));
    EXPECT_DOUBLE_EQ(table.GetFloatField("Maara"), 5);
    EXPECT_EQ(table.VEKTable->FieldByName("Toimpaiva").AsDate(), edited.Toimpaiva);
}

TEST_F(OlderPurchaseTables, LongTextsAreCutToTheBuffer) {
    Settings().ProductNameLength = 40;
    TDB1AOstorivi table(db(), false);
    Ready(table);
    COB1Ostorivi row;
    row.Ostolista = 1;
    // The name fills the 40 characters allowed in the table, but the buffer takes 36 and a closing
    // zero. With "ä" the test also shows that a letter takes one byte there: 36 of them fill
    // places 0 to 35.
    row.Tuotenimi = QString(40, QChar(u'ä'));
    ASSERT_EQ(table.AppendObject(&row), 0);
    table.VEKTable->First();
    OstoriviRecord buffer;
    // Filled with x beforehand, so a missing closing zero cannot be hidden by memory that was zero
    // already.
    std::memset(buffer.Tuotenimi, 'x', sizeof buffer.Tuotenimi);
    ASSERT_EQ(table.ReadToBuffer(buffer, 0), 0);
    EXPECT_EQ(buffer.Tuotenimi[36], '\0');
    EXPECT_EQ(TextFromBuffer(buffer.Tuotenimi, sizeof buffer.Tuotenimi), QString(36, QChar(u'ä')));
}

TEST_F(OlderPurchaseTables, RelatedTablesShareTheLayoutAndCaption) {
    TDB1ATilatriv arrivals(db(), false);
    TDB1ASapeihin unpriced(db(), false);
    // VEKTable knows the stored table's name, while TableName and Caption stay those of the shared
    // layout. A duplicate in Tilatriv is therefore reported as an Ostorivi.
    EXPECT_EQ(arrivals.VEKTable->TableName(), "Tilatriv");
    EXPECT_EQ(arrivals.TableName, "Ostorivi");
    EXPECT_EQ(arrivals.Caption, "Ostorivi");
    EXPECT_EQ(unpriced.VEKTable->TableName(), "Sapeihin");
    Ready(arrivals);
    const OstoriviRecord buffer = Buffer(3, 1);
    ASSERT_EQ(arrivals.WriteFromBuffer(buffer, WriteAppend), 0);
    EXPECT_EQ(arrivals.WriteFromBuffer(buffer, WriteAppend), 1);
    EXPECT_EQ(presenter.last().text, "Ostorivi on jo olemassa !!!");

    // A work table of the layout in the work alias.
    TDB1AOstorivi work(db(), false);
    work.VEKTable->DatabaseName = Settings().WorkAlias;
    // Alias and name are changed before Ready, so the rows go into the work table. The buffer that
    // Tilatriv refused a moment ago is accepted here.
    work.SetTableName("TMPOSTORIVI");
    Ready(work);
    ASSERT_EQ(work.WriteFromBuffer(buffer, WriteAppend), 0);
    EXPECT_EQ(work.VEKTable->RecordCount(), 1);
}

TEST_F(OlderPurchaseTables, GridViewsNameTheirFieldsAndFormats) {
    // The settings are given before the view is made, and its fields follow them: three price
    // decimals make Hinta "0.000", while Maara keeps two.
    Settings().PurchasePriceDecimals = 3;
    Settings().ProductNumberLength = 28;
    TDV1AOstorivi rows(db(), false);
    ASSERT_EQ(rows.ViewFields.size(), 21);
    const OlderViewField* luku = FindViewField(rows.ViewFields, "VEKTableLuku1");
    ASSERT_TRUE(luku);
    EXPECT_EQ(luku->FieldName, "Luku 1");
    EXPECT_EQ(FindViewField(rows.ViewFields, "VEKTableTuotenumero")->Size, 28);
    EXPECT_EQ(FindViewField(rows.ViewFields, "VEKTableMaara")->DisplayFormat, "0.00");
    EXPECT_EQ(FindViewField(rows.ViewFields, "VEKTableHinta")->DisplayFormat, "0.000");

    TDV1AVartilli list(db(), false);
    EXPECT_EQ(FindViewField(list.ViewFields, "VEKTablePaiva")->DisplayFormat, "dd/mm/yyyy");
    EXPECT_EQ(FindViewField(list.ViewFields, "VEKTableMaara")->DisplayFormat, "0.00");
}

TEST_F(OlderPurchaseTables, OrderListKeysAreUnique) {
    TDB1AVartilli table(db(), false);
    Ready(table);
    COB1Vartilli row;
    row.Ryhma = "RAUT";
    row.Tuotenumero = "R-10";
    ASSERT_EQ(table.AppendObject(&row), 0);
    row.Maara = 4;
    // Only Maara differs from the stored row, and it is no part of the key.
    EXPECT_EQ(table.AppendObject(&row), 1);
    EXPECT_EQ(presenter.last().text, "Tilausrivi on jo olemassa !!!");
    EXPECT_EQ(table.VEKTable->RecordCount(), 1);
}

// Suppliers of the party layer, stood in for by a map of ids to names.
class OrderReferences : public OlderPurchaseTables {
protected:
    class Supplier : public DA3OrvelDbObj {
    public:
        void Clear() override {
            DA3OrvelDbObj::Clear();
            Name.clear();
        }
        // The base fields are taken from the source whatever its class. Name is copied only from
        // another Supplier; for other classes the cast gives null and Name stays.
        void Assign(const DA3OrvelObj* source) override {
            AssignBase(source);
            if (const auto* other = dynamic_cast<const Supplier*>(source))
                Name = other->Name;
        }
        QString Name;
    };

    OrderReferences() {
        // The first function makes an empty party, the second finds one by id and answers null
        // when there is none. The finder looks in the map at each call, so a test can erase a
        // supplier between two loads.
        SetSupplierAccess({[] { return std::make_unique<Supplier>(); },
                           [this](std::int32_t id) -> std::unique_ptr<DA3OrvelDbObj> {
                               if (!suppliers.count(id))
                                   return nullptr;
                               auto found = std::make_unique<Supplier>();
                               found->RecordId = id;
                               found->Name = suppliers[id];
                               return found;
                           }});
        DO3Henkkunta person;
        person.TUNNUS = "MV";
        person.SUKUNIMI = "Virtanen";
        Add<TDB3Henkkunta>(person);
        DO3Maksehto terms;
        terms.MAKSEHTOTUNNUS = "14";
        terms.MAKSEHTOTEXT = "14 pv netto";
        Add<TDB3Maksehto>(terms);
    }
    // The supplier access outlives the fixture and its finder holds a pointer to it, so it is
    // taken away before the fixture goes.
    ~OrderReferences() override { SetSupplierAccess({}); }

    template <typename Table, typename Row> void Add(Row& row) {
        Table table(&database(), true);
        row.RecordId = database().NewRecordId();
        ASSERT_EQ(table.AppendObject(&row), 0);
    }

    // The cast is unchecked and holds because the parties here come from the functions set above.
    // The party must exist, so this cannot be used on an order made without supplier access.
    static QString NameOf(const std::unique_ptr<DA3OrvelDbObj>& party) {
        return static_cast<const Supplier*>(party.get())->Name;
    }

    std::map<std::int32_t, QString> suppliers{{1, "Toimittaja Oy"}, {2, "Huolinta Oy"}, {3, "Rahti Oy"}};
};

TEST_F(OrderReferences, LoadRefsFillsPartiesHandlerAndTerms) {
    COV1Ostotila order;
    order.Kasittelija = "mv";
    order.Maksuehto = "14";
    order.HuolitsijaID = 2;
    order.KuljliikeID = 3;
    COB1Ostokeyt key;
    key.ToimitusID = 1;   // the supplier
    key.ToimittajaID = 2; // the recipient
    // Supplier and recipient come from the key row, the other references from the order itself.
    // The handler typed as "mv" is found under "MV".
    EXPECT_EQ(order.LoadRefs(db(), key), 0);
    EXPECT_EQ(NameOf(order.SupplierParty), "Toimittaja Oy");
    EXPECT_EQ(NameOf(order.DeliveryParty), "Huolinta Oy");
    EXPECT_EQ(NameOf(order.ForwarderParty), "Huolinta Oy");
    EXPECT_EQ(NameOf(order.CarrierParty), "Rahti Oy");
    EXPECT_EQ(order.Handler->SUKUNIMI, "Virtanen");
    EXPECT_EQ(order.PaymentTerms->MAKSEHTOTEXT, "14 pv netto");
    EXPECT_EQ(presenter.count(), 0);

    // Clear and Assign leave the objects; ClearAll clears them too.
    order.Clear();
    EXPECT_EQ(NameOf(order.SupplierParty), "Toimittaja Oy");
    order.ClearAll();
    EXPECT_EQ(NameOf(order.SupplierParty), "");
    EXPECT_EQ(order.Handler->SUKUNIMI, "");
    // The currency is not emptied with the rest but is EUR again.
    EXPECT_EQ(order.Valuutta, "EUR");
}

TEST_F(OrderReferences, AMissingSupplierShowsError54AndTheRestStillLoads) {
    COV1Ostotila order;
    order.Kasittelija = "MV";
    order.Maksuehto = "14";
    order.HuolitsijaID = 99; // missing forwarder: cleared, no message
    COB1Ostokeyt key;
    key.ToimitusID = 1;
    key.ToimittajaID = 1;
    // This load fills both parties from supplier 1, so the next one has something to clear and
    // something to keep.
    ASSERT_EQ(order.LoadRefs(db(), key), 0);

    suppliers.erase(1);
    key.ToimittajaID = 0; // an id of 0 leaves the object as it was
    // The supplier is looked up again, not found, cleared and reported, yet the answer is 0. The
    // recipient is not looked up at all and keeps the name of a supplier no longer in the map.
    EXPECT_EQ(order.LoadRefs(db(), key), 0);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().caption, "Virhe");
    EXPECT_EQ(presenter.last().text, "Toimittajaa ei löydy ?\n");
    EXPECT_EQ(NameOf(order.SupplierParty), "");
    EXPECT_EQ(NameOf(order.DeliveryParty), "Toimittaja Oy");
    EXPECT_EQ(NameOf(order.ForwarderParty), "");
    EXPECT_EQ(order.Handler->SUKUNIMI, "Virtanen");
    EXPECT_EQ(order.PaymentTerms->MAKSEHTOTEXT, "14 pv netto");
}

TEST_F(OrderReferences, MissingPaymentTermsAreShownAndNoSupplierAccessFails) {
    COV1Ostotila order;
    order.Maksuehto = "99";
    COB1Ostokeyt key;
    // The party ids are left unset and give no message. Unknown terms are reported but do not fail
    // the load.
    EXPECT_EQ(order.LoadRefs(db(), key), 0);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, "Maksuehtoa 99ei löydy");

    SetSupplierAccess({});
    // An order gets its party objects when it is made, so one made after the access is gone has
    // none. Having a supplier to look up and no means to do it answers 1, where a missing supplier
    // answers 0.
    COV1Ostotila without;
    EXPECT_FALSE(without.SupplierParty);
    key.ToimitusID = 1;
    EXPECT_EQ(without.LoadRefs(db(), key), 1);
}

} // namespace
} // namespace orvel
