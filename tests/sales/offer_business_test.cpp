/*
 * Runs the offer business object against a data set created in a temporary directory for each
 * test. An offer is filled in memory, given its number and state by PrepareSave and stored by
 * Save, then usually read through a second business object, so that the assertions see what
 * reached the tables and not what the first object still holds. Row counts taken straight from the
 * tables show whether a save stored a row twice or left one behind after failing. Settings and
 * session are reached through global functions, so the fixture must point them at the new
 * directory before a test touches any table.
 */
#include "core/settings_values.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_registries.h"
#include "data/registers/standard_number_series.h"
#include "data/sales/offer_tables.h"
#include "data/session.h"
#include "sales/offers/offer_business.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace orvel::test {
namespace {

// Gives each test its own data set and the helpers for filling, saving and reading offers. The
// helpers use EXPECT, so a failure in them is reported but the calling test runs on.
class OfferBusiness : public ::testing::Test {
protected:
    // The old session and the registries go first, so that nothing kept from an earlier test is
    // used with the new directories. The settings must be in place before CreateDataSet and
    // GetSession. A failed ASSERT here makes the framework skip the test body.
    void SetUp() override {
        UseTestEngine();
        FreeSession();
        ResetRegisterRegistries();
        Settings().SalesDirectory = dir_.path() + QStringLiteral("/myynti");
        Settings().WorkDirectory = dir_.path() + QStringLiteral("/raportti");
        ASSERT_TRUE(QDir().mkpath(Settings().SalesDirectory));
        CreateDataSet(Settings().SalesDirectory);
        // Offers take their numbers from a series, and an offer without a number cannot be stored.
        ASSERT_EQ(PrepareNumberSeries(GetSession()->GetDatabase()), 0);
    }
    // Runs before the members are destroyed, so the session is released while the temporary
    // directory still exists.
    void TearDown() override {
        ResetRegisterRegistries();
        FreeSession();
    }

    static void AddProduct(DO3Tarjous& offer, const QString& number, double price) {
        auto row = std::make_unique<DO3Myyntirivi>();
        row->TUOTETUNNUS = number;
        row->HINTA = price;
        row->MAARA = 1;
        // The offer owns the row from here on; the pointer is empty after the move.
        offer.Rows.Add(std::move(row));
    }
    static void AddComment(DO3Tarjous& offer, const QString& text) {
        auto row = std::make_unique<DO3Myyntirivi>();
        // This flag tells the two kinds of row apart when they are read back: a comment carries
        // TEKSTI, a product TUOTETUNNUS.
        row->IsComment = true;
        row->TEKSTI = text;
        offer.Rows.Add(std::move(row));
    }
    // A new open offer with a prospect's name saved through the business object.
    static std::int32_t SaveNew(CBUS3Tarjous& business, std::int32_t state = kOfferOpen) {
        DO3Tarjous& offer = *business.Offer();
        // Only an empty name gets the default, so a test that needs a certain name sets it before
        // calling.
        if (offer.NameVersion->NIMI.isEmpty())
            offer.NameVersion->NIMI = QStringLiteral("Mahdollinen Oy");
        // Must come before Save: it puts the state and the number into the offer, without which
        // the header is refused.
        EXPECT_EQ(business.PrepareSave(0, state), 0);
        // The argument is 1 for an offer not stored before; a stored offer that was read back is
        // saved with 0.
        EXPECT_EQ(business.Save(1), 0);
        return offer.RecordId;
    }
    // A business object with the stored offer read (and locked).
    static std::unique_ptr<CBUS3Tarjous> ReadBack(std::int32_t id) {
        auto business = std::make_unique<CBUS3Tarjous>();
        // Read loads the record its DAO's table stands on, so the table has to be moved to the id
        // first.
        EXPECT_TRUE(business->OfferDao()->GetTable()->GotoId(id));
        EXPECT_EQ(business->Read(), 0);
        return business;
    }
    // Takes an rvalue so that a call can pass a table opened on the spot. The count walks the
    // whole table and is not limited to one offer.
    static int CountRows(TVEK3Table&& table) {
        int count = 0;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
            ++count;
        return count;
    }

