/*
 * Drives the mailing label path from customer records to a printed PDF and reads the result back
 * to check where each text landed. The fixture fills the store with three customers. Its helper
 * builds a mailing list from them under given conditions, opens a sorted view on that list and
 * prints it, then compares the words pdftotext finds inside each computed line box with the
 * expected lines. Sheet settings must be set before the helper runs, because it takes the label
 * geometry from them. The later tests skip the PDF and look at refused layouts, the geometry's own
 * numbers and the prepared drawing operations.
 */
#include "data/parties/mailing_business.h"
#include "parties/mailing/address_label_print.h"
#include "platform/print/outputs.h"
#include "tests/data/parties/mailing_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

// The cases name only the conditions and fields they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvel {
namespace {

// PDF points are 1/72 inch and an inch is 25.4 mm, so this is about 2.835; a width of 595.3 points
// divided by it gives A4's 210 mm.
constexpr double kPointsPerMm = 72.0 / 25.4;

struct PdfWord {
    // Zero-based, so it compares directly with label index / labels per page.
    int page = 0;
    QRectF box; // millimetres from the page's top-left corner
    QString text;
};

// Every word of the PDF with its box, as poppler's pdftotext places it.
std::vector<PdfWord> PdfWords(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // An EXPECT, because gtest's ASSERT macros can't be used in a function that returns a value.
    // If the tool fails to start or times out, the run goes on with whatever output there is, and
    // the caller stops on an empty word list.
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    std::vector<PdfWord> words;
    // Starts before the first page, so the first page tag makes it 0.
    int page = -1;
    // One pattern matches both page starts and words, so the matches come in document order and
    // each word belongs to the page tag last seen.
    static const QRegularExpression token(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
                       "([^<]*)</word>"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        PdfWord w;
        w.page = page;
        w.box = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) / kPointsPerMm,
                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) / kPointsPerMm);
        // The output is markup, so an ampersand arrives escaped and is turned back before texts
        // are compared.
        w.text = m.captured(5).replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.push_back(w);
    }
    return words;
}

