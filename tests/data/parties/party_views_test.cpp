/*
 * Runs the customer, group and contact views against a temporary session's database and checks
 * which rows, order and cell texts they give. A test stores its rows through the business or table
 * classes, opens a view on the same database and reads the result back through the table cursor or
 * the detail look-ups. Details read once stay with the view until RefreshWithDetails, so several
 * tests save a change behind an open view to tell a kept value from a fresh one. The fixture makes
 * and frees the session, and it clears the registries and the supplier access that would otherwise
 * reach the next test.
 */
#include "data/parties/party_access.h"
#include "data/parties/party_business.h"
#include "data/parties/party_minor_business.h"
#include "data/parties/party_views.h"
#include "data/purchases/purchase_records.h"
#include "data/registers/register_registries.h"
#include "data/registers/register_tables_codes.h"
#include "data/session.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/temp_session.h"

#include <gtest/gtest.h>

#include <optional>

#include <QDir>

#include <vector>

namespace orvel {
namespace {

// A few customers, groups and contacts on the session's database.
class PartyViews : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseTestEngine();
        session_.emplace();
        ResetRegisterRegistries();
        // Borrowed from the session, so the pointer must not be used once TearDown has called
        // FreeSession.
        database_ = GetSession()->GetDatabase();
    }
    void TearDown() override {
        // An empty SupplierAccess takes back what InstallPartyAccess put in place, so the last
        // test's look-ups are not left for the next one.
        SetSupplierAccess({});
        ResetRegisterRegistries();
        FreeSession();
    }

    // The trailing defaults let a test give only number, name, postal and phone. A zero
    // salesperson or groupId means the customer gets no such reference.
    struct Customer {
        std::int32_t number;
        QString name;
        QString postal;
        QString phone;
        std::int32_t salesperson = 0;
        std::int32_t groupId = 0;
        bool inactive = false;
    };

    // Returns the record id, which is what Customer::groupId takes; the selection filter works on
    // the code instead. Type 1 makes a group that the customer group view lists, type 2 one that
    // the supplier group view lists.
    std::int32_t AddGroup(std::int16_t code, std::int16_t type) {
        CBUS3Sidoslaji groups(std::make_unique<TDB3Sidoslaji>(nullptr, true));
        auto* group = static_cast<DO3Sidoslaji*>(groups.GetDao()->GetDataObject());
        group->SIDOSLAJITUNNUS = code;
        group->SIDOSLAJINIMI = QStringLiteral("Ryhmä %1").arg(code);
        group->SIDOSTYYPPI = type;
        // Save stores the data object held by the DAO, which is why the fields are filled through
        // its pointer. The argument is 1 for a new row and 0 for a changed one, and the result is
        // 0 on success.
        EXPECT_EQ(groups.Save(1), 0);
        return group->RecordId;
    }

    // Returns the record id. Detail look-ups take this id, while Numbers and Current read the
    // customer number by default, so the two must not be mixed up in a test.
    std::int32_t AddCustomer(const Customer& given) {
        CBUS3Asiakas business;
        DO3Asiakas* c = business.Customer();
        c->AAKKOSID = given.name.toUpper();
        c->ASIAKASNO = given.number;
        c->SetNamesAndAddress(given.name, "", "", "Katu 1", given.postal, "", "");
        c->PUHELIN = given.phone;
        c->Inactive = given.inactive;
        if (given.salesperson != 0)
            DO3Henkkunta::SetRefId(c->Salesperson, given.salesperson);
        if (given.groupId != 0)
            DO3Sidoslaji::AssignRef(c->Group, CDAO3Sidoslaji::FindById(given.groupId, 0));
        EXPECT_EQ(business.Save(1), 0) << given.name.toStdString();
        return c->RecordId;
    }

    // The numbers of the rows the view shows, in its order.
    static std::vector<std::int32_t> Numbers(TVEK3Table& view, const QString& field = "ASIAKASNO") {
        std::vector<std::int32_t> numbers;
        // The walk uses the view's own cursor and leaves it past the last row, so a test has to
        // seek or search again before it calls Current.
        for (view.VEKTable.First(); !view.VEKTable.Eof(); view.VEKTable.Next())
            numbers.push_back(view.VEKTable.FieldByName(field).AsInteger());
        return numbers;
    }
    // Reads at the cursor without moving it, so the answer shows where the preceding seek or
    // search stopped.
    static std::int32_t Current(TVEK3Table& view, const QString& field = "ASIAKASNO") {
        return view.VEKTable.FieldByName(field).AsInteger();
    }

