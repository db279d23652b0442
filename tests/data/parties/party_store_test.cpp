/*
 * Runs the saving, reading and finding of parties against a real database in a temporary
 * directory. A business object owns a table and one data object: the test fills that object and
 * calls Save(1) to insert, or moves the table to a row, calls Read, which also locks the row, and
 * then Save(0) to update. Results are checked both through fresh business objects and by plain SQL
 * on the tables. The session, its database and the register registries are shared state, reset
 * around each test, and a scripted presenter collects the messages that would otherwise be shown
 * to the user. The last two tests use a second process to hold a lock.
 */
#include "data/frames/transaction_guard.h"
#include "data/parties/party_business.h"
#include "data/parties/party_minor_business.h"
#include "data/parties/party_minor_daos.h"
#include "data/registers/register_registries.h"
#include "data/registers/register_tables_layout.h"
#include "data/registers/standard_number_series.h"
#include "data/session.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/second_copy.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/temp_session.h"

#include <gtest/gtest.h>

#include <optional>

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace orvel {
namespace {

// Tests compare this text exactly. When the holder of the lock is known by name, a further line
// with the user follows it, as the two-copy test expects.
const QString kLockMessage = QStringLiteral("Tiedot toisen käyttäjän käytössä !!!\nYritä kohta uudelleen.");

// The session's database in a temporary sales directory, on the test engine.
class PartyStore : public ::testing::Test {
protected:
    // The engine must be chosen before the session is made, because the session opens its database
    // on it. The registries are reset so that nothing registered by an earlier test is carried
    // over.
    void SetUp() override {
        test::UseTestEngine();
        session_.emplace();
        ResetRegisterRegistries();
        database_ = GetSession()->GetDatabase();
    }
    void TearDown() override {
        ResetRegisterRegistries();
        FreeSession();
    }

    // Table and condition become part of the SQL text itself; the default condition counts every
    // row.
    int Count(const QString& table, const QString& where = "1=1") {
        return database_->Connection()
            .Query("SELECT COUNT(*) FROM " + table + " WHERE " + where)
            .rows.at(0)
            .at(0)
            .ToInt();
    }
    // Returns the first column of the first row, so the query must yield at least one row. MAX,
    // MIN and COUNT without grouping always do.
    store::Value Value(const QString& sql, const store::Params& params = {}) {
        return database_->Connection().Query(sql, params).rows.at(0).at(0);
    }

    // A new layout of the kind in LOMAKE; its id.
    std::int32_t AddLayout(std::int16_t kind, std::int16_t number) {
        TDB3Lomake table(nullptr, true);
        DO3Lomake layout(kind);
        // The object is appended straight through the table, without a business object, so the id
        // is reserved here by hand.
        layout.RecordId = database_->NewRecordId();
        layout.LOMAKENO = number;
        layout.LOMAKENIMI = QStringLiteral("Lomake %1").arg(number);
        // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_EQ(table.AppendObject(&layout), 0);
        return layout.RecordId;
    }

    // Fills a new customer with names, two addresses and the given layouts.
    static void FillCustomer(DO3Asiakas& c, std::int32_t number, const QString& name) {
        c.AAKKOSID = name.toUpper();
        c.ASIAKASNO = number;
        c.SetNamesAndAddress(name, "Osasto", "", "Katu 1", "00100 HELSINKI", "Suomi", "FI");
        DO3Sidososoite::EnsureRef(c.PostalAddress)->SetAddress("PL 12", "00101 HELSINKI", "Suomi", "");
        DO3Sidososoite::EnsureRef(c.DeliveryAddress)->SetAddress("Varasto 5", "01510 VANTAA", "", "");
        c.PUHELIN = "09 123";
        // The third decimal is there to show rounding: the value is stored in hundredths as 746
        // and read back as 7.46.
        c.LASKUAL1PROS = 7.456;
        c.Flags.EInvoice = true;
    }

    // Saves a new customer through a business object of its own; its id or 0.
    std::int32_t SaveNewCustomer(std::int32_t number, const QString& name, std::int32_t invoiceLayout = 0) {
        CBUS3Asiakas business;
        DO3Asiakas* c = business.Customer();
        FillCustomer(*c, number, name);
        if (invoiceLayout != 0) {
            // LayoutOfKind gives the slot itself, not the layout, so EnsureRef can create the
            // object inside the customer.
            DO3Lomake::EnsureRef(*c->LayoutOfKind(2), 2)->RecordId = invoiceLayout;
        }
        // The id is read while the business object still exists, since that object owns the
        // customer.
        return business.Save(1) == 0 ? c->RecordId : 0;
    }

    // A business object over its own table, read (and locked) on the party.
    static std::unique_ptr<CBUS3Asiakas> ReadCustomer(std::int32_t id) {
        auto business = std::make_unique<CBUS3Asiakas>();
        // Read works on the table's current row, so GotoId must come first. A missing row and a
        // row locked by someone else both end in null. The lock stays with the returned object
        // until a successful save.
        if (!business->GetDao()->GetTable()->GotoId(id) || business->Read() != 0) {
            return nullptr;
        }
        return business;
    }

    // Made in SetUp, after the test's engine is chosen.
    std::optional<test::TempSession> session_;
    // Holds the messages shown so far: a count of 0 proves that an operation was silent, and
    // last() gives the newest text.
    test::ScriptedPresenter presenter_;
    // Borrowed from the session and set in SetUp; it must not be deleted here.
    TVEK3Database* database_ = nullptr;
};

// Saves a customer with everything it can refer to here, then reads it through a separate business
// object, so the values compared come from the database and not from the object that was filled.
TEST_F(PartyStore, CustomerWithAddressesLayoutsAndReferencesComesBackWhole) {
    const std::int32_t invoice = AddLayout(2, 10);
    const std::int32_t offer = AddLayout(6, 11);
    CBUS3Sidoslaji groups(std::make_unique<TDB3Sidoslaji>(nullptr, true));
    auto* group = static_cast<DO3Sidoslaji*>(groups.GetDao()->GetDataObject());
    group->SIDOSLAJITUNNUS = 5;
    group->SIDOSTYYPPI = PartyType::Customer;
    // The group is saved before the customer refers to it, so that its row exists when the
    // customer is read back.
    ASSERT_EQ(groups.Save(1), 0);
    const std::int32_t billing = SaveNewCustomer(900, "Laskutettava");
    ASSERT_NE(billing, 0);

    CBUS3Asiakas business;
    DO3Asiakas* c = business.Customer();
    FillCustomer(*c, 1001, "Oy Asiakas Ab");
    DO3Lomake::EnsureRef(*c->LayoutOfKind(2), 2)->RecordId = invoice;
    DO3Lomake::EnsureRef(*c->LayoutOfKind(6), 6)->RecordId = offer;
    DO3Sidoslaji::AssignRef(c->Group, group);
    DO3Sidosdet::SetRefId(c->InvoicingParty, billing);
    ASSERT_EQ(business.Save(1), 0);
    const std::int32_t id = c->RecordId;
    // Two customers with a mailing and a delivery address each make 4 rows. The party's own
    // address is not among them; its postcode is read from ASIAKAS below.
    EXPECT_EQ(Count("SIDOSOSOITE"), 4);
    EXPECT_EQ(Count("SIDOSLOMAKE", "SIDOSID = " + QString::number(id)), 2);
    EXPECT_EQ(Value("SELECT SIDOSLAJITUNNUS FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToInt(), 5);
    EXPECT_EQ(Value("SELECT LASKUAL1PROS FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToInt(), 746);
    EXPECT_EQ(Value("SELECT POSTINO FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToInt(), 100);

    auto read = ReadCustomer(id);
    ASSERT_NE(read, nullptr);
    DO3Asiakas* r = read->Customer();
    EXPECT_EQ(r->NIMI, "Oy Asiakas Ab");
    EXPECT_EQ(r->AAKKOSID, "OY ASIAKAS AB");
    EXPECT_EQ(r->ASIAKASNO, 1001);
    EXPECT_EQ(r->Address->POSTITOIMI, "HELSINKI");
    EXPECT_EQ(r->Address->MAAKOODI, "FI");
    EXPECT_DOUBLE_EQ(r->LASKUAL1PROS, 7.46);
    EXPECT_TRUE(r->Flags.EInvoice);
    // FillCustomer does not set this flag. It comes from the defaults of a new customer and must
    // survive the round trip beside EInvoice.
    EXPECT_TRUE(r->Flags.SmallInvoiceSurcharge);
    ASSERT_NE(r->PostalAddress, nullptr);
    EXPECT_EQ(r->PostalAddress->LAHIOSOITE, "PL 12");
    EXPECT_EQ(r->PostalAddress->POSTINO, 101);
    EXPECT_EQ(r->DeliveryAddress->POSTITOIMI, "VANTAA");
    EXPECT_EQ(r->Layouts[1]->RecordId, invoice);
    // Just the layout's id was set on the saved customer, so its name shows that Read fetched the
    // layout row. The same goes for the invoicing party's name below.
    EXPECT_EQ(r->Layouts[1]->LOMAKENIMI, "Lomake 10");
    EXPECT_EQ(r->LayoutOfKind(6)->get()->RecordId, offer);
    EXPECT_EQ(r->LayoutOfKind(1)->get(), nullptr);
    EXPECT_EQ(r->Group->SIDOSLAJITUNNUS, 5);
    EXPECT_EQ(r->InvoicingParty->NIMI, "Laskutettava");
    EXPECT_EQ(presenter_.count(), 0);

    // Clearing the invoice layout removes its row at the next save.
    read->Customer()->Layouts[1]->RecordId = 0;
    ASSERT_EQ(read->Save(0), 0);
    EXPECT_EQ(Count("SIDOSLOMAKE", "SIDOSID = " + QString::number(id)), 1);
}

// Ids of parties (SIDOSDET, ASIAKAS keyed by SIDOSID) and users (HENKKUNTAID)
// come from the record-id counter too: a rebuilt counter starts above them.
TEST_F(PartyStore, LostCountersStartAboveEveryPartySaved) {
    ASSERT_NE(SaveNewCustomer(1, "Osoitteellinen"), 0);
    CBUS3Asiakas business;
    DO3Asiakas* last = business.Customer();
    FillCustomer(*last, 2, "Osoitteeton");
    // Without extra addresses the last id handed out belongs to a party and not to an address row.
    // A counter rebuilt from the address ids alone would then give that id out again.
    last->PostalAddress.reset();
    last->DeliveryAddress.reset();
    ASSERT_EQ(business.Save(1), 0);
    const std::int32_t highest = last->RecordId;
    // Confirms the setup: if the first customer took ids n to n + 2, the largest address id is n +
    // 2 and the last party has n + 3.
    ASSERT_EQ(Value("SELECT MAX(SIDOSOSOITEID) FROM SIDOSOSOITE").ToInt() + 1, highest);

    // Dropping the counter table and connecting again forces the counters to be rebuilt from the
    // ids found in the tables.
    database_->Connection().DropTable("SETUPSEQ");
    database_->Disconnect();
    database_->Connect();
    const std::int32_t next = SaveNewCustomer(3, "Uusi");
    EXPECT_GT(next, highest);
    EXPECT_EQ(presenter_.count(), 0) << presenter_.last().text.toStdString();
    EXPECT_EQ(Count("ASIAKAS"), 3);
}

// The file's change counter (SQLite's header, bytes 24-27) goes up once per
// committed write transaction.
std::uint32_t CommitsOf(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(24))
        return 0;
    const QByteArray bytes = f.read(4);
    // SQLite stores the counter as a big-endian number, whatever the machine's own byte order. A
    // file that cannot be read gives 0.
    return bytes.size() == 4 ? qFromBigEndian<std::uint32_t>(bytes.constData()) : 0;
}

// All ids of a new customer with two addresses come from one reservation, and
// that reservation serves many saves: a save commits once, and twice when it
// must reserve another block.
TEST_F(PartyStore, NewCustomerSavesCommitOnceWhileTheirIdBlockLasts) {
    // With a test server there is no local SQLite file whose header could be read.
    if (!test::TestServer().isEmpty())
        GTEST_SKIP() << "counts the commits of the embedded engine's file";
    // This save comes before the first count, so the commits that create the tables stay out of
    // it.
    ASSERT_NE(SaveNewCustomer(1, "Ensimmäinen"), 0); // tables made
    const QString file = database_->Connection().FileOf(QStringLiteral("main"));
    // As an example, a block of 99 ids would give 99 / 3 + 4 = 37 saves using 111 ids, which is
    // sure to cross into another block.
    constexpr int kSaves = TVEK3Database::kRecordIdBlock / 3 + 4; // 3 ids each: more than one block
    const std::uint32_t first = CommitsOf(file);
    for (int i = 0; i < kSaves; ++i) {
        const std::uint32_t before = CommitsOf(file);
        const std::int32_t id = SaveNewCustomer(2 + i, "Asiakas " + QString::number(i));
        ASSERT_NE(id, 0);
        EXPECT_LE(CommitsOf(file) - before, 2u) << i;
        // The party takes the first id and its addresses the ones right after it, so the smallest
        // address id above the party's is id + 1, also where a new block begins.
        EXPECT_EQ(Value("SELECT MIN(SIDOSOSOITEID) FROM SIDOSOSOITE WHERE SIDOSOSOITEID > ?", {id}).ToInt(), id + 1);
    }
    // The division rounds down, so one is added for the block begun last. With the 99 ids of the
    // example, 111 / 99 + 1 = 2 reservations and at most 37 + 2 = 39 commits.
    constexpr std::uint32_t kReservations = kSaves * 3 / TVEK3Database::kRecordIdBlock + 1;
    EXPECT_LE(CommitsOf(file) - first, kSaves + kReservations);
}

TEST_F(PartyStore, BlankMailingAddressIsNotStored) {
    CBUS3Asiakas business;
    DO3Asiakas* c = business.Customer();
    FillCustomer(*c, 1, "Yksi");
    // Blanks and a country code count as a blank address, so no row is written and the party's
    // reference to it stays 0. The single row left is the delivery address.
    c->PostalAddress->SetAddress("  ", "", "", "FI");
    ASSERT_EQ(business.Save(1), 0);
    EXPECT_EQ(Count("SIDOSOSOITE"), 1);
    EXPECT_EQ(Value("SELECT POSTISIDOSOSOITEID FROM SIDOSDET").ToInt(), 0);
    EXPECT_EQ(Value("SELECT TOIMSIDOSOSOITEID FROM SIDOSDET").ToInt(), c->DeliveryAddress->RecordId);
}

// Each case spoils an otherwise valid customer in one way and expects the whole save to be undone:
// no party, address or layout row may remain, whichever step failed.
TEST_F(PartyStore, FailedStepLeavesNothingOfTheSave) {
    ASSERT_NE(SaveNewCustomer(1, "Eka"), 0);
    const int addressesBefore = Count("SIDOSOSOITE");

    struct Case {
        const char* name;
        // Changes the filled customer just before the save, so that each case differs from a valid
        // one in a single point.
        std::function<void(DO3Asiakas&)> spoil;
        QString message;
    };
    const Case cases[] = {
        {"layout without a kind",
         [](DO3Asiakas& c) { DO3Lomake::EnsureRef(c.Layouts[0], 1)->RecordId = 77, c.Layouts[0]->TULOSTE = 0; },
         "Tulostetyyppi puuttuu !!!"},
        {"customer number taken", [](DO3Asiakas& c) { c.ASIAKASNO = 1; }, "Asiakas on jo olemassa !!!"},
        {"key taken", [](DO3Asiakas& c) { c.AAKKOSID = "EKA"; }, "Asiakas on jo olemassa !!!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Empties the presenter so that the message checked below belongs to this case and not to
        // the previous one.
        presenter_.clear();
        CBUS3Asiakas business;
        DO3Asiakas* c = business.Customer();
        // Number 2 and key TOKA are free; the cases then collide with the first customer's number
        // 1 or its key EKA.
        FillCustomer(*c, 2, "Toka");
        k.spoil(*c);
        EXPECT_EQ(business.Save(1), 1);
        EXPECT_EQ(Count("ASIAKAS"), 1);
        EXPECT_EQ(Count("SIDOSDET"), 1);
        EXPECT_EQ(Count("SIDOSOSOITE"), addressesBefore);
        EXPECT_EQ(Count("SIDOSLOMAKE"), 0);
        ASSERT_GE(presenter_.count(), 1);
        EXPECT_EQ(presenter_.last().text, k.message);
        // The addresses of the failed save get new rows when it is tried again.
        EXPECT_EQ(c->PostalAddress->RecordId, 0);
    }
}

TEST_F(PartyStore, FailedSaveOfAnOpenCardKeepsItsLockAndCanSaveAgain) {
    const std::int32_t id = SaveNewCustomer(1, "Eka");
    auto card = ReadCustomer(id);
    ASSERT_NE(card, nullptr);
    card->Customer()->PUHELIN = "040 1";
    DO3Lomake::EnsureRef(card->Customer()->Layouts[0], 1)->RecordId = 5;
    // A layout with an id but kind 0 makes the save fail after the telephone number has been
    // changed in the object.
    card->Customer()->Layouts[0]->TULOSTE = 0;
    EXPECT_EQ(card->Save(0), 1);
    // The row still holds the number from FillCustomer, so the failed save was rolled back as a
    // whole.
    EXPECT_EQ(Value("SELECT PUHELIN FROM SIDOSDET WHERE SIDOSID = ?", {id}).ToString(), "09 123");

    // Still locked against others.
    EXPECT_EQ(ReadCustomer(id), nullptr);
    EXPECT_EQ(presenter_.last().text, kLockMessage);

    card->Customer()->Layouts[0]->TULOSTE = 1;
    // The same object is saved again without a new read, so the telephone number entered before
    // the failure is still in it.
    EXPECT_EQ(card->Save(0), 0);
    EXPECT_EQ(Value("SELECT PUHELIN FROM SIDOSDET WHERE SIDOSID = ?", {id}).ToString(), "040 1");
}

TEST_F(PartyStore, VersionGoesUpOncePerChangingSave) {
    const std::int32_t id = SaveNewCustomer(1, "Eka");
    // Reads the counter from the row, so it shows what was saved and not what the object holds.
    const auto version = [&] { return Value("SELECT VERSIO FROM SIDOSDET WHERE SIDOSID = ?", {id}).ToInt(); };
    EXPECT_EQ(version(), 1);

    auto card = ReadCustomer(id);
    DO3Asiakas* c = card->Customer();
    // Several changes in one save add one.
    EXPECT_TRUE(c->SetNamesAndAddress("EKA", "Osasto 2", "Piste", "Katu 2", "00100 HELSINKI", "Suomi", "FI"));
    ASSERT_EQ(card->Save(0), 0);
    EXPECT_EQ(version(), 2);

    // The new read runs before the old card is destroyed, so it depends on the successful save
    // having released the lock.
    card = ReadCustomer(id);
    c = card->Customer();
    EXPECT_FALSE(c->SetNamesAndAddress("EKA", "Osasto 2", "Piste", "Katu 2", "00100 HELSINKI", "Suomi", "FI"));
    // Saving unchanged data succeeds and leaves the counter alone; the save itself does not count
    // as a change.
    ASSERT_EQ(card->Save(0), 0);
    EXPECT_EQ(version(), 2);
}

// AddToBalance adds to the value in the row, even while a card holds the party: 0 + 125.5 - 25.5 =
// 100. The card's own SALDO is not written, so neither its old value nor the 9999 set here
// replaces the sum.
TEST_F(PartyStore, BalanceSurvivesASaveFromACopyReadBeforeTheChange) {
    const std::int32_t id = SaveNewCustomer(1, "Eka");
    auto card = ReadCustomer(id);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(CDAO3Sidosdet::AddToBalance(id, 125.5), 0);
    EXPECT_EQ(CDAO3Sidosdet::AddToBalance(id, -25.5), 0);
    card->Customer()->PUHELIN = "040";
    card->Customer()->SALDO = 9999;
    ASSERT_EQ(card->Save(0), 0);
    EXPECT_DOUBLE_EQ(Value("SELECT SALDO FROM SIDOSDET WHERE SIDOSID = ?", {id}).ToDouble(), 100.0);

    // A party without SIDOSDET changes nothing.
    EXPECT_EQ(CDAO3Sidosdet::AddToBalance(id + 1000, 5), 0);
}

// AddToBalance joins a transaction that is already open and leaves it open, so the caller decides
// the outcome. It also leaves the row's TAPAHTUMA stamp as it was.
TEST_F(PartyStore, BalanceInsideTheCallersTransactionGoesWithIt) {
    const std::int32_t id = SaveNewCustomer(1, "Eka");
    const std::int32_t stampBefore = Value("SELECT TAPAHTUMA FROM SIDOSDET WHERE SIDOSID = ?", {id}).ToInt();
    // An outcome of 1 rolls back and 0 commits, so just the second of the two additions of 10
    // remains.
    for (const int outcome : {1, 0}) {
        SCOPED_TRACE(outcome);
        TransactionGuard transaction(database_);
        ASSERT_TRUE(transaction.Begun());
        EXPECT_EQ(CDAO3Sidosdet::AddToBalance(id, 10), 0);
        EXPECT_TRUE(database_->InTransaction());
        transaction.End(outcome);
    }
    EXPECT_DOUBLE_EQ(Value("SELECT SALDO FROM SIDOSDET WHERE SIDOSID = ?", {id}).ToDouble(), 10.0);
    EXPECT_EQ(Value("SELECT TAPAHTUMA FROM SIDOSDET WHERE SIDOSID = ?", {id}).ToInt(), stampBefore);
}

TEST_F(PartyStore, FlagBitsSetByOneWriterSurviveAnothersSave) {
    const std::int32_t id = SaveNewCustomer(1, "Eka");
    CDAO3Asiakas dao;
    ASSERT_TRUE(dao.GetTable()->GotoId(id));
    // A copy read before the flag changes, then written over the row.
    std::unique_ptr<DO3Asiakas> copy = dao.ReadCurrent();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(CDAO3Asiakas::SetHasContractPrices(id, true), 0);
    EXPECT_EQ(CDAO3Asiakas::SetShowMemoOnOrder(id, true), 0);
    // Sets bit 10, the carried bit, directly in the row after the copy was read. The copy does not
    // know of it, and its save must not clear it.
    database_->Connection().Execute("UPDATE ASIAKAS SET VALINNAT = VALINNAT + 1024 WHERE SIDOSID = ?", {id});
    copy->Flags.FactoringCustomer = true;
    CBUS3Asiakas business;
    ASSERT_EQ(business.UpdateKeyAndNumber(copy.get()), 0);
    // The row keeps the defaults 4 and 256, the 16 of EInvoice, the contract price bit 2, the memo
    // flag and 1024, and gains the factoring flag from the copy.
    EXPECT_EQ(Value("SELECT VALINNAT FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToInt(), 1 | 2 | 4 | 16 | 256 | 512 | 1024);

    // The card's save keeps them too.
    auto card = ReadCustomer(id);
    card->Customer()->Flags.EInvoice = false;
    // Unlike EInvoice, this flag is not taken from the card: of the two cleared here just 16
    // leaves the row. The memo flag changes through its own writer, SetShowMemoOnOrder.
    card->Customer()->Flags.ShowMemoOnOrder = false;
    ASSERT_EQ(card->Save(0), 0);
    EXPECT_EQ(Value("SELECT VALINNAT FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToInt(), 1 | 2 | 4 | 256 | 512 | 1024);
}

TEST_F(PartyStore, SingleFlagWritersRefuseWhatTheyCannotDo) {
    const std::int32_t id = SaveNewCustomer(1, "Eka");
    // 4096 is bit 12, which no flag uses. The next write drops it, keeps the 4 and adds 2, leaving
    // 6.
    database_->Connection().Execute("UPDATE ASIAKAS SET VALINNAT = 4096 + 4 WHERE SIDOSID = ?", {id});
    // Bits outside the flags are cleared by the write.
    EXPECT_EQ(CDAO3Asiakas::SetHasContractPrices(id, true), 0);
    EXPECT_EQ(Value("SELECT VALINNAT FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToInt(), 2 | 4);
    // A mask outside bits 0..5 changes no flag.
    EXPECT_EQ(CDAO3Asiakas::SetCustomerFlag(id, 64, true), 0);
    EXPECT_EQ(Value("SELECT VALINNAT FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToInt(), 2 | 4);
    // No such customer, or a transaction open: 1, nothing changed.
    EXPECT_EQ(CDAO3Asiakas::SetCustomerFlag(id + 99, 1, true), 1);
    {
        TransactionGuard transaction(database_);
        // A flag write refuses to run inside the caller's transaction, in contrast to
        // AddToBalance, which joins it. Callers must write flags before beginning or after ending
        // their own.
        EXPECT_EQ(CDAO3Asiakas::SetCustomerFlag(id, 1, true), 1);
        transaction.End(0);
    }
    // A row that the open card holds: the lock message and 1.
    auto card = ReadCustomer(id);
    // The card must stay alive up to this call, since it is what holds the row's lock.
    EXPECT_EQ(CDAO3Asiakas::SetCustomerFlag(id, 1, true), 1);
    EXPECT_EQ(presenter_.last().text, kLockMessage);
    EXPECT_EQ(Value("SELECT VALINNAT FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToInt(), 2 | 4);
}

// The argument after the search keys asks for a message when nothing is found: 1 shows it, 0 keeps
// the finder silent. Either way the result is null.
TEST_F(PartyStore, FindersAndTheirMessages) {
    const std::int32_t id = SaveNewCustomer(1, "Eka");
    EXPECT_NE(CDAO3Asiakas::FindById(id, 1), nullptr);
    EXPECT_EQ(CDAO3Toimitta::FindById(id, 1), nullptr);
    EXPECT_EQ(presenter_.last().text, "Toimittajaa ei löydy ?\n");
    // Removes just the SIDOSDET half of the customer. The ASIAKAS row is still there, but the
    // finder needs both.
    database_->Connection().Execute("DELETE FROM SIDOSDET WHERE SIDOSID = ?", {id});
    EXPECT_EQ(CDAO3Asiakas::FindById(id, 1), nullptr);
    EXPECT_EQ(presenter_.last().text, " Asiakasta ei löydy ?\n");

    CBUS3Sidoslaji groups(std::make_unique<TDB3Sidoslaji>(nullptr, true));
    auto* group = static_cast<DO3Sidoslaji*>(groups.GetDao()->GetDataObject());
    group->SIDOSLAJITUNNUS = 5;
    group->SIDOSTYYPPI = PartyType::Customer;
    ASSERT_EQ(groups.Save(1), 0);
    EXPECT_NE(CDAO3Sidoslaji::FindByCode(5, PartyType::Customer, 1), nullptr);
    // The party type belongs to the key, so a customer group with code 5 is not found as a
    // supplier group.
    EXPECT_EQ(CDAO3Sidoslaji::FindByCode(5, PartyType::Supplier, 1), nullptr);
    EXPECT_EQ(presenter_.last().text, "Sidoslajia 5 ei löydy");

    CBUS3Sidoshenk people(std::make_unique<TDB3Sidoshenk>(nullptr, true));
    auto* person = static_cast<DO3Sidoshenk*>(people.GetDao()->GetDataObject());
    person->SIDOSID = id;
    person->SIDOSTYYPPI = PartyType::Customer;
    person->NIMI = "Maija Meikäläinen";
    ASSERT_EQ(people.Save(1), 0);
    EXPECT_NE(CDAO3Sidoshenk::FindByName(id, "Maija Meikäläinen", 0), nullptr);
    // The name must match exactly, including case.
    EXPECT_EQ(CDAO3Sidoshenk::FindByName(id, "MAIJA MEIKÄLÄINEN", 1), nullptr);
    EXPECT_EQ(presenter_.last().text, "Henkilöä ei löydy");
    ASSERT_TRUE(people.GetDao()->GetTable()->GotoId(person->RecordId));
    // Delete keeps the row and marks it as deleted: the search by name passes over it, while the
    // search by id still returns it.
    ASSERT_EQ(people.Delete(), 0);
    EXPECT_EQ(CDAO3Sidoshenk::FindByName(id, "Maija Meikäläinen", 0), nullptr);
    EXPECT_NE(CDAO3Sidoshenk::FindById(person->RecordId, 0), nullptr) << "by id also a deleted one";
}

// A party kept in another database than the session's: the finders given
// that database read there, and a read through a business object on it
// completes its references from there too.
TEST_F(PartyStore, FindersReadTheDatabaseTheyAreGiven) {
    test::TempDatabase other;
    TVEK3Database* elsewhere = &other.database;
    // The database given to the table decides where the business object reads and writes; null, as
    // in the other tests, means the session's.
    CBUS3Sidoslaji groups(std::make_unique<TDB3Sidoslaji>(elsewhere, true));
    auto* group = static_cast<DO3Sidoslaji*>(groups.GetDao()->GetDataObject());
    group->SIDOSLAJITUNNUS = 7;
    group->SIDOSLAJINIMI = "Muualla";
    group->SIDOSTYYPPI = PartyType::Supplier;
    ASSERT_EQ(groups.Save(1), 0);
    CBUS3Toimitta business(std::make_unique<TDB3Toimitta>(elsewhere, true));
    DO3Toimitta* s = business.Supplier();
    s->AAKKOSID = "MUUALLA OY";
    s->TOIMITTANO = 70;
    s->SetNamesAndAddress("Muualla Oy", "", "", "Tie 1", "00100 HELSINKI", "", "");
    DO3Sidoslaji::AssignRef(s->Group, group);
    ASSERT_EQ(business.Save(1), 0);
    const std::int32_t id = s->RecordId;

    // Shows that the supplier really went to the other database, so the successful searches below
    // cannot have read the session's.
    EXPECT_EQ(CDAO3Toimitta::FindById(id, 0), nullptr) << "the session's database holds no such supplier";
    EXPECT_NE(CDAO3Toimitta::FindById(id, 0, elsewhere), nullptr);
    EXPECT_NE(CDAO3Sidosdet::FindById(id, 0, elsewhere), nullptr);
    EXPECT_EQ(CDAO3Sidoslaji::FindByCode(7, PartyType::Supplier, 0), nullptr);
    EXPECT_NE(CDAO3Sidoslaji::FindByCode(7, PartyType::Supplier, 0, elsewhere), nullptr);
    EXPECT_NE(CDAO3Sidoslaji::FindById(group->RecordId, 0, elsewhere), nullptr);

    CBUS3Toimitta reader(std::make_unique<TDB3Toimitta>(elsewhere, true));
    ASSERT_TRUE(reader.GetDao()->GetTable()->GotoId(id));
    ASSERT_EQ(reader.Read(), 0);
    ASSERT_NE(reader.Supplier()->Group, nullptr);
    // The reader was given no group, so this name was completed from the group row in the other
    // database.
    EXPECT_EQ(reader.Supplier()->Group->SIDOSLAJINIMI, "Muualla");
    EXPECT_EQ(presenter_.count(), 0) << "no reference was looked for in the session's database";
}

// The memo is keyed by the party's id: SIDOSID 42 is also what GotoId searches for, and a party
// has one row. The memo pointer stays valid because Read refills the data object that the DAO
// owns.
TEST_F(PartyStore, MemoIsInsertedOnceThenUpdated) {
    CBUS3Sidoskom memos;
    auto* memo = static_cast<DO3Sidoskom*>(memos.GetDao()->GetDataObject());
    memo->SIDOSID = 42;
    memo->MUISTIO = "Ensimmäinen\nrivi";
    ASSERT_EQ(memos.Save(1), 0);
    ASSERT_TRUE(memos.GetDao()->GetTable()->GotoId(42));
    ASSERT_EQ(memos.Read(), 0);
    EXPECT_EQ(memo->MUISTIO, "Ensimmäinen\nrivi");
    memo->MUISTIO = "Toinen";
    ASSERT_EQ(memos.Save(0), 0);
    EXPECT_EQ(Count("SIDOSKOM"), 1);
    EXPECT_EQ(Value("SELECT MUISTIO FROM SIDOSKOM").ToString(), "Toinen");
}

TEST_F(PartyStore, MailingListEntriesAreLocatedAndDeletedByList) {
    CDAO3Sidostarra labels;
    TVEK3Table* table = labels.GetTable();
    // List 1 gets the same party twice, once with contact 0 and once with contact 5; list 2 gets
    // it with contact 0 alone.
    for (const auto& [list, party, contact] : {std::tuple{1, 10, 0}, std::tuple{1, 10, 5}, std::tuple{2, 10, 0}}) {
        DO3Sidostarra entry;
        entry.RecordId = database_->NewRecordId();
        DO3Postlista::SetRefId(entry.List, list);
        DO3Sidosdet::SetRefId(entry.Party, party)->AAKKOSID = "A";
        DO3Sidoshenk::SetRefId(entry.Contact, contact);
        ASSERT_EQ(table->AppendObject(&entry), 0);
    }
    EXPECT_TRUE(labels.LocateEntry(1, 10, 0));
    // LocateEntry leaves the table on the row it found. Contact 0 is matched as a value, meaning
    // the party itself, and does not stand for any contact.
    EXPECT_EQ(table->GetIntField("SIDOSHENKID"), 0);
    EXPECT_FALSE(labels.LocateEntry(2, 10, 5));
    EXPECT_EQ(labels.DeleteList(1), 0);
    // Two of the three entries belonged to list 1; the same party's entry on list 2 must stay.
    EXPECT_EQ(Count("SIDOSTARRA"), 1);
    EXPECT_EQ(Count("SIDOSTARRA", "POSTLISTAID = 2"), 1);
}

TEST_F(PartyStore, CustomerNumbersArePeekedAndStored) {
    // The number series must exist before a number can be peeked.
    ASSERT_EQ(PrepareNumberSeries(database_), 0);
    CBUS3Asiakas business;
    EXPECT_EQ(business.PeekCustomerNumber(), 1);
    // Peeking does not use up the number, so a second call gives the same one.
    EXPECT_EQ(business.PeekCustomerNumber(), 1);
    // Storing a used number sets the next one to that number plus one: 500 gives 501.
    EXPECT_EQ(business.StoreUsedCustomerNumber(500), 0);
    EXPECT_EQ(business.PeekCustomerNumber(), 501);
    // Lower than the series' value: still number + 1.
    EXPECT_EQ(business.StoreUsedCustomerNumber(10), 0);
    EXPECT_EQ(business.PeekCustomerNumber(), 11);
    CBUS3Toimitta suppliers;
    // Suppliers have a series of their own, untouched by the customer numbers stored above.
    EXPECT_EQ(suppliers.PeekSupplierNumber(), 1);
}

TEST_F(PartyStore, SupplierKeepsItsMailingAndWarehouseAddresses) {
    CBUS3Toimitta business;
    DO3Toimitta* s = business.Supplier();
    s->AAKKOSID = "TOIMITTAJA";
    s->TOIMITTANO = 3;
    // The FI- prefix is dropped on the way to the stored postcode, which becomes 33100.
    s->SetNamesAndAddress("Toimittaja Oy", "", "", "Tehdas 1", "FI-33100 TAMPERE", "", "");
    DO3Sidososoite::EnsureRef(s->PostalAddress)->SetAddress("PL 3", "33101 TAMPERE", "", "");
    DO3Sidososoite::EnsureRef(s->DeliveryAddress)->SetAddress("Varasto", "33700 TAMPERE", "", "");
    DO3Lomake::EnsureRef(s->PurchaseLayout, 5)->RecordId = AddLayout(5, 1);
    s->Flags.CarriedBit5 = true;
    ASSERT_EQ(business.Save(1), 0);
    EXPECT_EQ(Value("SELECT POSTINO FROM TOIMITTA").ToInt(), 33100);

    // A second business object reads the row, so the addresses and the layout number come from the
    // database.
    CBUS3Toimitta reader;
    ASSERT_TRUE(reader.GetDao()->GetTable()->GotoId(s->RecordId));
    ASSERT_EQ(reader.Read(), 0);
    const DO3Toimitta* r = reader.Supplier();
    EXPECT_EQ(r->SIDOSTYYPPI, PartyType::Supplier);
    EXPECT_EQ(r->PostalAddress->LAHIOSOITE, "PL 3");
    EXPECT_EQ(r->DeliveryAddress->POSTINO, 33700);
    EXPECT_EQ(r->PurchaseLayout->LOMAKENO, 1);
    EXPECT_TRUE(r->Flags.CarriedBit5);
}

// A billing group is the customer with the given number together with those whose invoicing party
// it is. Here that is 10 and 11, while 12 stands outside.
TEST_F(PartyStore, ActiveFlagForABillingGroup) {
    const std::int32_t head = SaveNewCustomer(10, "Pää");
    CBUS3Asiakas member;
    FillCustomer(*member.Customer(), 11, "Jäsen");
    DO3Sidosdet::SetRefId(member.Customer()->InvoicingParty, head);
    ASSERT_EQ(member.Save(1), 0);
    ASSERT_NE(SaveNewCustomer(12, "Muu"), 0);

    CBUS3Asiakas bulk;
    // Gives all three customers the same starting value, so the later counts show just what the
    // group call changed.
    EXPECT_EQ(bulk.SetAllActiveFlag(1), 0);
    EXPECT_EQ(Count("ASIAKAS", "AKTIIVI = 1"), 3);
    // The first argument is the customer number 10, not the record id in head.
    EXPECT_EQ(bulk.SetActiveFlagForBillingGroup(10, 0), 0);
    EXPECT_EQ(Count("ASIAKAS", "AKTIIVI = 0"), 2);
    // A number that no customer has gives 1 and leaves the flags as they were.
    EXPECT_EQ(bulk.SetActiveFlagForBillingGroup(99, 0), 1);
    EXPECT_EQ(Count("ASIAKAS", "AKTIIVI = 0"), 2);
}

TEST_F(PartyStore, LayoutsAreReplacedWholeOrNotAtAll) {
    CDAO3Sidoslomake dao;
    DO3Lomake invoice(2), offer(6);
    invoice.RecordId = 20;
    offer.RecordId = 60;
    // The given list becomes the party's whole set of layouts; each layout is stored under its
    // kind, 2 and 6 here.
    ASSERT_EQ(dao.ReplaceForParty(7, {&invoice, &offer}), 0);
    EXPECT_EQ(CDAO3Sidoslomake::ListForParty(7)->Count(), 2);
    EXPECT_EQ(CDAO3Sidoslomake::FindForParty(7, 6)->LOMAKEID, 60);
    EXPECT_EQ(CDAO3Sidoslomake::FindForParty(7, 1), nullptr);
    // An empty list is valid and removes the party's layouts.
    ASSERT_EQ(dao.ReplaceForParty(7, {}), 0);
    EXPECT_EQ(CDAO3Sidoslomake::ListForParty(7)->Count(), 0);
}

// ---- Two running copies

TEST_F(PartyStore, ChildHoldsACustomer) {
    // The parent test starts this one by name in a second process. In an ordinary run there is no
    // parent to talk to, so it skips itself.
    if (!test::IsSecondCopy()) {
        GTEST_SKIP() << "runs as a second copy only";
    }
    // SetUp has already opened a session on a directory of its own. The parent's directory must be
    // set before that session is freed, since the next GetSession opens whatever the settings
    // name.
    Settings().SalesDirectory = test::SecondCopyArg("sales");
    FreeSession();
    // The name is set before the customer is read, so that the lock is taken under it and the
    // parent can see who holds the row.
    GetSession()->GetDatabase()->Connection().SetUserName("maija");
    auto card = ReadCustomer(test::SecondCopyArg("id").toInt());
    test::SayToParent(card ? "locked" : "failed");
    // Waits with the lock held until the parent has tried to read the customer.
    test::HearFromParent();
    card->Customer()->PUHELIN = "toinen kopio";
    test::SayToParent(card->Save(0) == 0 ? "saved" : "not saved");
}

TEST_F(PartyStore, TwoCopiesSavingOneCustomerGetTheLockMessageNotALostUpdate) {
    const std::int32_t id = SaveNewCustomer(1, "Eka");
    // The name must match the child test's full name, and the child gets the parent's directory
    // and customer id so that both open the same row.
    test::SecondCopy child("PartyStore.ChildHoldsACustomer",
                           {{"sales", Settings().SalesDirectory}, {"id", QString::number(id)}});
    child.Expect("locked");
    // Must come between "locked" and "save", the span in which the child is sure to hold the row.
    EXPECT_EQ(ReadCustomer(id), nullptr);
    EXPECT_EQ(presenter_.last().text, kLockMessage + "\nKäyttäjä : maija") << "the holder is named";
    child.Say("save");
    child.Expect("saved");
    // Waits for the child to end, so that its save is complete and its lock gone before the
    // customer is read again.
    EXPECT_EQ(child.Finish(), 0);

    auto card = ReadCustomer(id);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Customer()->PUHELIN, "toinen kopio");
}

} // namespace
} // namespace orvel
