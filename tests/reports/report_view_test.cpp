/*
 * Checks a tree-shaped report view through a small test subclass whose constructor fills the
 * model, header lines and footer text that the view then shows and prints. Control runs from
 * expanding the groups to triggering the print action, which leaves a prepared document in the
 * recorded output. That document is rendered to a PDF in the test store and read back as text, so
 * the assertions cover what ends up on paper. The left margin is read from the workstation
 * settings, so it has to be set before the print settings are asked for.
 */
#include "reports/framework/report_view.h"

#include "core/settings_workstation.h"
#include "list_print/print_factory.h"
#include "tests/list_print/list_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"
#include "tests/support/register_window_fixture.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// A journal-like view: two accounts with their postings.
class JournalView : public TVEK3ReportView {
public:
    explicit JournalView(QWidget* owner) : TVEK3ReportView(owner) {
        Model->setHorizontalHeaderLabels({QStringLiteral("Tili"), QStringLiteral("Selite"), QStringLiteral("Debet")});
        const struct {
            const char* account;
            std::vector<std::pair<const char*, const char*>> rows;
        } accounts[] = {{"1700 Myyntisaamiset", {{"Lasku 7001", "124,00"}, {"Lasku 7002", "62,00"}}},
                        {"3000 Myynti", {{"Lasku 7001", "100,00"}}}};
        for (const auto& account : accounts) {
            // The account name sits in the first column and its postings become child rows with an
            // empty first cell, so their texts line up under the second and third headers. Qt
            // hands ownership of the items to the parent they are appended to, which is why
            // nothing is deleted here.
            auto* group = new QStandardItem(QString::fromUtf8(account.account));
            for (const auto& [text, amount] : account.rows) {
                auto* amountItem = new QStandardItem(QString::fromUtf8(amount));
                amountItem->setTextAlignment(Qt::AlignRight);
                group->appendRow(
                    {new QStandardItem(QString()), new QStandardItem(QString::fromUtf8(text)), amountItem});
            }
            Model->appendRow({group, new QStandardItem(), new QStandardItem()});
        }
        // The first header line shares its printed row with the page number, which the PDF check
        // below relies on.
        HeaderLines = {QStringLiteral("Päiväkirja Myyntilaskuluettelo : Kaikki"),
                       QStringLiteral("Aikavälillä : 1.2.2024 - 29.2.2024"), QStringLiteral("Testi Oy")};
        FooterText = QStringLiteral("Yhteensä 286,00");
    }
};

class ReportViewTest : public test::RegisterWindowFixture {
protected:
    OutputScope printed;
};

// Truncated, not rounded: even a whole inch loses its last twip to the
// product's binary rounding.
TEST_F(ReportViewTest, MarginsAreTruncatedTwips) {
    struct Case {
        double mm;
        int twips;
    };
    // A twip is 1/1440 inch, so 10 mm is 10 / 25.4 * 1440 = 566.9 and gives 566, and 12.5 mm is
    // 708.66 and gives 708. Rounding would give 567 and 709.
    for (const Case c : {Case{10.0, 566}, Case{0.0, 0}, Case{25.4, 1439}, Case{25.5, 1445}, Case{12.5, 708}})
        EXPECT_EQ(MillimetresToTwips(c.mm), c.twips) << c.mm;
}

TEST_F(ReportViewTest, ExpandsEveryGroupAndPrintsEveryRowUnderItsHeaders) {
    JournalView view(nullptr);
    EXPECT_FALSE(view.MenuTEsikat->isVisible());
    EXPECT_FALSE(view.TBHae->isVisible());
    EXPECT_FALSE(view.MenuHae->menuAction()->isVisible());
    EXPECT_TRUE(view.TBTulosta->isEnabled());
    view.ExpandAll();
    for (int row = 0; row < view.Model->rowCount(); ++row)
        EXPECT_TRUE(view.ReportView->isExpanded(view.Model->index(row, 0)));
    // The wheel's row moves change nothing.
    view.ReportView->setCurrentIndex(view.Model->index(1, 0));
    view.NextRow();
    EXPECT_EQ(view.ReportView->currentIndex(), view.Model->index(1, 0));

    WorkstationGroup().ReportLeftMargin = 10.0;
    EXPECT_EQ(view.PrintSettings().leftTwips, 566);
    view.MenuTTulosta->setProperty("Tag", 1);
    view.MenuTTulosta->trigger();
    ASSERT_EQ(printed.output.lastCall, "print");
    const QString path = store.path() + QStringLiteral("/paivakirja.pdf");
    WritePdf(printed.output.document, path);
    const QStringList pages = PdfPagesText(path);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.front();
    EXPECT_TRUE(page.contains(QRegularExpression("Päiväkirja Myyntilaskuluettelo : Kaikki +Sivu 1 / 1")))
        << page.toStdString();
    EXPECT_TRUE(page.contains("Aikavälillä : 1.2.2024 - 29.2.2024"));
    EXPECT_TRUE(page.contains(QRegularExpression("Tili +Selite +Debet")));
    // The pattern spans line breaks, so it proves the order as well as the content: each account
    // is followed by its own postings before the next account starts.
    EXPECT_TRUE(page.contains(QRegularExpression("1700 Myyntisaamiset\\s+Lasku 7001 +124,00\\s+Lasku 7002 +62,00\\s+"
                                                 "3000 Myynti\\s+Lasku 7001 +100,00")));
    EXPECT_TRUE(page.contains("Yhteensä 286,00"));
}

} // namespace
} // namespace orvel
