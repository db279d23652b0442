/*
 * Checks how a mailing list is filled from customers, how its entries are read back and how label
 * lines are numbered. Build runs BuildFromCustomers on a list, and Entries turns the stored rows
 * into short texts that a case can compare. The customers are made in the constructor and differ
 * in group, salesperson, post code, activity and persons, so that each condition picks a different
 * set. Rebuilding takes two steps: ConfirmKeepEntries asks the user and, on No, empties the list,
 * and only then does BuildFromCustomers add to what is left. The scripted presenter gives the
 * answers and counts the questions.
 */
#include "data/parties/mailing_business.h"
#include "data/parties/mailing_labels.h"
#include "tests/data/parties/mailing_fixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

// The cases name only the conditions and fields they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvel {
namespace {

// Four customers: Alfa (salesperson 500, group 1, two live persons and one
// deleted), Beta (group 3, a mailing address without a country, no persons),
// Gamma (salesperson 500, group 5, not active, one person) and Delta
// (deleted). The selected entries are named "number" or "number:person".
class MailingBuild : public test::MailingFixture {
protected:
    MailingBuild() {
        // Only Aino gets this title, so the label view is tried both with and without one.
        const std::int32_t title = AddTitle(QStringLiteral("Toimitusjohtaja"));
        alfa = AddCustomer({.number = 1,
                            .name = QStringLiteral("Alfa Oy"),
                            .street = QStringLiteral("Alfakatu 1"),
                            .postal = QStringLiteral("00100 HELSINKI"),
                            .group = 1,
                            .salesperson = 500});
        AddPerson(alfa, QStringLiteral("Aino Alfa"), title);
        AddPerson(alfa, QStringLiteral("Antti Alfa"));
        AddPerson(alfa, QStringLiteral("Poistettu Alfa"), 0, true);
        beta = AddCustomer({.number = 2,
                            .name = QStringLiteral("Beta Oy"),
                            .street = QStringLiteral("Betakuja 2"),
                            .postal = QStringLiteral("00500 HELSINKI"),
                            .country = QStringLiteral("Suomi"),
                            .group = 3,
                            .mailStreet = QStringLiteral("PL 7"),
                            .mailPostal = QStringLiteral("00501 HELSINKI")});
        gamma = AddCustomer({.number = 3,
                             .name = QStringLiteral("Gamma Oy"),
                             .street = QStringLiteral("Gammatie 3"),
                             .postal = QStringLiteral("33100 TAMPERE"),
                             .group = 5,
                             .salesperson = 500,
                             .inactive = true});
        AddPerson(gamma, QStringLiteral("Gerda Gamma"));
        const std::int32_t delta =
            AddCustomer({.number = 4, .name = QStringLiteral("Delta Oy"), .postal = QStringLiteral("90100 OULU")});
        // A customer counts as deleted when TILA holds its own record id. It is set after the save
        // by a direct update, and Delta must then stay out of every selection.
        database().Connection().Execute(QStringLiteral("UPDATE ASIAKAS SET TILA = SIDOSID WHERE SIDOSID = ?"), {delta});
        list = AddList(QStringLiteral("JOULUKORTIT"));
    }

    // The entries of the list as "customer number" or "number:person", sorted.
    QStringList Entries(std::int32_t listId) {
        // The join to SIDOSHENK is a left one because an entry may have no person; COALESCE then
        // gives an empty name and the entry is shown as the number alone. The inner join to
        // ASIAKAS drops an entry whose customer row does not exist.
        const auto rows = database().Connection().Query(
            QStringLiteral("SELECT a.ASIAKASNO, COALESCE(h.NIMI, ''), t.SIDOSTYYPPI FROM SIDOSTARRA t "
                           "JOIN ASIAKAS a ON a.SIDOSID = t.SIDOSID "
                           "LEFT JOIN SIDOSHENK h ON h.SIDOSHENKID = t.SIDOSHENKID WHERE t.POSTLISTAID = ?"),
            {listId});
        QStringList entries;
        for (const auto& row : rows.rows) {
            EXPECT_EQ(row.at(2).ToInt(), 1) << "party type of a customer";
            const QString person = row.at(1).ToString();
            entries << (person.isEmpty() ? row.at(0).ToString() : row.at(0).ToString() + u':' + person);
        }
        // The query has no ORDER BY, so the texts are sorted here to make comparison independent
        // of row order.
        entries.sort();
        return entries;
    }