    // Made in SetUp, after the test's engine is chosen.
    std::optional<test::TempSession> session_;
    // Collects the messages shown during a test, so their text and count can be checked. As a
    // plain member it exists before SetUp makes the session.
    test::ScriptedPresenter presenter_;
    TVEK3Database* database_ = nullptr;
};

// Each of the six customers differs from the others in salesperson, group, activity or deletion,
// so a condition that is left out of the filter brings in a row that the expected list does not
// have.
TEST_F(PartyViews, SelectionFiltersBySalespersonGroupRangeAndActivity) {
    const std::int32_t g3 = AddGroup(3, 1);
    const std::int32_t g5 = AddGroup(5, 1);
    // A group whose code is 0, used by customer 14. Like customer 12, who has no group, this
    // customer must fall outside a range such as 3 to 4 but show when no range is in force.
    const std::int32_t g0 = AddGroup(0, 1);
    AddCustomer({10, "Alfa", "00100 HELSINKI", "", 7, g3});
    AddCustomer({11, "Beta", "00100 HELSINKI", "", 8, g5});
    AddCustomer({12, "Gamma", "00100 HELSINKI", "", 7, 0});
    AddCustomer({13, "Delta", "00100 HELSINKI", "", 7, g3, true});
    AddCustomer({14, "Epsilon", "00100 HELSINKI", "", 0, g0});
    const std::int32_t deleted = AddCustomer({15, "Zeta", "00100 HELSINKI", "", 7, g3});
    {
        CBUS3Asiakas business;
        // Delete acts on the row the table stands on, so the cursor is placed first. Customer 15
        // matches salesperson 7 and group 3 but must still be missing from each list below.
        ASSERT_TRUE(business.GetDao()->GetTable()->GotoId(deleted));
        ASSERT_EQ(business.Delete(), 0);
    }

    // Here active is 0 for active customers and 1 for inactive ones. The result is 0 when a
    // salesperson or a complete group range took part in the filter, and 1 when only the activity
    // did.
    struct Case {
        std::int32_t salesperson;
        std::int16_t first, last, active;
        int result;
        std::vector<std::int32_t> shown;
    };
    // Traced by hand: {0, 3, 5} keeps 10 (group 3) and 11 (group 5), but drops 12 and 14. {7, 3,
    // 3, 1} leaves 13, the inactive one. {8, 3, 3} is empty because 11, the one customer of
    // salesperson 8, is in group 5.
    const Case cases[] = {
        {0, 0, 0, 0, 1, {10, 11, 12, 14}},
        {0, 0, 0, 1, 1, {13}},
        {7, 0, 0, 0, 0, {10, 12}},
        {0, 3, 4, 0, 0, {10}},
        {0, 3, 5, 0, 0, {10, 11}},
        {0, 5, 0, 0, 1, {10, 11, 12, 14}}, // both codes needed for a range
        {0, 3, 0, 0, 1, {10, 11, 12, 14}},
        {7, 3, 3, 1, 0, {13}},
        {8, 3, 3, 0, 0, {}},
    };
    TDV3Asiakas view(database_);
    view.OpenTable();
    EXPECT_EQ(Numbers(view), (std::vector<std::int32_t>{10, 11, 12, 14})) << "a new view: live and active";
    for (const Case& c : cases) {
        // The cases share one open view, so they also show that a selection replaces the one
        // before it. If conditions piled up, the inactive-only second case would leave nothing for
        // the third, which expects 10 and 12.
        EXPECT_EQ(view.ApplySelection(c.salesperson, c.first, c.last, c.active), c.result)
            << view.FilterText().toStdString();
        EXPECT_EQ(Numbers(view), c.shown) << view.FilterText().toStdString();
    }
    // Fixes the form of the filter: live rows, activity, salesperson, then the two ends of the
    // range. Both ends are included, so a group with code 4 would still match.
    view.ApplySelection(7, 3, 4, 0);
    EXPECT_EQ(view.FilterText(), "(TILA = 0) AND (AKTIIVI = 0) AND (HENKKUNTAID = 7) AND (SIDOSLAJITUNNUS >= 3) AND "
                                 "(SIDOSLAJITUNNUS <= 4)");
    view.ApplyActiveFilter(1);
    EXPECT_EQ(Numbers(view), (std::vector<std::int32_t>{13}));
}