// The words whose top-left corner lies in the box, left to right.
QString TextIn(const std::vector<PdfWord>& words, int page, const QRectF& box) {
    std::vector<PdfWord> inside;
    for (const PdfWord& w : words) {
        // The point tested is the word's left edge at half its height, so a word box reaching
        // slightly above its line still counts for that line. The half millimetre added on the
        // left admits a word that starts right at the box's edge. The word's right end plays no
        // part.
        const QPointF corner(w.box.left(), w.box.center().y());
        if (w.page == page && box.adjusted(-0.5, 0, 0, 0).contains(corner))
            inside.push_back(w);
    }
    // Words are put in reading order and joined by single spaces, so "Alfakatu" and "1" become
    // "Alfakatu 1" again. A box without words gives an empty string, which matches an expected
    // blank line.
    std::sort(inside.begin(), inside.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    QStringList texts;
    for (const PdfWord& w : inside)
        texts << w.text;
    return texts.join(u' ');
}

// The three customers differ so that the conditions pick different subsets: Alfa has two persons,
// group 1 and salesperson 500; Beta has no persons, group 3 and a separate mailing address; Gamma
// has one person, group 5, salesperson 500 and is inactive. Changing one of these values shifts
// the expected labels in both PDF tests.
class MailingLabelPdf : public test::MailingFixture {
protected:
    MailingLabelPdf() {
        const std::int32_t title = AddTitle(QStringLiteral("Toimitusjohtaja"));
        const std::int32_t alfa = AddCustomer({.number = 1,
                                               .name = QStringLiteral("Alfa Oy"),
                                               .street = QStringLiteral("Alfakatu 1"),
                                               .postal = QStringLiteral("00100 HELSINKI"),
                                               .group = 1,
                                               .salesperson = 500,
                                               .name2 = QStringLiteral("Myynti")});
        // Only Aino has a title, so Antti's label shows what a chosen title line prints without
        // one: a blank.
        AddPerson(alfa, QStringLiteral("Aino Alfa"), title);
        AddPerson(alfa, QStringLiteral("Antti Alfa"));
        // Beta has both a street and a mailing address; the labels are expected to carry PL 7 and
        // 00501, not Betakuja 2 and 00500.
        AddCustomer({.number = 2,
                     .name = QStringLiteral("Beta Oy"),
                     .street = QStringLiteral("Betakuja 2"),
                     .postal = QStringLiteral("00500 HELSINKI"),
                     .country = QStringLiteral("Suomi"),
                     .group = 3,
                     .mailStreet = QStringLiteral("PL 7"),
                     .mailPostal = QStringLiteral("00501 HELSINKI")});
        const std::int32_t gamma = AddCustomer({.number = 3,
                                                .name = QStringLiteral("Gamma Oy"),
                                                .street = QStringLiteral("Gammatie 3"),
                                                .postal = QStringLiteral("33100 TAMPERE"),
                                                .group = 5,
                                                .salesperson = 500,
                                                .inactive = true});
        AddPerson(gamma, QStringLiteral("Gerda Gamma"));
        list = AddList(QStringLiteral("TARRAT"));
    }

    // Builds the list, prints it to PDF in the view's alphabetical order and
    // checks every label's lines at their places on the sheet.
    void BuildPrintAndCheck(const MailingBuildConditions& conditions, const DT3SidostarraJarj& order,
                            const std::vector<QStringList>& expectedLabels) {
        CBUS3Sidostarra business;
        business.GetDao()->GetTable(); // made on first use
        // The answer must be waiting before ConfirmKeepEntries runs. This matters from the second
        // call in one test on, when the list still holds the previous call's rows.
        if (Count(QStringLiteral("SIDOSTARRA"), QStringLiteral("POSTLISTAID = ?"), {list}) > 0)
            presenter.Answer(kResultNo); // a list used before is cleared
        // A failed ASSERT leaves only this helper, so a test that loops over cases goes on with
        // the next one.
        ASSERT_EQ(business.ConfirmKeepEntries(list), 0);
        ASSERT_EQ(business.BuildFromCustomers(nullptr, list, conditions), 0);

        TDV3Sidostarra view(&database(), true);
        view.ApplyFilter(QStringLiteral("(POSTLISTAID = %1)").arg(list));
        view.SortByAlphabet();
        TUIQ3Sidostarra form(view, order);
        const QString pdf = dir.filePath(QStringLiteral("tarrat.pdf"));
        WritePdf(form.Prepare(), pdf);

        // The boxes searched come from the same settings as the sheet, so the check follows
        // whatever grid the test chose.
        const LabelSheetGeometry geometry = LabelSheetGeometry::FromSettings();
        const int perPage = geometry.across * geometry.down;
        const auto words = PdfWords(pdf);
        ASSERT_FALSE(words.empty());
        int lastPage = 0;
        for (size_t n = 0; n < expectedLabels.size(); ++n) {
            SCOPED_TRACE("label " + std::to_string(n + 1));
            const int page = static_cast<int>(n) / perPage;
            const QRectF label = geometry.LabelRect(static_cast<int>(n));
            for (int line = 1; line <= kLabelLineCount; ++line) {
                // value() gives an empty string past the end of the list, so a label with fewer
                // entries than lines expects the rest to be blank.
                const QString expected = expectedLabels[n].value(line - 1);
                // Lines beyond the number of printed items are not looked up; a text expected
                // there is an error in the test's own table.
                if (line > order.PrintedLineCount()) {
                    EXPECT_TRUE(expected.isEmpty());
                    continue;
                }
                EXPECT_EQ(TextIn(words, page, geometry.LineRect(label, line, order.PrintedLineCount())), expected)
                    << "line " << line;
            }
            lastPage = page;
        }
        // Catches output running on to more pages than the expected labels need.
        for (const PdfWord& w : words)
            EXPECT_LE(w.page, lastPage) << w.text.toStdString();
    }

    test::TempDataDir dir;
    std::int32_t list = 0;
};

// Each person gets a label, and with oneLabelAlways Beta gets one too, though it has no persons.
// The four labels fit on one sheet of 3 x 2.
TEST_F(MailingLabelPdf, EveryAddressInTheDefaultLineOrderOnTheLabelGrid) {
    Settings().LabelsAcross = 3;
    Settings().LabelsDown = 2;
    Settings().LabelTopMargin = 12.0;
    Settings().LabelLeftMargin = 8.0;
    // Person, company, name part 2, street, postal address.
    BuildPrintAndCheck({.considerPersons = true, .oneLabelAlways = true}, DT3SidostarraJarj(),
                       {{"Aino Alfa", "Alfa Oy", "Myynti", "Alfakatu 1", "00100 HELSINKI"},
                        {"Antti Alfa", "Alfa Oy", "Myynti", "Alfakatu 1", "00100 HELSINKI"},
                        {"", "Beta Oy", "", "PL 7", "00501 HELSINKI"},
                        {"Gerda Gamma", "Gamma Oy", "", "Gammatie 3", "33100 TAMPERE"}});
}

TEST_F(MailingLabelPdf, EachFilterPrintsItsOwnLabelsInAChosenLineOrder) {
    Settings().LabelsAcross = 2;
    Settings().LabelsDown = 1; // one row a page: the third label starts page 2
    DT3SidostarraJarj order;
    order.SetLine(LabelItem::Titteli, 1);
    order.SetLine(LabelItem::Henknimi, 2);
    order.SetLine(LabelItem::Nimi, 3);
    order.SetLine(LabelItem::Nimi2, 0);
    order.SetLine(LabelItem::Lahiosoite, 4);
    order.SetLine(LabelItem::Postiosoite, 5);
    order.SetLine(LabelItem::Maa, 6);
    const QStringList alfaAino{"Toimitusjohtaja", "Aino Alfa", "Alfa Oy", "Alfakatu 1", "00100 HELSINKI", ""};
    const QStringList alfa{"", "", "Alfa Oy", "Alfakatu 1", "00100 HELSINKI", ""};
    const QStringList beta{"", "", "Beta Oy", "PL 7", "00501 HELSINKI", "Suomi"};
    const QStringList gamma{"", "", "Gamma Oy", "Gammatie 3", "33100 TAMPERE", ""};
    struct Case {
        const char* name;
        MailingBuildConditions conditions;
        std::vector<QStringList> labels;
    };
    // Both ranges include their upper bound: Gamma's group 5 and code 33100 are kept. Alfa's 00100
    // reads as 100 and falls below 500. In the persons case oneLabelAlways is off, so Beta gets no
    // label, and activeOnly drops Gamma.
    const Case cases[] = {
        {"salesperson", {.salespersonId = 500}, {alfa, gamma}},
        {"group range", {.groupFrom = 2, .groupTo = 5}, {beta, gamma}},
        {"post-code range", {.postcodeFrom = 500, .postcodeTo = 33100}, {beta, gamma}},
        {"active only", {.activeOnly = true}, {alfa, beta}},
        {"no conditions", {}, {alfa, beta, gamma}},
        {"persons",
         {.considerPersons = true, .activeOnly = true},
         {alfaAino, {"", "Antti Alfa", "Alfa Oy", "Alfakatu 1", "00100 HELSINKI", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildPrintAndCheck(c.conditions, order, c.labels);
    }
}

TEST_F(MailingLabelPdf, ALabelWithoutPrintedItemsOrRowsIsRefused) {
    TDV3Sidostarra view(&database(), true);
    DT3SidostarraJarj none;
    for (int item = 0; item < kLabelItemCount; ++item)
        none.SetLine(static_cast<LabelItem>(item), 0);
    // Layout is given one blank label, so there is something to lay out and the refusal comes from
    // the line order alone. The second check uses the default order, leaving the zero row count as
    // the only cause.
    EXPECT_THROW(TUIQ3Sidostarra(view, none).Layout({LabelViewFields{}}), LabelPrintError);
    Settings().LabelsDown = 0;
    EXPECT_THROW(TUIQ3Sidostarra(view, DT3SidostarraJarj()).Layout({LabelViewFields{}}), LabelPrintError);
}

// The sheet's geometry without the store: label and line places on A4 with
// the settings' defaults, and labels flowing down a column before the next.
TEST_F(MailingLabelPdf, LabelsFlowDownTheColumnsAtTheSheetsPitch) {
    const LabelSheetGeometry defaults;
    EXPECT_NEAR(defaults.LabelHeight(), 34.525, 1e-9);
    const QRectF first = defaults.LabelRect(0);
    // The line pitch is the label height less a 5 mm edge at top and bottom, split over five
    // lines: (34.525 - 10) / 5 = 4.905.
    EXPECT_NEAR(defaults.LineRect(first, 2, 5).top() - defaults.LineRect(first, 1, 5).top(), 4.905, 1e-9);
    struct Case {
        int label;
        int column;
        int row;
    };
    // With eight rows, label 7 ends the first column and 8 starts the second; 31 = 3 * 8 + 7 is
    // the sheet's last place. Label 32 is back at the first place, as LabelRect gives the position
    // within a sheet and not the page.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{7, 0, 7}, Case{8, 1, 0}, Case{31, 3, 7}, Case{32, 0, 0}}) {
        const QRectF rect = defaults.LabelRect(c.label);
        EXPECT_NEAR(rect.left(), 10.0 + c.column * defaults.LabelWidth(), 1e-9) << c.label;
        EXPECT_NEAR(rect.top(), 10.0 + c.row * defaults.LabelHeight(), 1e-9) << c.label;
    }

    // Four items on lines 1, 2, 2 and 5: the pitch is of the four printed
    // items, the place that of the chosen line; two items on one line print at
    // one place.
    TDV3Sidostarra view(&database(), true);
    DT3SidostarraJarj order;
    for (int item = 0; item < kLabelItemCount; ++item)
        order.SetLine(static_cast<LabelItem>(item), 0);
    order.SetLine(LabelItem::Henknimi, 1);
    order.SetLine(LabelItem::Nimi, 2);
    order.SetLine(LabelItem::Nimi2, 2);
    order.SetLine(LabelItem::Lahiosoite, 5);
    LabelViewFields fields;
    fields.HENKNIMI = QStringLiteral("Aino Alfa");
    fields.NIMI = QStringLiteral("Alfa Oy");
    fields.NIMI2 = QStringLiteral("Myynti");
    fields.TLAHIOSOITE = QStringLiteral("Alfakatu 1");
    const PreparedDocument one = TUIQ3Sidostarra(view, order, defaults).Layout({fields});
    // Keyed by the text itself, so the four field values must differ from each other.
    std::map<QString, double> tops;
    for (const PreparedOp& op : one.pages.at(0).ops)
        if (const auto* text = std::get_if<PreparedText>(&op))
            tops[text->text] = text->rect.top();
    const double pitch = (defaults.LabelHeight() - 2 * defaults.topEdge) / 4;
    EXPECT_NEAR(tops.at(QStringLiteral("Aino Alfa")), 10.0 + 5.0, 1e-9);
    EXPECT_NEAR(tops.at(QStringLiteral("Alfa Oy")), 10.0 + 5.0 + pitch, 1e-9);
    EXPECT_NEAR(tops.at(QStringLiteral("Myynti")), tops.at(QStringLiteral("Alfa Oy")), 1e-9);
    EXPECT_NEAR(tops.at(QStringLiteral("Alfakatu 1")), 10.0 + 5.0 + 4 * pitch, 1e-9);

    // 33 labels on sheets of 4 x 8: one full page and one label on the next.
    const PreparedDocument many =
        TUIQ3Sidostarra(view, order, defaults).Layout(std::vector<LabelViewFields>(33, fields));
    // An ASSERT, since the next line indexes the second page.
    ASSERT_EQ(many.pages.size(), 2u);
    // One operation for each of the four printed items of the single label left over.
    EXPECT_EQ(many.pages[1].ops.size(), 4u);
}

} // namespace
} // namespace orvel