    // A listId of 0 means the fixture's own list. The result is that of BuildFromCustomers, 0 on
    // success.
    int Build(const MailingBuildConditions& conditions, std::int32_t listId = 0) {
        CBUS3Sidostarra business;
        return business.BuildFromCustomers(nullptr, listId != 0 ? listId : list, conditions);
    }

    std::int32_t alfa = 0, beta = 0, gamma = 0, list = 0;
};

TEST_F(MailingBuild, EachConditionSelectsItsCustomers) {
    struct Case {
        const char* name;
        MailingBuildConditions conditions;
        QStringList expected;
    };
    // Both bounds of a range are included: groups 1 to 3 take Alfa (1) and Beta (3), and post
    // codes 100 to 500 take 00100 and 00500. Beta's mailing post code, 00501, would be 501 and
    // outside, so it is the street address that is compared. With considerPersons a customer gives
    // one entry for each live person, and Beta, having none, appears only when oneLabelAlways is
    // set. In the last case Gamma matches salesperson and group but is left out as not active.
    const Case cases[] = {
        {"no conditions: every live customer", {}, {"1", "2", "3"}},
        {"salesperson", {.salespersonId = 500}, {"1", "3"}},
        {"group range", {.groupFrom = 1, .groupTo = 3}, {"1", "2"}},
        {"group range with one bound 0 is ignored", {.groupFrom = 1, .groupTo = 0}, {"1", "2", "3"}},
        // "00100" to "00500" as typed, compared as whole numbers.
        {"post-code range", {.postcodeFrom = 100, .postcodeTo = 500}, {"1", "2"}},
        {"active only", {.activeOnly = true}, {"1", "2"}},
        {"persons", {.considerPersons = true}, {"1:Aino Alfa", "1:Antti Alfa", "3:Gerda Gamma"}},
        {"persons, one label always",
         {.considerPersons = true, .oneLabelAlways = true},
         {"1:Aino Alfa", "1:Antti Alfa", "2", "3:Gerda Gamma"}},
        {"all together",
         {.salespersonId = 500, .groupFrom = 1, .groupTo = 9, .considerPersons = true, .activeOnly = true},
         {"1:Aino Alfa", "1:Antti Alfa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case fills a list of its own, because building adds to entries already there and
        // the cases would otherwise mix.
        const std::int32_t own = AddList(QString::fromLatin1(c.name).toUpper());
        EXPECT_EQ(Build(c.conditions, own), 0);
        EXPECT_EQ(Entries(own), c.expected);
    }
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(MailingBuild, RebuildingMergesOrClearsAsAnswered) {
    const std::int32_t other = AddList(QStringLiteral("MUU"));
    ASSERT_EQ(Build({}, other), 0);
    // Groups 1 to 3 put Alfa and Beta on the list, so Gamma can only arrive through the rebuild.
    ASSERT_EQ(Build({.groupFrom = 1, .groupTo = 3}), 0);
    const int firstAlfaId = database()
                                .Connection()
                                .Query(QStringLiteral("SELECT SIDOSTARRAID FROM SIDOSTARRA WHERE POSTLISTAID = ? "
                                                      "AND SIDOSID = ?"),
                                       {list, alfa})
                                .rows.at(0)
                                .at(0)
                                .ToInt();

    // Yes: the same (customer, person) is updated with a new id, new ones are
    // added and those outside the new conditions stay.
    CBUS3Sidostarra business;
    presenter.Answer(kResultYes);
    EXPECT_EQ(business.ConfirmKeepEntries(list), 0);
    EXPECT_EQ(presenter.last().text, "Käytetäänkö olemassa olevaa\ntarraluetteloa ?");
    // Salesperson 500 selects Alfa and Gamma: Alfa's entry is replaced, Gamma's is added and
    // Beta's stays from the first build, which makes 1, 2, 3.
    ASSERT_EQ(business.BuildFromCustomers(nullptr, list, {.salespersonId = 500}), 0);
    EXPECT_EQ(Entries(list), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Count(QStringLiteral("SIDOSTARRA"), QStringLiteral("POSTLISTAID = ? AND SIDOSID = ?"), {list, alfa}), 1);
    EXPECT_EQ(Count(QStringLiteral("SIDOSTARRA"), QStringLiteral("SIDOSTARRAID = ?"), {firstAlfaId}), 0);

    // No: the list first loses all its entries; the other list keeps its own.
    presenter.Answer(kResultNo);
    // The entries are gone as soon as this call returns, before any build. It returns 0 for Yes
    // and No alike, so the result does not tell which was answered.
    EXPECT_EQ(business.ConfirmKeepEntries(list), 0);
    EXPECT_EQ(Entries(list), QStringList{});
    // Only Gamma's 33100 lies in this range; Alfa and Beta would still be listed if the clearing
    // had not happened.
    ASSERT_EQ(business.BuildFromCustomers(nullptr, list, {.postcodeFrom = 33000, .postcodeTo = 33999}), 0);
    EXPECT_EQ(Entries(list), QStringList{"3"});
    EXPECT_EQ(Entries(other), (QStringList{"1", "2", "3"}));

    // An empty list asks nothing.
    presenter.clear();
    EXPECT_EQ(business.ConfirmKeepEntries(AddList(QStringLiteral("TYHJA"))), 0);
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(MailingBuild, LabelViewLooksUpNamesPersonsAndFallsBackFieldByField) {
    // Both person options are set so that Beta, which has no person, still gets a label and its
    // empty name and title fields can be seen.
    ASSERT_EQ(Build({.considerPersons = true, .oneLabelAlways = true}), 0);
    TDV3Sidostarra view(&database(), true);
    view.ApplyFilter(QStringLiteral("(POSTLISTAID = %1)").arg(list));
    view.SortByAlphabet();
    QStringList seen;
    for (view.VEKTable.First(); !view.VEKTable.Eof(); view.VEKTable.Next()) {
        // The fields belong to the row the table stands on, so they are fetched again after each
        // move.
        const LabelViewFields f = view.CurrentFields();
        seen << f.NIMI + u'/' + f.HENKNIMI + u'/' + f.TITTELI + u'/' + f.TLAHIOSOITE + u'/' + f.TPOSTIOSOITE + u'/' +
                    f.TMAA;
    }
    // Each text is name/person/title/street/postal/country, and an empty part leaves two slashes
    // side by side. Beta shows the fallback for single fields: its mailing address has street and
    // postal but no country, so only the country comes from the party.
    EXPECT_EQ(seen,
              (QStringList{"Alfa Oy/Aino Alfa/Toimitusjohtaja/Alfakatu 1/00100 HELSINKI/",
                           "Alfa Oy/Antti Alfa//Alfakatu 1/00100 HELSINKI/",
                           // The mailing street and postal address, the party's own country.
                           "Beta Oy///PL 7/00501 HELSINKI/Suomi", "Gamma Oy/Gerda Gamma//Gammatie 3/33100 TAMPERE/"}));

    // Gamma's 33100 is the highest post code on the list, so it must come last.
    view.SortByPostcode();
    view.VEKTable.Last();
    EXPECT_EQ(view.CurrentFields().NIMI, "Gamma Oy");
}

TEST_F(MailingBuild, ReadingAnEntryLoadsItsPartyAndPerson) {
    ASSERT_EQ(Build({.considerPersons = true}), 0);
    CBUS3Sidostarra business;
    TVEK3Table* table = business.GetDao()->GetTable();
    // List and customer together find one single entry here, because Gamma has just one person.
    // Read then works on the row located.
    ASSERT_TRUE(table->LocateValues(QStringLiteral("POSTLISTAID;SIDOSID"), {list, gamma}, 2));
    ASSERT_EQ(business.Read(), 0);
    table->VEKTable.Cancel();
    const auto* entry = static_cast<DO3Sidostarra*>(business.GetDao()->GetDataObject());
    EXPECT_EQ(entry->Party->NIMI, "Gamma Oy");
    // AddCustomer stores the sort name in upper case, so this differs from NIMI.
    EXPECT_EQ(entry->Party->AAKKOSID, "GAMMA OY");
    EXPECT_EQ(entry->Contact->NIMI, "Gerda Gamma");
}

TEST(LabelLineOrder, DefaultsAndCount) {
    DT3SidostarraJarj order;
    EXPECT_EQ(order.PrintedLineCount(), 5);
    EXPECT_EQ(order.Line(LabelItem::Henknimi), 1);
    EXPECT_EQ(order.Line(LabelItem::Postiosoite), 5);
    // Gives every item a line of its own, from 1 up to the number of items, so all eight count as
    // printed.
    for (int item = 0; item < kLabelItemCount; ++item)
        order.SetLine(static_cast<LabelItem>(item), item + 1);
    EXPECT_EQ(order.PrintedLineCount(), 8);
    order.SetLine(LabelItem::Maa, 9);
    EXPECT_EQ(order.Line(LabelItem::Maa), 0);
    EXPECT_EQ(order.PrintedLineCount(), 7);
}

} // namespace
} // namespace orvel