// The rows are added in neither index order. Names give 10, 20, 30 (Aho, Koski, Mäkinen) and
// postcodes give 20, 30, 10 (00100, 33100, 90100), so the lists tell those two indexes apart.
TEST_F(PartyViews, NearestKeySeeksFollowTheIndexInUse) {
    AddCustomer({30, "Mäkinen", "33100 TAMPERE", ""});
    AddCustomer({10, "Aho", "90100 OULU", ""});
    AddCustomer({20, "Koski", "00100 HELSINKI", ""});

    TDV3Asiakas view(database_);
    view.SetNameIndex();
    view.OpenTable();
    EXPECT_EQ(Numbers(view), (std::vector<std::int32_t>{10, 20, 30}));
    // The first argument is the kind of key: 1 for the name, 2 for the number, 3 for the postcode.
    // Each kind is used while its own index is in force. The seek stops at the first key not below
    // the text, so "KO" gives Koski.
    view.GotoNearestKey(1, "KO");
    EXPECT_EQ(Current(view), 20);
    view.GotoNearestKey(1, "ÖÖ");
    EXPECT_EQ(Current(view), 30) << "past the last key: the last row";

    // Switches the index on the open table; the new order applies without opening it again.
    view.SetPostcodeIndex();
    EXPECT_EQ(Numbers(view), (std::vector<std::int32_t>{20, 30, 10}));
    // No postcode equals 33000. It falls between 00100 and 33100, so the seek stops at customer
    // 30.
    view.GotoNearestKey(3, "33000");
    EXPECT_EQ(Current(view), 30);

    view.SetNumberIndex();
    // The text is compared as a customer number: 15 lies between 10 and 20, and the next one up is
    // 20.
    view.GotoNearestKey(2, "15");
    EXPECT_EQ(Current(view), 20);
    view.GotoNearestKey(9, "1");
    EXPECT_EQ(Current(view), 20) << "an unknown kind does nothing";
    // Kind 1 belongs to the key seeks. SearchNext finds nothing for it, unlike kinds 4, 5 and 6 in
    // the next test.
    EXPECT_FALSE(view.SearchNext(1, "x"));

    view.SetNameIndex();
    EXPECT_EQ(Numbers(view), (std::vector<std::int32_t>{10, 20, 30}));
}

// SearchNext looks for the text anywhere in a column, without regard to case: kind 4 in the name,
// 5 in the postcode and town, 6 in the phone. In name order the rows are Kivi, Puu, Rauta, so the
// expected hits for "oy" are 1 and then 3.
TEST_F(PartyViews, TextSearchesReadTheLookupColumnsAndContinue) {
    AddCustomer({1, "Puu Oy", "00100 HELSINKI", "09 111"});
    AddCustomer({2, "Kivi Ab", "33100 TAMPERE", "03 222"});
    AddCustomer({3, "Rauta oy", "90100 OULU", "08 333"});

    TDV3Asiakas view(database_);
    view.SetNameIndex();
    view.OpenTable();
    // SIDOSID in the customer row is the id under which the party's details are looked up. The
    // newly opened view stands on its first row, Kivi by name.
    EXPECT_EQ(view.LookupValue(Current(view, "SIDOSID"), "NIMI").ToString(), "Kivi Ab");

    view.VEKTable.First();
    ASSERT_TRUE(view.SearchNext(4, "OY"));
    EXPECT_EQ(Current(view), 1);
    // A search begins with the current row itself, so the cursor has to step off a hit before
    // going on; otherwise the same row would be found again.
    view.VEKTable.Next();
    ASSERT_TRUE(view.SearchNext(4, "oy"));
    EXPECT_EQ(Current(view), 3);
    view.VEKTable.Next();
    // The cursor has passed Rauta, the last row, and the search does not start over from the top.
    // A miss returns false and also shows a message.
    EXPECT_FALSE(view.SearchNext(4, "oy"));
    EXPECT_EQ(presenter_.last().text, "Haetavaa tietoa ei löydy !!!");

    view.VEKTable.First();
    // The hit is the very row the cursor stands on, which a search starting from the following row
    // would miss.
    ASSERT_TRUE(view.SearchNext(5, "tamp"));
    EXPECT_EQ(Current(view), 2);
    view.VEKTable.First();
    ASSERT_TRUE(view.SearchNext(6, "333"));
    EXPECT_EQ(Current(view), 3);
}

