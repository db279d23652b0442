/*
 * Runs offers, their rows and texts, waiting payments and log rows through a store in a temporary
 * directory. The fixture opens a new data set and session for the tests built on it, and its
 * helpers build rows, save header and rows in one transaction and describe the result. Most checks
 * read back through LoadOfferRows, a DAO or a table module, so the values compared come from the
 * store and not from the object that was saved. The last test starts several processes that append
 * to one table, kept in step by short messages between parent and child.
 */
#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/frames/transaction_guard.h"
#include "data/products/material_tables.h"
#include "data/purchases/payment_tables.h"
#include "data/registers/register_registries.h"
#include "data/sales/offer_daos.h"
#include "data/sales/offer_tables.h"
#include "data/sales/sales_row_log.h"
#include "data/session.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/second_copy.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace orvel::test {
namespace {

// The session's database in a temporary sales directory, on the test engine.
class OfferStore : public ::testing::Test {
protected:
    // The order matters: the engine is chosen and any earlier session dropped first, then the
    // directories are set and the data set created, and only then is the session asked for its
    // database. A session opened earlier would not find this test's data.
    void SetUp() override {
        UseTestEngine();
        FreeSession();
        ResetRegisterRegistries();
        Settings().SalesDirectory = dir_.path() + QStringLiteral("/myynti");
        Settings().WorkDirectory = dir_.path() + QStringLiteral("/raportti");
        ASSERT_TRUE(QDir().mkpath(Settings().SalesDirectory));
        CreateDataSet(Settings().SalesDirectory);
        database_ = GetSession()->GetDatabase();
    }
    // Runs before the fixture's members are destroyed, so the session is released while the
    // temporary directory still exists.
    void TearDown() override {
        ResetRegisterRegistries();
        FreeSession();
    }
    TVEK3Database& database() { return *database_; }

    // Must be declared before start_, whose initializer uses dir_.path(). Members are destroyed in
    // reverse order, so the guard also ends before the directory does.
    TempDataDir dir_;
    StartDirectoryGuard start_{dir_.path()};
    ScriptedPresenter presenter;
    // Belongs to the session, not to the fixture; it is set in SetUp and must not be used after
    // FreeSession.
    TVEK3Database* database_ = nullptr;

    DO3Myyntirivi* AddProduct(DO3Tarjous& offer, const char* number, double price, double quantity) {
        auto row = std::make_unique<DO3Myyntirivi>();
        row->TUOTETUNNUS = QString::fromLatin1(number);
        row->HINTA = price;
        row->MAARA = quantity;
        // Gives the row a VAT code reference with id 0, so VatCode is set before the row is saved.
        DO3Alvkoodi::SetRefId(row->VatCode, 0);
        return static_cast<DO3Myyntirivi*>(Add(offer, std::move(row)));
    }
    DO3Myyntirivi* AddComment(DO3Tarjous& offer, const char* text) {
        auto row = std::make_unique<DO3Myyntirivi>();
        row->IsComment = true;
        row->TEKSTI = QString::fromLatin1(text);
        return static_cast<DO3Myyntirivi*>(Add(offer, std::move(row)));
    }
    // Returns the row as its base type, without ownership. The callers' static_cast back is valid
    // because the row passed in is a DO3Myyntirivi.
    static DA3OrvelObj* Add(DO3Tarjous& offer, std::unique_ptr<DO3Myyntirivi> row) {
        DA3OrvelObj* added = row.get();
        offer.Rows.Add(std::move(row));
        return added;
    }

    // Header and rows in one transaction, as the offer save runs them.
    int SaveOffer(DO3Tarjous& offer, bool isNew) {
        // Returns 0 on success and 1 or the failing step's own code otherwise. A changed offer is
        // located and read first, then overlaid with Assign, so Save(0) updates the existing
        // record; a new one goes straight to Save(1).
        CDAO3Tarjous dao;
        TVEK3Table* table = dao.GetTable();
        // An unknown id returns here, before a transaction has been started.
        if (!isNew && !table->GotoId(offer.RecordId))
            return 1;
        TransactionGuard transaction(&database());
        if (!transaction.Begun())
            return 1;
        int result = 0;
        if (!isNew && dao.Read() != 0)
            result = 1;
        if (result == 0) {
            dao.GetDataObject()->Assign(&offer);
            result = dao.Save(isNew ? 1 : 0);
        }
        // Assign does not copy rows, so they are saved separately from the caller's list, and only
        // once the header has been written.
        if (result == 0)
            result = SaveOfferRows(offer.RecordId, offer.Rows);
        // The collected result decides the outcome: a nonzero value undoes the header as well as
        // the rows already written.
        transaction.End(result);
        return result;
    }

