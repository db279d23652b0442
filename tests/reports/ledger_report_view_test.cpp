/*
 * Checks that a journal looks the same on the screen and on paper. Two posting rows are collected
 * into journal rows, totalled and titled, and the resulting view fills a report window. The test
 * then reads the window's tree model, prints from its menu and reads the captured document back as
 * PDF text. Rows, totals and titles must be in place before the view is shown.
 */
#include "reports/framework/ledger_report_view.h"

#include "core/settings_company.h"
#include "data/frames/object_list.h"
#include "data/reports/report_row.h"
#include "finance/ledger_views.h"
#include "list_print/print_factory.h"
#include "reports/framework/report_view.h"
#include "tests/list_print/list_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"
#include "tests/support/register_window_fixture.h"

#include <QAction>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// One voucher of two postings, as the posting table lists it.
std::unique_ptr<CVEK3Oblist> LedgerPrintVoucher() {
    auto list = std::make_unique<CVEK3Oblist>();
    // The credit is stored as a negative amount, so the two postings cancel out: 124.00 - 124.00 =
    // 0.
    const struct {
        std::int32_t account;
        const char* name;
        double debit;
        double credit;
    } postings[] = {{1700, "Myyntisaamiset", 124.00, 0}, {3000, "Myynti", 0, -124.00}};
    for (const auto& posting : postings) {
        auto row = std::make_unique<DO3Raportti>(7001);
        // Both rows carry the same invoice number, date and customer, and come out under one
        // voucher heading. Day number 45323 is shown as 1.2.2024.
        row->LASKUNO = 7001;
        row->LASKUPAIVA = 45323;
        row->NIMI = QStringLiteral("Asiakas Oy");
        row->LUKU1 = posting.account;
        row->TEKSTI1 = QString::fromUtf8(posting.name);
        row->SUMMA1 = posting.debit;
        row->SUMMA2 = posting.credit;
        list->Add(std::move(row));
    }
    return list;
}

class LedgerReportViewTest : public test::RegisterWindowFixture {
protected:
    OutputScope printed;
};

TEST_F(LedgerReportViewTest, TheJournalShowsItsGroupsAndPrintsUnderTheCompanyTitleAndPeriod) {
    CompanyGroup().CompanyName = QStringLiteral("Testi Oy");
    JournalRows journal;
    // The list is a temporary that is destroyed at the end of this statement, so the journal may
    // not rely on it later.
    journal.AddRows(*LedgerPrintVoucher());
    journal.AddTotals();
    journal.View().SetTitles(QStringLiteral("Päiväkirja Myyntilaskuluettelo"),
                             QStringLiteral("Aikavälillä : 1.2.2024 - 29.2.2024"));

    TVEK3ReportView window(nullptr);
    ShowLedgerInReportView(window, journal.View());
    // The caption is the short name. The full title goes to the header lines, after the company
    // and before the period.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Päiväkirja"));
    EXPECT_EQ(window.HeaderLines,
              (QStringList{QStringLiteral("Testi Oy"), QStringLiteral("Päiväkirja Myyntilaskuluettelo"),
                           QStringLiteral("Aikavälillä : 1.2.2024 - 29.2.2024")}));
    const QStandardItemModel& model = *window.Model;
    ASSERT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.horizontalHeaderItem(3)->text(), QStringLiteral("Tilinimi"));
    EXPECT_EQ(window.ReportView->columnWidth(0), 105);
    EXPECT_EQ(window.ReportView->columnWidth(3), 270);
    // The voucher is one top-level row, with its postings as children. The second row comes from
    // the totals.
    ASSERT_EQ(model.rowCount(), 2);
    const QStandardItem* voucher = model.item(0);
    EXPECT_EQ(voucher->text(), QStringLiteral("007001 1.2.2024 Asiakas Oy"));
    ASSERT_EQ(voucher->rowCount(), 2);
    // Amounts are padded with spaces on the left, and a zero amount gives an empty cell instead of
    // 0.00.
    EXPECT_EQ(voucher->child(0, 4)->text(), QStringLiteral("     124.00"));
    EXPECT_EQ(voucher->child(0, 4)->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(voucher->child(0, 5)->text(), QString());
    EXPECT_TRUE(window.ReportView->isExpanded(model.index(0, 0)));

    // The property has to be set before the trigger, and the output then arrives as a print.
    window.MenuTTulosta->setProperty("Tag", 1);
    window.MenuTTulosta->trigger();
    ASSERT_EQ(printed.output.lastCall, "print");
    const QString path = store.path() + QStringLiteral("/paivakirja.pdf");
    WritePdf(printed.output.document, path);
    const QStringList pages = PdfPagesText(path);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.front();
    EXPECT_TRUE(page.contains(QRegularExpression("Testi Oy +Sivu 1 / 1"))) << page.toStdString();
    EXPECT_TRUE(
        page.contains(QRegularExpression("Päiväkirja Myyntilaskuluettelo\\s+Aikavälillä : 1.2.2024 - 29.2.2024")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression("Lasku +Tilino +Tilinimi +Debet +Kredit"))) << page.toStdString();
    // The heading, both postings and the total must follow each other with nothing but white space
    // between them.
    EXPECT_TRUE(page.contains(QRegularExpression("007001 1.2.2024 Asiakas Oy\\s+1700 +Myyntisaamiset +124.00\\s+"
                                                 "3000 +Myynti +-124.00\\s+Yhteensä\\s+124.00 +-124.00")))
        << page.toStdString();
}

} // namespace
} // namespace orvel