TEST_F(PartyViews, RefreshWithDetailsShowsAChangedName) {
    const std::int32_t id = AddCustomer({1, "Vanha", "00100 HELSINKI", ""});
    TDV3Asiakas view(database_);
    view.OpenTable();
    // This look-up also makes the view keep the party's details. Without it, the check after the
    // save would read the new name straight away.
    EXPECT_EQ(view.LookupValue(id, "NIMI").ToString(), "Vanha");
    {
        CBUS3Asiakas business;
        ASSERT_TRUE(business.GetDao()->GetTable()->GotoId(id));
        // Loads the stored row into the data object before the name is changed, so that Save(0)
        // writes the other fields back as they were.
        ASSERT_EQ(business.Read(), 0);
        DO3Asiakas* c = business.Customer();
        c->SetNamesAndAddress("Uusi", "", "", "Katu 1", "00100 HELSINKI", "", "");
        ASSERT_EQ(business.Save(0), 0);
    }
    EXPECT_EQ(view.LookupValue(id, "NIMI").ToString(), "Vanha") << "kept until refreshed";
    view.RefreshWithDetails();
    EXPECT_EQ(view.LookupValue(id, "NIMI").ToString(), "Uusi");
    EXPECT_TRUE(view.LookupValue(id, "SALDO").IsNull()) << "not a lookup column";
}

TEST_F(PartyViews, APageOfPartiesIsReadAtOnceAndKeptLikeSingleLookUps) {
    const std::int32_t puu = AddCustomer({1, "Puu Oy", "00100 HELSINKI", "09 111"});
    const std::int32_t kivi = AddCustomer({2, "Kivi Ab", "33100 TAMPERE", "03 222"});
    TDV3Asiakas view(database_);
    view.OpenTable();
    // A page may name the same party twice or hold an id that no party has; neither may disturb
    // the details of the others.
    view.PrefetchDetails({puu, kivi, 99999, puu});
    {
        CBUS3Asiakas business;
        ASSERT_TRUE(business.GetDao()->GetTable()->GotoId(puu));
        ASSERT_EQ(business.Read(), 0);
        business.Customer()->SetNamesAndAddress("Uusi", "", "", "Katu 1", "00100 HELSINKI", "", "");
        // Saved after the page was read, so "Puu Oy" below can only come from the details the view
        // kept.
        ASSERT_EQ(business.Save(0), 0);
    }
    EXPECT_EQ(view.LookupValue(puu, "NIMI").ToString(), "Puu Oy") << "kept until refreshed";
    EXPECT_EQ(view.LookupValue(kivi, "PUHELIN").ToString(), "03 222");
    EXPECT_TRUE(view.LookupValue(99999, "NIMI").IsNull()) << "a party without details";
    view.RefreshWithDetails();
    // The refresh dropped the kept page, so this one has to read the database again and brings the
    // new name.
    view.PrefetchDetails({puu});
    EXPECT_EQ(view.LookupValue(puu, "NIMI").ToString(), "Uusi");
}