    // The rows as "P:number" and "C:text" in list order.
    static QStringList Shape(const DO3Tarjous& offer) {
        // Gives the tests one value to compare that shows kind, content and order together, for
        // example P:A, C:between, P:B.
        QStringList shape;
        for (int i = 0; i < offer.GetRowCount(); ++i) {
            const DO3Tilausrivi* row = offer.GetRow(i);
            shape << (row->IsComment ? QStringLiteral("C:") + row->TEKSTI : QStringLiteral("P:") + row->TUOTETUNNUS);
        }
        return shape;
    }

    static QList<int> PositionsIn(TVEK3Table& table, std::int32_t offerId) {
        QList<int> positions;
        // Limits the walk to one offer's records. The range is cancelled afterwards, so the caller
        // gets its table back unrestricted.
        table.SetRangeInt(offerId);
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
            positions << table.GetIntField(QStringLiteral("RIVI"));
        table.VEKTable.CancelRange();
        return positions;
    }
};

TEST_F(OfferStore, RowsAndCommentRowsComeBackInTheirOrder) {
    DO3Tarjous offer;
    offer.RecordId = 501;
    offer.TARJOUSNO = QStringLiteral("501");
    AddProduct(offer, "A", 10, 3)->ALENNUS = QStringLiteral("10");
    AddComment(offer, "between");
    AddProduct(offer, "B", 5, 1);
    AddComment(offer, "last");
    ASSERT_EQ(SaveOffer(offer, true), 0);

    TDB3Tarjousrivi products(&database(), true);
    TDB3Tarjouskomm comments(&database(), true);
    // Products and comments are stored in two tables but share one numbering: the four rows get 0
    // to 3, and each table has gaps where the other holds a row. Loading relies on this to merge
    // them again.
    EXPECT_EQ(PositionsIn(products, 501), (QList<int>{0, 2}));
    EXPECT_EQ(PositionsIn(comments, 501), (QList<int>{1, 3}));

    DO3Tarjous loaded;
    LoadOfferRows(501, loaded);
    EXPECT_EQ(Shape(loaded), (QStringList{"P:A", "C:between", "P:B", "C:last"}));
    EXPECT_EQ(loaded.GetRow(0)->ALENNUS, QStringLiteral("10"));
    // 3 x 10 less 10 %; the test never calls CalcAmounts itself.
    EXPECT_DOUBLE_EQ(loaded.GetRow(0)->NetAmount, 27.0); // amounts computed on load
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(OfferStore, AFailedRowUndoesTheWholeSave) {
    DO3Tarjous offer;
    offer.RecordId = 502;
    offer.TARJOUSNO = QStringLiteral("502");
    AddProduct(offer, "OLD", 1, 1);
    ASSERT_EQ(SaveOffer(offer, true), 0);

    // The header number changes too, so the checks below can tell whether the header was undone
    // along with the rows.
    offer.TARJOUSNO = QStringLiteral("502-B");
    offer.Rows.Clear();
    AddProduct(offer, "NEW1", 1, 1);
    // A row of another class cannot be written: the save stops there.
    offer.Rows.Add(std::make_unique<DO3Tilausrivi>());
    // Placed after the row that fails. By then the header and NEW1 have been handled, so there is
    // earlier work for the transaction to undo.
    AddProduct(offer, "NEW2", 1, 1);
    EXPECT_EQ(SaveOffer(offer, false), 1);

    DO3Tarjous loaded;
    LoadOfferRows(502, loaded);
    EXPECT_EQ(Shape(loaded), (QStringList{"P:OLD"}));
    TDB3Tarjous headers(&database(), true);
    ASSERT_TRUE(headers.GotoId(502));
    // ReadNew hands over a new object, so the unique_ptr takes ownership of it.
    std::unique_ptr<DA3OrvelDbObj> header(headers.ReadNew());
    EXPECT_EQ(static_cast<DO3Tarjous*>(header.get())->TARJOUSNO, QStringLiteral("502"));
}

// One product and one comment are stored first, because an empty list has to clear both tables.
// Skipping the work for an empty list would leave the old rows behind.
TEST_F(OfferStore, AnEmptyListDeletesEveryRow) {
    DO3Tarjous offer;
    offer.RecordId = 503;
    offer.TARJOUSNO = QStringLiteral("503");
    AddProduct(offer, "A", 1, 1);
    AddComment(offer, "c");
    ASSERT_EQ(SaveOffer(offer, true), 0);
    CVEK3Oblist empty;
    EXPECT_EQ(SaveOfferRows(503, empty), 0);
    DO3Tarjous loaded;
    LoadOfferRows(503, loaded);
    EXPECT_EQ(loaded.GetRowCount(), 0);
}

TEST_F(OfferStore, ACommentPastTheLoadedRowsGoesToTheEnd) {
    // Stored by another program: a comment numbered past the two product rows
    // and a second offer's row, which must not be loaded.
    TDB3Tarjousrivi products(&database(), true);
    TDB3Tarjouskomm comments(&database(), true);
    for (const auto& [offerId, position, number] :
         {std::tuple{504, 0, "A"}, std::tuple{504, 1, "B"}, std::tuple{505, 0, "OTHER"}}) {
        DO3Myyntirivi row;
        // In a row record RecordId is the id of the offer and RIVI the position within it, which
        // is why two rows here share 504.
        row.RecordId = offerId;
        row.RIVI = static_cast<std::int16_t>(position);
        row.TUOTETUNNUS = QString::fromLatin1(number);
        ASSERT_EQ(products.AppendObject(&row), 0);
    }
    DO3Myyntirivi comment;
    comment.RecordId = 504;
    comment.RIVI = 7;
    comment.TEKSTI = QStringLiteral("far");
    ASSERT_EQ(comments.AppendObject(&comment), 0);

    DO3Tarjous loaded;
    LoadOfferRows(504, loaded);
    // Position 7 is beyond the two loaded products, so the comment becomes the third row, with no
    // empty rows put in to fill the gap.
    EXPECT_EQ(Shape(loaded), (QStringList{"P:A", "P:B", "C:far"}));
}

TEST_F(OfferStore, FilterOffersTextForEachCriterion) {
    const double march1 = DateToDayNumber(QDate(2024, 3, 1));
    const double march31 = DateToDayNumber(QDate(2024, 3, 31));
    // The filter's values are, in order, state, SIDOSID, SIDOSNIMIID, KASITTELIJAID, first and
    // last offer date, first and last state date. A zero after the state means that the criterion
    // is left out.
    struct Case {
        OfferFilter filter;
        const char* text;
    };
    // Dates are day numbers whose time of day is dropped: March 1 plus 0.75 still gives
    // 2024-03-01, and 0.5 falls to day 0, which counts as no date. Two limits on the same date
    // share one pair of brackets; a single limit stands alone.
    const Case cases[] = {
        {{20}, "(TILA = 20)"},
        {{20, 5}, "(TILA = 20) AND (SIDOSID = 5)"},
        {{10, 0, 6}, "(TILA = 10) AND (SIDOSNIMIID = 6)"},
        {{20, 0, 0, 7}, "(TILA = 20) AND (KASITTELIJAID = 7)"},
        {{20, 0, 0, 0, march1 + 0.75}, "(TILA = 20) AND (TARJOUSPAIVA >= '2024-03-01')"},
        {{20, 0, 0, 0, 0, march31}, "(TILA = 20) AND (TARJOUSPAIVA <= '2024-03-31')"},
        {{20, 0, 0, 0, march1, march31},
         "(TILA = 20) AND (TARJOUSPAIVA >= '2024-03-01' AND TARJOUSPAIVA <= '2024-03-31')"},
        {{100, 0, 0, 0, 0, 0, march1, 0}, "(TILA = 100) AND (TILAPAIVA >= '2024-03-01')"},
        {{20, 5, 6, 7, march1, march31, march1, march31},
         "(TILA = 20) AND (SIDOSID = 5) AND (SIDOSNIMIID = 6) AND (KASITTELIJAID = 7) AND (TARJOUSPAIVA >= "
         "'2024-03-01' AND TARJOUSPAIVA <= '2024-03-31') AND (TILAPAIVA >= '2024-03-01' AND TILAPAIVA <= "
         "'2024-03-31')"},
        {{20, 0, 0, 0, 0.5, 0, 0, 0}, "(TILA = 20)"}, // 30.12.1899 with a time is no date
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfferFilterText(c.filter), QString::fromLatin1(c.text));
}

TEST_F(OfferStore, FilterOffersSelectsTheRowsOfItsConditions) {
    const int dayNumber = DateToDayNumber(QDate(2024, 3, 10));
    const double day = dayNumber;
    // Offers 1 to 3 have state 20 and differ in party, handler or dates. Offer 4 repeats offer 1
    // except for its state, so it would show up in the results if the state condition were lost.
    struct Stored {
        std::int32_t id, state, party, handler, offerDate, stateDate;
    };
    const int d = dayNumber;
    const Stored stored[] = {
        {1, 20, 5, 7, d, d + 14}, {2, 20, 5, 8, d + 30, d + 44}, {3, 20, 6, 7, d - 30, d}, {4, 100, 5, 7, d, d + 14}};
    {
        // Kept in a block of its own, so this table object is gone before the DAO starts
        // filtering.
        TDB3Tarjous headers(&database(), true);
        for (const Stored& s : stored) {
            DO3Tarjous offer;
            offer.RecordId = s.id;
            offer.TILA = s.state;
            offer.TARJOUSNO = QString::number(s.id);
            DO3Asiakas::SetRefId(offer.Customer, s.party);
            DO3Henkkunta::SetRefId(offer.Handler, s.handler);
            offer.TARJOUSPAIVA = s.offerDate;
            offer.TILAPAIVA = s.stateDate;
            ASSERT_EQ(headers.AppendObject(&offer), 0);
        }
    }
    struct Case {
        OfferFilter filter;
        QList<int> ids;
    };
    // Both date limits are inclusive: state dates from day to day + 14 find offer 3 on the first
    // day and offer 1 on the last. The upper limit day + 1.9 counts as day + 1, and offer 2 at day
    // + 30 stays out.
    const Case cases[] = {
        {{20}, {1, 2, 3}},
        {{100}, {4}},
        {{20, 5}, {1, 2}},
        {{20, 0, 0, 7}, {1, 3}},
        {{20, 5, 0, 7}, {1}},
        {{20, 0, 0, 0, day, 0}, {1, 2}},
        {{20, 0, 0, 0, 0, day}, {1, 3}},
        {{20, 0, 0, 0, day, day + 1.9}, {1}},
        {{20, 0, 0, 0, 0, 0, day, day + 14}, {1, 3}},
    };
    // One DAO serves the whole loop, so each filter must replace the one before it; conditions
    // left over would drop offers from later cases.
    CDAO3Tarjous dao;
    for (const Case& c : cases) {
        SCOPED_TRACE(OfferFilterText(c.filter).toStdString());
        dao.FilterOffers(c.filter);
        QList<int> ids;
        TVEK3Table* table = dao.GetTable();
        for (table->VEKTable.First(); !table->VEKTable.Eof(); table->VEKTable.Next())
            ids << table->GetIntField(QStringLiteral("TARJOUSID"));
        // Sorted because the test is about which offers are selected, not about the order in which
        // the table returns them.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
    }
}

// A text is found by offer id and type together. With just an opening text stored for offer 9,
// asking for its closing text gives a null pointer, and asking for offer 10 gives false. The
// stored text has a letter outside ASCII and a line break, and both must survive.
TEST_F(OfferStore, OfferTexts) {
    {
        TDB3Tarjoustext texts(&database(), true);
        DO3Tilaustext opening;
        opening.RecordId = 9;
        opening.TEXTTYPE = DO3Tilaustext::kOpening;
        opening.MUISTIO = QStringLiteral("Hyvä asiakas,\ntarjoamme");
        ASSERT_EQ(texts.AppendObject(&opening), 0);
    }
    std::unique_ptr<DO3Tilaustext> found = CDAO3Tarjoustext::FindText(9, DO3Tilaustext::kOpening);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->MUISTIO, QStringLiteral("Hyvä asiakas,\ntarjoamme"));
    EXPECT_FALSE(CDAO3Tarjoustext::FindText(9, DO3Tilaustext::kClosing));
    CDAO3Tarjoustext dao;
    EXPECT_TRUE(dao.LocateText(9, DO3Tilaustext::kOpening));
    EXPECT_FALSE(dao.LocateText(10, DO3Tilaustext::kOpening));
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(OfferStore, WaitingPaymentsAreNumberedByTheStoreAndKeepNoPaymentFields) {
    TDB3Ostolama waiting(&database(), true);
    for (int invoice : {11, 12}) {
        DO3Ostolama payment;
        payment.OMALASKUNO = invoice;
        payment.TOSITE = invoice;
        payment.KPKAUSI = 3; // OSTOLAMA has no column for these
        payment.SIIRTOTIED = QStringLiteral("C2B.XM");
        payment.FimAmounts = 1;
        ASSERT_EQ(waiting.AppendObject(&payment), 0);
    }
    QList<int> numbers;
    for (waiting.VEKTable.First(); !waiting.VEKTable.Eof(); waiting.VEKTable.Next())
        numbers << waiting.GetIntField(QStringLiteral("AUTOINDEX"));
    ASSERT_EQ(numbers.size(), 2);
    // The test never sets AUTOINDEX, so distinct numbers above zero must have come from the
    // append.
    EXPECT_NE(numbers[0], numbers[1]);
    EXPECT_GT(numbers[0], 0);

    CDAO3Ostolama dao;
    // Finds the second payment. The fields without a column were filled with 3, C2B.XM and 1
    // before the append, so the empty values read here show that they were not kept.
    dao.LocateCodeInt(12);
    ASSERT_EQ(dao.Read(), 0);
    const auto* read = static_cast<DO3Ostolama*>(dao.GetDataObject());
    EXPECT_EQ(read->OMALASKUNO, 12);
    EXPECT_EQ(read->KPKAUSI, 0);
    EXPECT_TRUE(read->SIIRTOTIED.isEmpty());
    EXPECT_EQ(read->FimAmounts, 0);
}

// The report DAO works on a table that it is handed by reference and does not own. Its inner block
// ends before the checks, so they show that the table is still open and holds the saved record
// after the DAO is gone.
TEST_F(OfferStore, AReportDaoLeavesItsWorkTableOpen) {
    auto workTable = std::make_unique<TDB3Materiaali>(&database(), true);
    {
        CDAO3Raportti dao(*workTable);
        auto* material = static_cast<DO3Materiaali*>(dao.GetDataObject());
        material->RecordId = 1;
        material->MATERIAALITUNNUS = QStringLiteral("M1");
        ASSERT_EQ(dao.Save(1), 0);
    }
    EXPECT_TRUE(workTable->VEKTable.Active());
    workTable->VEKTable.First();
    EXPECT_FALSE(workTable->VEKTable.Eof());
}

// The same event is appended three times in a row and the test changes nothing in between, so
// whatever keeps the log rows apart has to come from the append itself.
TEST_F(OfferStore, LogEventsOfOneRowNeverShareTheirStamp) {
    TDB3Myyntirivilog log(&database(), true);
    DO3Myynrivilog event;
    event.RecordId = 77;
    event.MYYNLISTA = 1;
    event.MYYNLISTAORG = 1;
    event.MYYNRIVIIDORG = 77;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(log.AppendObject(&event), 0);
    EXPECT_EQ(presenter.count(), 0);
}

// Needs no database: the definition is built from the settings alone. They are reset at both ends,
// so neither earlier values nor these widths spread between tests.
TEST(OfferRowTable, ProductNumberAndNameFollowTheLengthSettings) {
    ResetSettings();
    Settings().ProductNumberLength = 30;
    Settings().ProductNameLength = 50;
    const store::TableDef& definition = TarjousriviDefinitionForSettings();
    EXPECT_EQ(definition.columns[definition.ColumnIndex(QStringLiteral("TUOTETUNNUS"))].size, 30);
    EXPECT_EQ(definition.columns[definition.ColumnIndex(QStringLiteral("TUOTENIMI"))].size, 50);
    ResetSettings();
}

// A module keeps the widths of the settings it was made under: a second module
// made after a settings change does not alter the first one's table.
TEST_F(OfferStore, RowModuleKeepsTheWidthsItWasMadeWith) {
    // Asks the module for its own definition instead of building one from the current settings,
    // which by then say 40 for both.
    const auto productNumberWidth = [](const TVEK3Table& table) {
        const store::TableDef& definition = *table.TableDefinition();
        return definition.columns[definition.ColumnIndex(QStringLiteral("TUOTETUNNUS"))].size;
    };
    Settings().ProductNumberLength = 30;
    TDA3Tarjousrivi first(database_);
    Settings().ProductNumberLength = 40;
    TDA3Tarjousrivi second(database_);
    EXPECT_EQ(productNumberWidth(first), 30);
    EXPECT_EQ(productNumberWidth(second), 40);
}

// Child: appends waiting payments on "go" and says "done".
TEST(OfferStoreCopies, ChildAppendsWaitingPayments) {
    // In an ordinary run there is no parent to talk to, so the test skips itself.
    if (!IsSecondCopy())
        GTEST_SKIP() << "runs only as a second copy";
    // The child is a separate process and does not go through the fixture, so it has to choose the
    // engine and connect by itself.
    UseTestEngine();
    TVEK3Database database;
    database.Connect(SecondCopyArg("dir"), SecondCopyArg("dir") + QStringLiteral("/work"));
    TDB3Ostolama waiting(&database, true);
    // Sent after the table is open, so the time needed to connect does not spread out the appends
    // that follow.
    SayToParent(QStringLiteral("ready"));
    if (HearFromParent() != QLatin1String("go"))
        return;
    const int rows = SecondCopyArg("rows").toInt();
    for (int i = 0; i < rows; ++i) {
        DO3Ostolama payment;
        payment.OMALASKUNO = i + 1;
        payment.TOSITE = i + 1;
        if (waiting.AppendObject(&payment) != 0) {
            // Answers with another word than the parent expects, so a failed append is reported at
            // once and the child stops.
            SayToParent(QStringLiteral("failed"));
            return;
        }
    }
    SayToParent(QStringLiteral("done"));
}

// Eight running copies append at once: the store numbers every row, and no
// number is given twice (on the server by its own sequence).
TEST_F(OfferStore, CopiesAppendingWaitingPaymentsAtOnceGetDistinctNumbers) {
    constexpr int kCopies = 8;
    constexpr int kRows = 60;
    {
        // Opened and closed once here, so that eight children do not all try to create the table
        // at the same moment.
        TDB3Ostolama waiting(&database(), true); // the table exists before the copies start
    }
    std::vector<std::unique_ptr<SecondCopy>> copies;
    for (int i = 0; i < kCopies; ++i) {
        // The text must match the child's suite and test name exactly, so renaming that test means
        // changing it here too. The directory passed along makes the children write to this
        // fixture's store.
        copies.push_back(std::make_unique<SecondCopy>(
            QStringLiteral("OfferStoreCopies.ChildAppendsWaitingPayments"),
            QMap<QString, QString>{{"dir", Settings().SalesDirectory}, {"rows", QString::number(kRows)}}));
    }
    // Waiting for all copies before the first go is what makes the appends overlap. In a single
    // loop the first copy could be finished before the last one had started.
    for (auto& copy : copies)
        copy->Expect(QStringLiteral("ready"));
    for (auto& copy : copies)
        copy->Say(QStringLiteral("go"));
    for (auto& copy : copies) {
        copy->Expect(QStringLiteral("done"));
        EXPECT_EQ(copy->Finish(), 0) << copy->Errors().toStdString();
    }
    const store::RowSet rows =
        database().Connection().Query(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT AUTOINDEX), MIN(AUTOINDEX) FROM "
                                                     "OSTOLAMA"));
    // 8 copies x 60 rows = 480. The plain count shows that no row was lost; an equal count of
    // distinct numbers shows that none was given twice.
    EXPECT_EQ(rows.rows[0][0].ToInt(), kCopies * kRows);
    EXPECT_EQ(rows.rows[0][1].ToInt(), kCopies * kRows);
    EXPECT_GT(rows.rows[0][2].ToInt(), 0);
}

} // namespace
} // namespace orvel::test