    // Must stay declared before start_, whose initialiser calls dir_.path(); members are built in
    // this order and destroyed in reverse.
    TempDataDir dir_;
    StartDirectoryGuard start_{dir_.path()};
    ScriptedPresenter presenter_;
};

// Comments stand first, between and last, so an order that put one kind of row before the other
// would show at once.
TEST_F(OfferBusiness, AlternatingCommentAndProductRowsComeBackInTheirOrder) {
    CBUS3Tarjous business;
    DO3Tarjous& offer = *business.Offer();
    AddComment(offer, QStringLiteral("Alku"));
    AddProduct(offer, QStringLiteral("P1"), 10);
    AddComment(offer, QStringLiteral("Väli"));
    AddProduct(offer, QStringLiteral("P2"), 20);
    AddComment(offer, QStringLiteral("Loppu"));
    const std::int32_t id = SaveNew(business);
    ASSERT_NE(id, 0);

    auto read = ReadBack(id);
    const DO3Tarjous& back = *read->Offer();
    ASSERT_EQ(back.GetRowCount(), 5);
    const QStringList expected = {"Alku", "P1", "Väli", "P2", "Loppu"};
    for (int i = 0; i < 5; ++i) {
        const DO3Tilausrivi* row = back.GetRow(i);
        EXPECT_EQ(row->IsComment ? row->TEKSTI : row->TUOTETUNNUS, expected[i]) << i;
        EXPECT_EQ(row->IsComment, i % 2 == 0) << i;
        // RIVI counts from 0 over both kinds together: the product P2 has 3, not 1.
        EXPECT_EQ(row->RIVI, i) << i;
    }
}

TEST_F(OfferBusiness, AProspectIsSavedWithItsNameRowAndItsContact) {
    CBUS3Tarjous business;
    DO3Tarjous& offer = *business.Offer();
    offer.NameVersion->NIMI = QStringLiteral("Uusi Asiakas Oy");
    offer.NameVersion->Address->LAHIOSOITE = QStringLiteral("Katu 1");
    DO3Sidoshenk* contact = DO3Sidoshenk::EnsureRef(offer.Contact);
    contact->PUHELIN = QStringLiteral("040 123");
    contact->VERSIO = 1; // the editor stored changed contact fields
    const std::int32_t id = SaveNew(business);

    EXPECT_EQ(CountRows(TDB3Sidosnimi(nullptr, true)), 1);
    EXPECT_EQ(CountRows(TDB3Sidoshenk(nullptr, true)), 1);
    auto read = ReadBack(id);
    const DO3Tarjous& back = *read->Offer();
    // Fatal, because the contact is compared with this id below, and two zeros would match without
    // any link being stored.
    ASSERT_NE(back.NameVersion->SIDOSNIMIID, 0);
    EXPECT_EQ(back.NameVersion->NIMI, "Uusi Asiakas Oy");
    // A prospect shows like a customer without a number.
    ASSERT_NE(back.Customer, nullptr);
    EXPECT_EQ(back.Customer->RecordId, 0);
    EXPECT_EQ(back.Customer->NIMI, "Uusi Asiakas Oy");
    EXPECT_EQ(back.Customer->Address->LAHIOSOITE, "Katu 1");
    ASSERT_NE(back.Contact, nullptr);
    EXPECT_EQ(back.Contact->SIDOSID, back.NameVersion->SIDOSNIMIID);
    // An empty contact name takes the prospect's.
    EXPECT_EQ(back.Contact->NIMI, "Uusi Asiakas Oy");
    EXPECT_EQ(back.Contact->PUHELIN, "040 123");

    // Saving again updates both rows in place.
    read->Offer()->NameVersion->NIMI = QStringLiteral("Uusi Asiakas Ab");
    // Saves through the object that read the offer. A name count still at 1 afterwards shows that
    // the row was updated and not added again.
    ASSERT_EQ(read->Save(0), 0);
    EXPECT_EQ(CountRows(TDB3Sidosnimi(nullptr, true)), 1);
    EXPECT_EQ(ReadBack(id)->Offer()->NameVersion->NIMI, "Uusi Asiakas Ab");
}

// The locked offer is the last of three. A change made offer by offer, without undoing, would
// already have altered the first two when it met the lock.
TEST_F(OfferBusiness, AStateChangeRefusedForALockedOfferChangesNone) {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 3; ++i) {
        CBUS3Tarjous business;
        ids.push_back(SaveNew(business));
    }
    TDB3Tarjous other(nullptr, true);
    ASSERT_TRUE(other.GotoId(ids[2]));
    // Editing the row through a second table object holds the lock that SetStateOfSelected runs
    // into.
    other.VEKTable.Edit();

    CBUS3Tarjous business;
    presenter_.clear();
    EXPECT_EQ(business.SetStateOfSelected(kOfferDeleted, ids), 1);
    // The lock has to go before the loop, since ReadBack locks each offer itself.
    other.VEKTable.Cancel();
    for (const std::int32_t id : ids)
        EXPECT_EQ(ReadBack(id)->Offer()->TILA, kOfferOpen) << id;

    EXPECT_EQ(business.SetStateOfSelected(kOfferProcessed, ids), 0);
    for (const std::int32_t id : ids)
        EXPECT_EQ(ReadBack(id)->Offer()->TILA, kOfferProcessed) << id;
}