TEST_F(PartyViews, APageReadTakesTheShownColumnsAndTheRestComesWhenAskedFor) {
    const std::int32_t puu = AddCustomer({1, "Puu Oy", "00100 HELSINKI", "09 111"});
    TDV3Asiakas view(database_);
    view.OpenTable();
    // Column names are matched without regard to case. SALDO is not a look-up column, as the
    // refresh test shows, and asking for it does not spoil the page.
    view.Lookup().SetPageColumns({"nimi", "PUHELIN", "SALDO"});
    view.PrefetchDetails({puu, 99999});
    {
        CBUS3Asiakas business;
        ASSERT_TRUE(business.GetDao()->GetTable()->GotoId(puu));
        ASSERT_EQ(business.Read(), 0);
        // Changes the name, which the page has read, as well as the street, which it has not. The
        // two then show different states of the same party.
        business.Customer()->SetNamesAndAddress("Uusi", "", "", "Tie 2", "33100 TAMPERE", "", "");
        ASSERT_EQ(business.Save(0), 0);
    }
    const int name = PartyDetailsLookup::ColumnIndex("NIMI");
    const int street = PartyDetailsLookup::ColumnIndex("lahiosoite");
    ASSERT_GE(name, 0);
    // Checked first because a negative index makes LookupValue return null, which would look like
    // missing details instead of a wrong column name.
    ASSERT_GE(street, 0);
    EXPECT_EQ(view.LookupValue(puu, name).ToString(), "Puu Oy") << "a shown column, kept as the page read it";
    // The street is read from the database now and so shows the saved change. That later read must
    // not replace the columns the page already brought, which is why the name is checked once more
    // after it.
    EXPECT_EQ(view.LookupValue(puu, street).ToString(), "Tie 2") << "a column the page did not read";
    EXPECT_EQ(view.LookupValue(puu, name).ToString(), "Puu Oy") << "still as the page read it, until refreshed";
    EXPECT_EQ(view.LookupValue(puu, "PUHELIN").ToString(), "09 111");
    EXPECT_TRUE(view.LookupValue(99999, street).IsNull()) << "a party without details";
    EXPECT_TRUE(view.LookupValue(puu, -1).IsNull());
    // Valid columns run from 0 to size - 1, so -1 and size are the nearest indexes outside on
    // either side.
    EXPECT_TRUE(view.LookupValue(puu, static_cast<int>(PartyDetailsLookup::Columns().size())).IsNull());

    view.RefreshWithDetails();
    view.Lookup().SetPageColumns({});
    view.PrefetchDetails({puu});
    EXPECT_EQ(view.LookupValue(puu, name).ToString(), "Uusi") << "no page columns: read when asked for";
}

