/*
 * Tests the open offers report against offers written straight into the store. The fixture's
 * constructor makes the tables and the fixed staff, party, name version and contact rows; each
 * test then adds its own offers, prepares the work table, calls Build and reads the lines back
 * through ShownRows. The work table has to be prepared before Build, and Ready is checked before
 * the lines are trusted. The tests cover which offers are chosen, what a line shows of names and
 * sums, and what is told when a handler's staff row is missing.
 */
#include "data/parties/party_minor_objects.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_objects_staff.h"
#include "data/reports/open_offers.h"
#include "data/sales/offer_objects.h"
#include "data/sales/offer_tables.h"
#include "tests/data/reports/report_rows_fixture.h"
#include "tests/support/register_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
// A namespace of its own: the test files are compiled together.
namespace open_offers {
namespace {

using test::ShownRows;

// Days are plain integers here, as the date columns store them, which leaves 0 free to mean "no
// bound" in the calls of Build.
int OfferDay(int y, int m, int d) {
    return test::ReportDay(y, m, d);
}

// Offers of two handlers (7 "Virtanen Ville" and 8 "Lahti" without first
// names), one of a handler without a staff row (9), one without a handler;
// customers with a party row, an offer without a customer that has a name
// version, and one whose customer row is missing.
class OpenOffers : public test::RegisterFixture {
protected:
    // One row of TARJOUS. Tests fill it by position, so a new or moved field shifts the values of
    // each initialiser below. A 0 in customer, nameVersion, contact or handler means that the
    // offer has none, and total includes vat.
    struct Offer {
        int id;
        const char* number;
        int state;
        int offerDay;
        int followUpDay;
        int customer;
        int nameVersion;
        int contact;
        int handler;
        double total;
        double vat;
        double rate;
        // Hundredths of a per cent: 2400 is shown as 24 and 1400 as 14.
        int vatHundredths;
    };

    OpenOffers() {
        store::Connection& c = database().Connection();
        c.EnsureTable(TarjousDeclaration().Definition());
        c.EnsureTable(SidosdetDeclaration().Definition());
        c.EnsureTable(SidosnimiDeclaration().Definition());
        c.EnsureTable(SidoshenkDeclaration().Definition());
        c.EnsureTable(HenkkuntaDeclaration().Definition());
        c.Execute(QStringLiteral("INSERT INTO HENKKUNTA (HENKKUNTAID, TUNNUS, SUKUNIMI, ETUNIMET, TILA) VALUES "
                                 "(7, 'VV', 'Virtanen', 'Ville', 0), (8, 'LA', 'Lahti', '', 0)"));
        c.Execute(QStringLiteral("INSERT INTO SIDOSDET (SIDOSID, NIMI, NIMI2) VALUES (1, 'Alfa Oy', 'Myynti')"));
        // Version 30 belongs to no customer, so it can only be reached through the offer's own
        // SIDOSNIMIID. Version 31 gives customer 1 an older name, which must not appear in a line:
        // if it did, the report would have preferred the version to the party row.
        c.Execute(QStringLiteral("INSERT INTO SIDOSNIMI (SIDOSNIMIID, SIDOSID, VERSIO, NIMI, NIMI2) VALUES "
                                 "(30, 0, 1, 'Beta Tmi', 'Varasto'), (31, 1, 1, 'Alfa vanha', 'Vanha osasto')"));
        c.Execute(QStringLiteral(
            "INSERT INTO SIDOSHENK (SIDOSHENKID, SIDOSTYYPPI, SIDOSID, NIMI, TILA) VALUES (40, 1, 1, 'Anna Alfa', 0)"));
    }

    // The bound values follow the column list one by one, so both must be changed together. The
    // follow-up day goes into TILAPAIVA.
    void Add(const std::vector<Offer>& offers) {
        store::Connection& c = database().Connection();
        for (const Offer& o : offers)
            c.Execute(
                QStringLiteral("INSERT INTO TARJOUS (TARJOUSID, TARJOUSNO, TILA, TARJOUSPAIVA, TILAPAIVA, SIDOSID, "
                               "SIDOSNIMIID, SIDOSHENKID, KASITTELIJAID, TARJOUSYHT, ALVSUMMA, VALKURSSI, ALVPROS) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {o.id, QString::fromLatin1(o.number), o.state, o.offerDay, o.followUpDay, o.customer, o.nameVersion,
                 o.contact, o.handler, o.total, o.vat, o.rate, o.vatHundredths});
    }