TEST_F(OfferBusiness, ANewOfferFromATemplateKeepsItsTextsAndLeavesTheTemplatesAlone) {
    std::int32_t templateId = 0;
    {
        CBUS3Tarjous business;
        DO3Tarjous& offer = *business.Offer();
        offer.GetOpeningText()->MUISTIO = QStringLiteral("Kiitos tiedustelustanne.");
        offer.GetClosingText()->MUISTIO = QStringLiteral("Voimassa 30 päivää.");
        AddProduct(offer, QStringLiteral("P1"), 10);
        templateId = SaveNew(business, kOfferTemplate);
        // A template is numbered like an open offer.
        EXPECT_NE(templateId, 0);
        EXPECT_FALSE(offer.TARJOUSNO.isEmpty());
    }
    auto business = ReadBack(templateId);
    const QString templateNumber = business->Offer()->TARJOUSNO;
    // Gives up the lock that Read took on the template, leaving the stored template unchanged.
    business->OfferDao()->GetTable()->VEKTable.Cancel();
    // The loaded texts and rows stay in the object, but the next save makes a new offer with its
    // own id and number.
    business->ClearForNew();
    // Only the opening text is replaced, so the copy must show one new text and one carried over
    // from the template.
    business->Offer()->GetOpeningText()->MUISTIO = QStringLiteral("Uusi alku.");
    const std::int32_t newId = SaveNew(*business);
    ASSERT_NE(newId, templateId);
    EXPECT_NE(business->Offer()->TARJOUSNO, templateNumber);

    auto copy = ReadBack(newId);
    EXPECT_EQ(copy->Offer()->GetOpeningText()->MUISTIO, "Uusi alku.");
    EXPECT_EQ(copy->Offer()->GetClosingText()->MUISTIO, "Voimassa 30 päivää.");
    EXPECT_EQ(copy->Offer()->GetRowCount(), 1);
    auto original = ReadBack(templateId);
    EXPECT_EQ(original->Offer()->GetOpeningText()->MUISTIO, "Kiitos tiedustelustanne.");
    EXPECT_EQ(original->Offer()->TILA, kOfferTemplate);
    // An empty memo never stored makes no row: two texts for each offer.
    EXPECT_EQ(CountRows(TDB3Tarjoustext(nullptr, true)), 4);
}

// Save needs a transaction of its own and returns 1 while another is open on the same database.
TEST_F(OfferBusiness, ASaveInsideAnOpenTransactionFailsAndKeepsTheOfferAsItWas) {
    CBUS3Tarjous business;
    DO3Tarjous& offer = *business.Offer();
    offer.NameVersion->NIMI = QStringLiteral("Odottava Oy");
    ASSERT_EQ(business.PrepareSave(0, kOfferOpen), 0);
    const std::int32_t id = offer.RecordId;
    {
        TransactionGuard open(GetSession()->GetDatabase());
        ASSERT_TRUE(open.Begun());
        EXPECT_EQ(business.Save(1), 1);
        open.End(1);
    }
    EXPECT_EQ(offer.RecordId, id);
    // The name's id is still 0, so the object does not claim a row that was never stored.
    EXPECT_EQ(offer.NameVersion->SIDOSNIMIID, 0);
    EXPECT_EQ(CountRows(TDB3Tarjous(nullptr, true)), 0);
    // The same object saves without a second PrepareSave, because the failed attempt left its
    // number and state in place.
    EXPECT_EQ(business.Save(1), 0);
    EXPECT_EQ(CountRows(TDB3Sidosnimi(nullptr, true)), 1);
}

TEST_F(OfferBusiness, AFailedSaveStoresNothingOfTheOfferAndKeepsItForTheNextSave) {
    // Without a number (its series gave none) the header cannot be stored:
    // the prospect's name row written before it is rolled back too.
    CBUS3Tarjous business;
    DO3Tarjous& offer = *business.Offer();
    offer.NameVersion->NIMI = QStringLiteral("Numeroton Oy");
    // Set by hand because PrepareSave, which would also fetch a number, is left out on purpose.
    offer.TILA = kOfferOpen;
    ASSERT_TRUE(offer.TARJOUSNO.isEmpty());
    EXPECT_EQ(business.Save(1), 1);
    EXPECT_EQ(offer.RecordId, 0);
    // An id left over here would point at a row that the rollback removed.
    EXPECT_EQ(offer.NameVersion->SIDOSNIMIID, 0);
    EXPECT_EQ(CountRows(TDB3Sidosnimi(nullptr, true)), 0);
    EXPECT_EQ(CountRows(TDB3Tarjous(nullptr, true)), 0);

    // The number fetched later, the same object saves whole.
    business.TakeOfferNumber();
    ASSERT_FALSE(offer.TARJOUSNO.isEmpty());
    ASSERT_EQ(business.Save(1), 0);
    EXPECT_EQ(CountRows(TDB3Sidosnimi(nullptr, true)), 1);
    EXPECT_EQ(ReadBack(offer.RecordId)->Offer()->NameVersion->NIMI, "Numeroton Oy");
}

} // namespace
} // namespace orvel::test