// However the columns were read (a page of some or all of them, the rest
// when asked for, single look-ups), each party's column reads as a single
// look-up reads it: empty columns between full ones, letters beyond ASCII,
// two parties asked for in turn.
TEST_F(PartyViews, EveryWayOfReadingAPartyGivesTheSameColumns) {
    // Unlike AddCustomer, this fills the third name and the e-mail and leaves the second name
    // empty, which gives an empty column between two full ones.
    const auto add = [&](std::int32_t number, const QString& name, const QString& name3, const QString& phone,
                         const QString& email) {
        CBUS3Asiakas business;
        DO3Asiakas* c = business.Customer();
        c->AAKKOSID = name.toUpper();
        c->ASIAKASNO = number;
        c->SetNamesAndAddress(name, "", name3, "Tie 1", "00100 HELSINKI", "Suomi", "FI");
        c->PUHELIN = phone;
        c->EMAIL = email;
        EXPECT_EQ(business.Save(1), 0);
        return c->RecordId;
    };
    const std::int32_t a = add(1, "Ääni Oy", "Kolmas nimi", "09 111", "aani@example.fi");
    const std::int32_t b = add(2, "B", "", "", "b@example.fi");
    // A customer whose details are gone reads as one without details.
    const std::int32_t c = add(3, "C", "", "", "");
    // Removes the detail row but leaves the customer row. The list therefore still has three rows,
    // while look-ups for c must give null.
    database_->Connection().Execute(QStringLiteral("DELETE FROM SIDOSDET WHERE SIDOSID = ?"), {store::Value(c)});
    const std::vector<std::int32_t> parties{a, b, c, 99999};
    const int columns = static_cast<int>(PartyDetailsLookup::Columns().size());
    // A flat table: the value of party p in column k is at p * columns + k, so 2 * columns is the
    // first column of c. The text "<null>" stands for a null value and keeps it apart from an
    // empty one.
    std::vector<QString> expected;
    {
        // The reference values come from a view of their own that never reads a page, and the
        // block ends its life before the page views are made.
        TDV3Asiakas single(database_);
        single.OpenTable();
        for (const std::int32_t party : parties) {
            for (int column = 0; column < columns; ++column) {
                const store::Value value = single.LookupValue(party, column);
                expected.push_back(value.IsNull() ? QStringLiteral("<null>") : value.ToString());
            }
        }
    }
    EXPECT_EQ(expected[0], "Ääni Oy");
    EXPECT_EQ(expected[static_cast<size_t>(PartyDetailsLookup::ColumnIndex("NIMI3"))], "Kolmas nimi");
    EXPECT_EQ(expected[static_cast<size_t>(2 * columns)], "<null>") << "a party without details";
    EXPECT_EQ(expected[static_cast<size_t>(3 * columns)], "<null>") << "no such party";

    // Four choices of columns, each run with and without the join: the full set, three with an
    // empty one among them, a single one, and none, where the columns have to be read when asked
    // for.
    const QStringList pageColumns[] = {PartyDetailsLookup::Columns(), {"NIMI2", "NIMI3", "EMAIL"}, {"PUHELIN"}, {}};
    for (const QStringList& page : pageColumns) {
        // A page of parties read by their numbers, or a list's page that
        // brings the details with its rows (all but b's row, which the page
        // took from elsewhere and which is read by its number).
        for (const bool joined : {false, true}) {
            SCOPED_TRACE(page.join(QLatin1Char(',')).toStdString() + (joined ? " joined" : ""));
            TDV3Asiakas view(database_);
            view.OpenTable();
            view.Lookup().SetPageColumns(page);
            if (joined) {
                // Two cursors over the same table: list gets the joined details with its rows,
                // apart reads plain rows.
                store::CursorView list(view.VEKTable);
                list.SetPageJoin(view.Lookup().PageJoin(QStringLiteral("SIDOSID")));
                // The join must be in force for the empty column choice too.
                ASSERT_TRUE(list.JoinActive());
                store::CursorView apart(view.VEKTable);
                std::vector<store::ViewRow> rows = list.First(10);
                const std::vector<store::ViewRow> plainRows = apart.First(10);
                ASSERT_EQ(rows.size(), 3U);
                ASSERT_EQ(plainRows.size(), 3U);
                const int party = list.FieldIndex(QStringLiteral("SIDOSID"));
                for (size_t i = 0; i < rows.size(); ++i) {
                    if (rows[i].At(party).ToInt() == b)
                        rows[i] = plainRows[i];
                }
                view.ReadPageDetails(rows, party);
            } else {
                // Another order than in parties, with a repeated, so details must be filed by
                // party id and not by their place in the page.
                view.PrefetchDetails({b, a, 99999, c, a});
            }
            // The text a list cell shows: the value's text, empty for null.
            const auto shown = [&](size_t p, int column) {
                const QString& value = expected[p * static_cast<size_t>(columns) + static_cast<size_t>(column)];
                // Qt treats a null and an empty QString as equal, so the text check cannot tell a
                // null column from an empty one. The value check next to it does.
                return value == QStringLiteral("<null>") ? QString() : value;
            };
            // Column by column, the parties in turn, the text asked for
            // first; then party by party, the value first.
            for (int column = 0; column < columns; ++column) {
                for (size_t p = 0; p < parties.size(); ++p) {
                    EXPECT_EQ(view.LookupText(parties[p], column), shown(p, column)) << p << " " << column;
                    const store::Value value = view.LookupValue(parties[p], column);
                    EXPECT_EQ(value.IsNull() ? QStringLiteral("<null>") : value.ToString(),
                              expected[p * static_cast<size_t>(columns) + static_cast<size_t>(column)])
                        << p << " " << column;
                }
            }
            for (size_t p = 0; p < parties.size(); ++p) {
                // By now the columns have been asked for once. Going through them backwards checks
                // that the kept values do not depend on the order of asking.
                for (int column = columns - 1; column >= 0; --column) {
                    const store::Value value = view.LookupValue(parties[p], column);
                    EXPECT_EQ(value.IsNull() ? QStringLiteral("<null>") : value.ToString(),
                              expected[p * static_cast<size_t>(columns) + static_cast<size_t>(column)])
                        << p << " " << column;
                    EXPECT_EQ(view.LookupText(parties[p], column), shown(p, column)) << p << " " << column;
                }
            }
            // No party, or a column the lookup does not have: nothing to show.
            for (const auto& [party, column] : {std::pair{0, 0}, std::pair{a, -1}, std::pair{a, columns}}) {
                EXPECT_TRUE(view.LookupValue(party, column).IsNull()) << party << " " << column;
                EXPECT_EQ(view.LookupText(party, column), QString()) << party << " " << column;
            }
        }
    }
}