    // T-4 and T-5 lie inside the March and April periods of the test, so only their state can keep
    // them out. T-3 has a follow-up day before its offer day, which makes the two date ranges
    // choose different offers.
    void AddPeriodOffers() {
        Add({
            {1, "T-1", kOfferOpen, OfferDay(2024, 3, 1), OfferDay(2024, 5, 20), 1, 31, 0, 7, 124, 24, 0, 2400},
            {2, "T-2", kOfferOpen, OfferDay(2024, 3, 15), OfferDay(2024, 4, 10), 1, 31, 0, 8, 124, 24, 0, 2400},
            {3, "T-3", kOfferOpen, OfferDay(2024, 4, 2), OfferDay(2024, 4, 1), 1, 31, 0, 7, 124, 24, 0, 2400},
            {4, "T-4", kOfferProcessed, OfferDay(2024, 3, 10), OfferDay(2024, 4, 5), 1, 31, 0, 7, 124, 24, 0, 2400},
            {5, "T-5", kOfferTemplate, OfferDay(2024, 3, 10), OfferDay(2024, 4, 5), 1, 31, 0, 0, 124, 24, 0, 2400},
        });
    }

    // The offer number is in TEKSTI4. The numbers come in the order shown, so comparing the lists
    // checks the sorting as well as the choice.
    static QStringList Numbers(TDR3Raportti& table) {
        QStringList numbers;
        for (const DO3Raportti& row : ShownRows(table))
            numbers << row.TEKSTI4;
        return numbers;
    }
};

TEST_F(OpenOffers, TheHandlerAndTheBoundsOfEitherDateChooseTheOpenOffers) {
    AddPeriodOffers();
    struct Case {
        const char* what;
        int handler, offerFrom, offerTo, followUpFrom, followUpTo;
        QStringList numbers;
    };
    // A 0 leaves its condition out, and the conditions given must hold together. With handler 7
    // and follow-up dates of April, T-1 falls out by its date of 20 May and T-2 by its handler 8,
    // which leaves T-3.
    const Case cases[] = {
        {"every open offer", 0, 0, 0, 0, 0, {"T-1", "T-2", "T-3"}},
        {"one handler", 7, 0, 0, 0, 0, {"T-1", "T-3"}},
        {"offer dates from", 0, OfferDay(2024, 3, 15), 0, 0, 0, {"T-2", "T-3"}},
        {"offer dates to, the bound included", 0, 0, OfferDay(2024, 3, 15), 0, 0, {"T-1", "T-2"}},
        {"offer dates of March", 0, OfferDay(2024, 3, 1), OfferDay(2024, 3, 31), 0, 0, {"T-1", "T-2"}},
        {"follow-up dates of April", 0, 0, 0, OfferDay(2024, 4, 1), OfferDay(2024, 4, 30), {"T-2", "T-3"}},
        {"handler and follow-up date", 7, 0, 0, OfferDay(2024, 4, 1), OfferDay(2024, 4, 30), {"T-3"}},
        {"an empty period", 0, OfferDay(2025, 1, 1), 0, 0, 0, {}},
    };
    TDR3TarjousAvoimet report(&database());
    report.PrepareWorkTable(QStringLiteral("RAP112"), 1);
    // The same report is built again for each case, so a line left over from the build before
    // would show up in the next list.
    for (const Case& c : cases) {
        report.Build(c.handler, c.offerFrom, c.offerTo, c.followUpFrom, c.followUpTo);
        EXPECT_EQ(report.Ready, 1) << c.what;
        EXPECT_EQ(Numbers(report), c.numbers) << c.what;
    }
    // Handlers 7 and 8 both have staff rows, and an empty result is not told to the user either.
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(OpenOffers, RowsCarryNamesContactHandlerAndTheSumInTheOffersRate) {
    // The sum is the total less VAT, divided by the rate when there is one: (1240 - 240) / 2 =
    // 500, and (10 - 0) / -0.5 = -20, so a negative rate is used as it stands. Contact 99 has no
    // row and must give an empty text without stopping the build.
    Add({
        // 1240 with 240 VAT at rate 2: 500.
        {1, "K-1", kOfferOpen, OfferDay(2024, 3, 1), OfferDay(2024, 3, 20), 1, 31, 40, 7, 1240, 240, 2, 2400},
        // No customer: the name version's lines; no rate: unconverted.
        {2, "K-2", kOfferOpen, OfferDay(2024, 3, 2), OfferDay(2024, 3, 21), 0, 30, 0, 8, 114, 14, 0, 1400},
        // A rate zero at 6 decimals leaves the sum as it is.
        {3, "K-3", kOfferOpen, OfferDay(2024, 3, 3), OfferDay(2024, 3, 22), 0, 0, 0, 0, 50.5, 0.5, 0.0000004, 0},
        // A customer without a party row shows no names, not the name version's.
        {4, "K-4", kOfferOpen, OfferDay(2024, 3, 4), OfferDay(2024, 3, 23), 5, 31, 99, 0, 10, 0, -0.5, 0},
    });
    TDR3TarjousAvoimet report(&database());
    report.PrepareWorkTable(QStringLiteral("RAP112"), 1);
    report.Build(0, 0, 0, 0, 0);
    ASSERT_EQ(report.Ready, 1);
    const auto rows = ShownRows(report);
    // Stops here on a wrong count, because the loop below uses the same index for the lines and
    // the four expected entries.
    ASSERT_EQ(rows.size(), 4u);
    struct Expected {
        int id;
        int offerDay, followUpDay;
        const char* name;
        const char* department;
        const char* contact;
        const char* handler;
        double sum;
        double vatPercent;
    };
    const Expected expected[] = {
        {1, OfferDay(2024, 3, 1), OfferDay(2024, 3, 20), "Alfa Oy", "Myynti", "Anna Alfa", "Virtanen Ville", 500, 24},
        {2, OfferDay(2024, 3, 2), OfferDay(2024, 3, 21), "Beta Tmi", "Varasto", "", "Lahti", 100, 14},
        {3, OfferDay(2024, 3, 3), OfferDay(2024, 3, 22), "", "", "", "", 50, 0},
        {4, OfferDay(2024, 3, 4), OfferDay(2024, 3, 23), "", "", "", "", -20, 0},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DO3Raportti& row = rows[i];
        const Expected& e = expected[i];
        EXPECT_EQ(row.LISTA, e.id);
        EXPECT_EQ(row.LASKUPAIVA, e.offerDay);
        EXPECT_EQ(row.PAIVA1, e.followUpDay);
        EXPECT_EQ(row.NIMI, e.name) << e.id;
        EXPECT_EQ(row.TEKSTI1, e.department) << e.id;
        EXPECT_EQ(row.TEKSTI2, e.contact) << e.id;
        EXPECT_EQ(row.TEKSTI3, e.handler) << e.id;
        EXPECT_DOUBLE_EQ(row.LASKUSUMMA, e.sum) << e.id;
        EXPECT_DOUBLE_EQ(row.SUMMA1, e.vatPercent) << e.id;
        EXPECT_EQ(row.VALUUTTA, "EUR");
    }
    // The total adds up the converted sums, the negative one included: 500 + 100 + 50 - 20 = 630.
    EXPECT_DOUBLE_EQ(report.TotalLaskusummaValue(), 630);
}

TEST_F(OpenOffers, AnOfferWhoseHandlerIsGoneIsToldAndListedWithoutAHandler) {
    // Two offers share the missing handler 9, to show that the message comes once for each offer
    // and not once for each handler. H-3 comes last, so its name proves that the build goes on
    // normally after the failures.
    Add({
        {1, "H-1", kOfferOpen, OfferDay(2024, 3, 1), OfferDay(2024, 3, 20), 1, 31, 0, 9, 124, 24, 0, 2400},
        {2, "H-2", kOfferOpen, OfferDay(2024, 3, 2), OfferDay(2024, 3, 20), 1, 31, 0, 9, 124, 24, 0, 2400},
        {3, "H-3", kOfferOpen, OfferDay(2024, 3, 3), OfferDay(2024, 3, 20), 1, 31, 0, 7, 124, 24, 0, 2400},
    });
    TDR3TarjousAvoimet report(&database());
    report.PrepareWorkTable(QStringLiteral("RAP112"), 1);
    report.Build(0, 0, 0, 0, 0);
    ASSERT_EQ(report.Ready, 1);
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{"Henkilöä ei löydy", "Henkilöä ei löydy"}));
    const auto rows = ShownRows(report);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].TEKSTI3, "");
    EXPECT_EQ(rows[1].TEKSTI3, "");
    EXPECT_EQ(rows[2].TEKSTI3, "Virtanen Ville");
}

} // namespace
} // namespace open_offers
} // namespace orvel