// Code 1 is stored once for each type, so the code alone cannot decide where a group belongs. Each
// view has to select by type: the supplier view shows 1 and 4, the customer view just its own 1.
TEST_F(PartyViews, GroupViewsKeepToTheirPartyType) {
    AddGroup(1, 1);
    AddGroup(1, 2);
    AddGroup(4, 2);
    TDV3Toimryhm suppliers(database_);
    suppliers.OpenTable();
    TDV3Asiaryhm customers(database_);
    customers.OpenTable();
    EXPECT_EQ(Numbers(suppliers, "SIDOSLAJITUNNUS"), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(Numbers(customers, "SIDOSLAJITUNNUS"), (std::vector<std::int32_t>{1}));
    for (suppliers.VEKTable.First(); !suppliers.VEKTable.Eof(); suppliers.VEKTable.Next())
        EXPECT_EQ(suppliers.VEKTable.FieldByName("SIDOSTYYPPI").AsInteger(), 2);
}

TEST_F(PartyViews, ContactViewShowsTheTitleAndOneParty) {
    DO3Titteli title;
    // The title goes straight to its table without a business object, so the test draws the record
    // id itself. Liisa's row refers to that id below.
    title.RecordId = database_->NewRecordId();
    title.TITTELINIMI = "Toimitusjohtaja";
    {
        TDB3Titteli titles(database_, true);
        ASSERT_EQ(titles.AppendObject(&title), 0);
    }
    for (auto [party, name] : {std::pair{100, "Liisa"}, std::pair{100, "Aapo"}, std::pair{200, "Ville"}}) {
        CBUS3Sidoshenk people(std::make_unique<TDB3Sidoshenk>(nullptr, true));
        auto* person = static_cast<DO3Sidoshenk*>(people.GetDao()->GetDataObject());
        person->SIDOSID = party;
        person->SIDOSTYYPPI = 1;
        person->NIMI = name;
        // The name is a character pointer here; wrapping it in QString compares the text, not the
        // addresses. Aapo gets no title, so the list must show an empty one for him.
        if (party == 100 && QString(name) == "Liisa")
            DO3Titteli::SetRefId(person->Title, title.RecordId);
        ASSERT_EQ(people.Save(1), 0);
    }
    auto view = std::make_unique<TDV3Sidoshenk>(database_);
    view->SetIndexName("UNQ_SIDOSHENK");
    // The DAO takes ownership of the view on the next line, so the plain pointer is taken before
    // the move. It stays usable as long as dao lives.
    TDV3Sidoshenk* table = view.get();
    CDAO3Sidoshenk dao(std::move(view));
    table->OpenTable();
    dao.FilterByParty(100);
    std::vector<QString> names;
    for (table->VEKTable.First(); !table->VEKTable.Eof(); table->VEKTable.Next())
        names.push_back(table->VEKTable.FieldByName("NIMI").AsString() + "/" +
                        table->GetFieldUpperText("LOOK_TITTELI"));
    // Liisa was saved first but comes second, as the index sorts by name within the party. Ville
    // belongs to party 200 and is filtered out. The title was stored in mixed case and is shown in
    // capitals.
    EXPECT_EQ(names, (std::vector<QString>{"Aapo/", "Liisa/TOIMITUSJOHTAJA"}));
    // The loop left the cursor past the end; this seek brings it back to the first name not below
    // "L".
    dao.GotoNearestCodeText("L");
    EXPECT_EQ(table->VEKTable.FieldByName("NIMI").AsString(), "Liisa");
}

TEST_F(PartyViews, OlderPurchaseRecordsFindTheirSuppliersThroughThePartyLayer) {
    CBUS3Toimitta business;
    DO3Toimitta* s = business.Supplier();
    s->AAKKOSID = "TUKKU";
    s->TOIMITTANO = 5;
    s->SetNamesAndAddress("Tukku Oy", "", "", "", "", "", "");
    ASSERT_EQ(business.Save(1), 0);

    // Fills the shared supplier access with functions from the party layer; TearDown empties it
    // again.
    InstallPartyAccess();
    const SupplierAccess& access = GetSupplierAccess();
    // Both functions must be set before they are called below.
    ASSERT_TRUE(access.NewSupplier && access.FindSupplierById);
    EXPECT_NE(dynamic_cast<DO3Toimitta*>(access.NewSupplier().get()), nullptr);
    const std::unique_ptr<DA3OrvelDbObj> found = access.FindSupplierById(s->RecordId);
    // Proves the real type first; the static_cast on the next line relies on it.
    ASSERT_NE(dynamic_cast<DO3Toimitta*>(found.get()), nullptr);
    EXPECT_EQ(static_cast<DO3Toimitta*>(found.get())->NIMI, "Tukku Oy");
    // An id no supplier has gives a null pointer, and the final check makes sure that no message
    // went with it.
    EXPECT_EQ(access.FindSupplierById(s->RecordId + 1000), nullptr);
    EXPECT_EQ(presenter_.count(), 0) << "the look-up shows nothing";
}

} // namespace
} // namespace orvel
