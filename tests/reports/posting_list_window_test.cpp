/*
 * Drives the bookkeeping side of the purchase invoice list: journal, ledger and summary views, the
 * posting list with its row editor, and a window that splits invoices by VAT rate. The fixture
 * stores two invoices, builds the list over them and hooks ShowView, so that triggering a view
 * command leaves the view's text in shown and its printed pages in printedPages. Tests then change
 * stored postings with EditPosting or through the editor and look at what the next view,
 * difference field or grid says. Modal windows are handled by scripts queued before the command
 * that opens them.
 */
#include "reports/ledger/posting_list_window.h"

#include "core/date_helpers.h"
#include "core/settings_company.h"
#include "data/session.h"
#include "platform/print/outputs.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/report_grid_footer.h"
#include "reports/ledger/invoice_list_bookkeeping.h"
#include "reports/ledger/ledger_view_windows.h"
#include "reports/products/purchase_invoice_list_window.h"
#include "sales/model/sales_vat_slots.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/grid_frames.h"
#include "tests/finance/purchase_posting_fixture.h"
#include "tests/list_print/list_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace orvel::test {
namespace {

// Must be called before the command that opens the modal window, because that command does not
// return until the window closes. The zero timer fires inside the modal window's own event loop
// and finds it as the active one. A failed ASSERT in here leaves only the lambda, not the test,
// which is why callers keep a flag that shows the script ran to the point they need.
void OnNextPostingModal(std::function<void(QWidget*)> script) {
    QTimer::singleShot(0, [script = std::move(script)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no modal window is open";
        script(modal);
    });
}

// Where the windows are saved as pictures and the views printed, when asked
// (ORVEL_LEDGER_SHOTS names a folder), to look at them.
void SaveLedgerShot(QWidget& window, const QString& name) {
    const QByteArray folder = qgetenv("ORVEL_LEDGER_SHOTS");
    if (folder.isEmpty())
        return;
    // QPixmap::save does not create folders, and its result is not looked at, so the folder is
    // made first.
    QDir().mkpath(QString::fromLocal8Bit(folder));
    window.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Unlike the pictures, the print is written on every run, because the tests read it back; without
// the variable it goes to the fallback folder.
QString LedgerPrintPath(const QString& fallbackFolder, const QString& name) {
    const QByteArray folder = qgetenv("ORVEL_LEDGER_SHOTS");
    return (folder.isEmpty() ? fallbackFolder : QString::fromLocal8Bit(folder)) + QLatin1Char('/') + name +
           QStringLiteral(".pdf");
}

// Reads the model, not the view, so rows scrolled out of sight are included; the texts are those
// of the display role, with the decimal comma.
QStringList GridColumnTexts(GridFrame& grid, int column) {
    QStringList cells;
    GridModel* model = grid.source();
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->data(model->index(row, column)).toString();
    return cells;
}

// Purchase invoices 7001 (list 21, 124.00 on account) and 7002 (list 22,
// 62.00 in cash), listed in June 2024.
class PostingListWindows : public PurchasePostingFixture {
protected:
    PostingListWindows() {
        GetSession();
        SetDefaultDatabaseProvider([this] { return &store.database; });
        CompanyGroup().CompanyName = QStringLiteral("Testi Oy");
        // The rows have to agree with the invoice totals below: list 21 has 100.00 net and 24.00
        // VAT, making 124.00; list 22 has 2 at 25, so 50.00 on account 4010, and 12.00 VAT, making
        // 62.00. Otherwise the vouchers would not balance.
        AddPurchaseRow(21, 1, 1, 100);
        AddPurchaseRow(22, 1, 2, 25, 4010);
        headers_ = std::make_unique<TDB1AOstotila>(db(), false);
        Ready(*headers_);
        TDB1AOstokeyt open(db(), false, QStringLiteral("OSTOVELK"));
        Ready(open);
        AddInvoice(open, 21, 7001, 124, 0);
        AddInvoice(open, 22, 7002, 62, 1);
        // Made ready but given no rows: the cash invoice 7002 is stored in OSTOVELK as well.
        TDB1AOstokeyt paid(db(), false, QStringLiteral("OSTOMAKS"));
        Ready(paid);
        list = std::make_unique<TUIR3Ostolaskluet>(nullptr, db());
        // Takes over the showing of views. ShownView closes the view before it returns, so a test
        // can compare shown straight after the trigger.
        list->Bookkeeping->ShowView = [this](LedgerViewWindow& view) { ShownView(view); };
        list->DateFrom = DateToDayNumber(QDate(2024, 6, 1));
        list->DateTo = DateToDayNumber(QDate(2024, 6, 30));
        list->ShowCriteria();
        list->show();
        list->MenuTMuodosta->trigger();
    }
    // The window and the header table are released by hand while the session still exists; left to
    // member destruction they would go only after FreeSession. The inherited store outlives them
    // both.
    ~PostingListWindows() override {
        list.reset();
        headers_.reset();
        FreeSession();
    }

    void AddInvoice(TDB1AOstokeyt& keys, std::int32_t list, std::int32_t own, double total, int kind) {
        COB1Ostotila header;
        header.Ostolista = list;
        // The day of the month comes from the list number, 21 giving 1 June and 22 giving 2 June,
        // so list numbers must stay within 21 to 50 to make a valid date.
        header.Laskupaiva = DateToDayNumber(QDate(2024, 6, list - 20));
        header.Tilausyht = total;
        header.Valuutta = QStringLiteral("EUR");
        header.Laskutuskurssi = FimPerEur;
        ASSERT_EQ(headers_->AppendObject(&header), 0);
        COB1Ostokeyt key;
        key.Lista = list;
        key.Laskupaiva = header.Laskupaiva;
        key.Sisainenlasku = own;
        key.Toimittaja = QStringLiteral("Toimittaja %1").arg(list);
        // Decides the account credited: kind 0 puts 7001 on 2870 Ostovelat, kind 1 puts 7002 on
        // 1910 Kassa.
        key.Laskulaji = static_cast<std::int16_t>(kind);
        ASSERT_EQ(keys.AppendObject(&key), 0);
    }

    // What a view showed: its caption, header lines, the model's group
    // headings and each group's rows as cells joined by "|", and its print.
    void ShownView(LedgerViewWindow& view) {
        // Only the latest view is kept, so a test compares before it triggers the next command.
        shown.clear();
        shown << view.windowTitle() << view.HeaderLines;
        const QStandardItemModel& model = *view.Model;
        for (int group = 0; group < model.rowCount(); ++group) {
            const QStandardItem* heading = model.item(group);
            shown << QStringLiteral("# ") + heading->text();
            for (int row = 0; row < heading->rowCount(); ++row) {
                QStringList cells;
                // Column 0 is left out. The next cell is blank in most rows, which is why the
                // expected texts start with "|"; a closing "|" is a blank last amount, as in
                // "|1763|Alv-saamiset|24.00|". Each cell from column 1 on needs an item, even a
                // blank one, since child returns null where there is none.
                for (int column = 1; column < model.columnCount(); ++column)
                    cells << heading->child(row, column)->text().trimmed();
                shown << cells.join(QLatin1Char('|'));
            }
        }
        view.resize(760, 420);
        view.show();
        SaveLedgerShot(view, view.objectName());
        view.MenuTTulosta->setProperty("Tag", 1);
        view.MenuTTulosta->trigger();
        const QString path = LedgerPrintPath(store.path(), view.objectName());
        // The document caught by the output scope goes through a real PDF and back to text, one
        // string for each page, so the checks see what ends up on paper.
        WritePdf(printed.output.document, path);
        printedPages = PdfPagesText(path);
        view.close();
    }

    OutputScope printed;
    std::unique_ptr<TUIR3Ostolaskluet> list;
    QStringList shown;
    QStringList printedPages;

private:
    // AddInvoice appends through this table, so the constructor opens it before the first invoice.
    std::unique_ptr<TDB1AOstotila> headers_;
};

TEST_F(PostingListWindows, TheJournalLedgerAndSummaryVoucherShowAndPrintTheStoredVouchers) {
    for (QAction* command :
         {list->Menus.MenuKTiliointi, list->Menus.MenuKPaivakirja, list->Menus.MenuKPaakirja, list->Menus.MenuKTosite})
        EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
    const QString title = QStringLiteral("Ostolaskuluettelo Kaikki");
    const QString period = QStringLiteral("Aikavälillä : 1.6.2024 - 30.6.2024");

    list->Menus.MenuKPaivakirja->trigger();
    // The totals follow from the rows: 24.00 + 100.00 + 12.00 + 50.00 is 186.00 debit, and -124.00
    // with -62.00 is -186.00 credit.
    EXPECT_EQ(shown,
              (QStringList{"Päiväkirja", "Testi Oy", "Päiväkirja " + title, period, "# 007001 1.6.2024 Toimittaja 21",
                           "|1763|Alv-saamiset|24.00|", "|2870|Ostovelat||-124.00", "|4000|Ostot|100.00|",
                           "# 007002 2.6.2024 Toimittaja 22", "|1763|Alv-saamiset|12.00|", "|1910|Kassa||-62.00",
                           "|4010|Ostot 2|50.00|", "# Yhteensä", "|||186.00|-186.00"}));
    ASSERT_EQ(printedPages.size(), 1);
    EXPECT_TRUE(printedPages.front().contains(
        QRegularExpression("Päiväkirja Ostolaskuluettelo Kaikki\\s+Aikavälillä : 1.6.2024 - 30.6.2024")))
        << printedPages.front().toStdString();
    EXPECT_TRUE(printedPages.front().contains(QRegularExpression("Yhteensä\\s+186.00 +-186.00")))
        << printedPages.front().toStdString();

    // A balanced correction by hand is what the views show from then on.
    EditPosting(7001, 4000, 99, 0);
    // One unit moves from account 4000 to 1763: 99 + 25 is still 124, so the voucher balances and
    // the ledger may be shown. The grand totals stay at 186.00.
    EditPosting(7001, 1763, 25, 0);
    list->Menus.MenuKPaakirja->trigger();
    EXPECT_EQ(shown.mid(0, 8), (QStringList{"Pääkirja", "Testi Oy", "Pääkirja " + title, period, "# 01763 Alv-saamiset",
                                            "|007001 1.6.2024 Toimittaja 21|25.00|",
                                            "|007002 2.6.2024 Toimittaja 22|12.00|", "# 02870 Ostovelat"}));
    EXPECT_EQ(shown.mid(shown.size() - 2), (QStringList{"# Yhteensä", "||186.00|-186.00"}));

    list->Menus.MenuKTosite->trigger();
    // One line for each account, summed over both vouchers: 1763 has 25.00 + 12.00 = 37.00. The
    // accounts stand in the order the vouchers bring them in, not by number, so 01910 comes after
    // 04000.
    EXPECT_EQ(shown, (QStringList{"Yhteenveto tosite", "Testi Oy", "Yhteenveto tosite " + title, period,
                                  "# 01763 Alv-saamiset", "|37.00|", "# 02870 Ostovelat", "||-124.00", "# 04000 Ostot",
                                  "|99.00|", "# 01910 Kassa", "||-62.00", "# 04010 Ostot 2", "|50.00|", "# Yhteensä",
                                  "|186.00|-186.00"}));
    // As long as the vouchers balance, the views do not open the posting list; the next test shows
    // the other case.
    EXPECT_EQ(list->Bookkeeping->PostingList(), nullptr);
    SaveLedgerShot(*list, QStringLiteral("TUIR3Ostolaskluet"));
}

TEST_F(PostingListWindows, AVoucherOffByACentStopsTheViewAndOpensThePostingList) {
    // Shown first so that there is a stored voucher for EditPosting to change. It also fills
    // shown, which is therefore cleared before the view that has to be refused.
    list->Menus.MenuKPaivakirja->trigger();
    // 50.01 + 12.00 is 62.01 against a credit of 62.00.
    EditPosting(7002, 4010, 50.01, 0);
    shown.clear();
    list->Menus.MenuKPaakirja->trigger();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tiliöinti ei täsmää"));
    EXPECT_TRUE(shown.isEmpty()) << "no view is shown";
    TUIL1Tilirivi* postings = list->Bookkeeping->PostingList();
    ASSERT_NE(postings, nullptr);
    // The posting list stands on 7001 although 7002 is the voucher that is off, so the difference
    // shown is that of a balanced voucher.
    EXPECT_EQ(postings->ViewTosite->text(), QStringLiteral("7001")) << "the list's first invoice";
    EXPECT_EQ(postings->ViewErotus->text(), QStringLiteral("0,00"));
}

TEST_F(PostingListWindows, ThePostingListFollowsTheInvoiceAndItsRowsAreCorrectedAndRebuilt) {
    list->Menus.MenuKTiliointi->trigger();
    TUIL1Tilirivi* postings = list->Bookkeeping->PostingList();
    ASSERT_NE(postings, nullptr);
    EXPECT_EQ(postings->windowTitle(), QStringLiteral("Ostolaskujen tiliöinti"));
    EXPECT_EQ(postings->WindowId, 236);
    EXPECT_EQ(postings->LblTosite->text(), QStringLiteral("Lasku"));
    EXPECT_EQ(postings->LblNimi->text(), QStringLiteral("Toimittaja"));
    EXPECT_EQ(postings->MenuMTiliointi->text(), QStringLiteral("&Tiliöi uudestaan"));
    EXPECT_EQ(postings->ViewTosite->text(), QStringLiteral("7001"));
    EXPECT_EQ(postings->ViewPaiva->text(), QStringLiteral("1.6.2024"));
    EXPECT_EQ(postings->ViewNimi->text(), QStringLiteral("Toimittaja 21"));
    EXPECT_EQ(GridColumnTexts(*postings->Grid, 0), (QStringList{"1763", "2870", "4000"}));
    EXPECT_EQ(GridColumnTexts(*postings->Grid, 1), (QStringList{"Alv-saamiset", "Ostovelat", "Ostot"}));
    EXPECT_EQ(GridColumnTexts(*postings->Grid, 3), (QStringList{"0,00", "-124,00", "0,00"}));
    EXPECT_EQ(postings->ViewErotus->text(), QStringLiteral("0,00"));
    SaveLedgerShot(*postings, QStringLiteral("TUIL1Oslatili"));

    // The list's next invoice: its voucher is built at once.
    list->GridForm->DBGrid->setCurrentIndex(list->GridForm->source()->index(1, 0));
    EXPECT_EQ(postings->ViewTosite->text(), QStringLiteral("7002"));
    EXPECT_EQ(GridColumnTexts(*postings->Grid, 0), (QStringList{"1763", "1910", "4010"}));
    list->GridForm->DBGrid->setCurrentIndex(list->GridForm->source()->index(0, 0));
    EXPECT_EQ(postings->ViewTosite->text(), QStringLiteral("7001"));

    // A row added by hand: a second row of one account is refused by the
    // table and the editor stays open; another account is stored.
    bool edited = false;
    OnNextPostingModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE1Tilirivi*>(modal);
        ASSERT_NE(editor, nullptr);
        edited = true;
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Tiliöinti riville : "));
        EXPECT_TRUE(editor->MenuF5->isEnabled());
        editor->NumTilino->setText(QStringLiteral("4000"));
        // QLineEdit::setText clears the modified flag that typing would set, so the script sets it
        // again after each text.
        editor->NumTilino->setModified(true);
        editor->NumDebet->setText(QStringLiteral("5"));
        editor->NumDebet->setModified(true);
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.last().text, QStringLiteral("Tiliöinti on jo olemassa !!!"));
        EXPECT_TRUE(editor->isVisible());
        editor->NumTilino->setText(QStringLiteral("4010"));
        editor->NumTilino->setModified(true);
        // setText does not emit this signal either; without it the account name and the caption
        // would not be brought up to date for 4010.
        emit editor->NumTilino->editingFinished();
        EXPECT_EQ(editor->EditTilinimi->text(), QStringLiteral("Ostot 2"));
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Tiliöinti riville : 4010 Ostot 2"));
        SaveLedgerShot(*editor, QStringLiteral("TUIE1Tilirivi"));
        editor->BtnTalt->click();
        // After adding a row the script still has to leave the editor with this button, or the
        // trigger below would not return. The script that changes a row ends with BtnTalt alone.
        editor->BtnPer->click();
    });
    postings->MenuMLisaa->trigger();
    ASSERT_TRUE(edited);
    // The refused second 4000 row left no trace. The rows of 7002 are there because its voucher
    // was built when the list stood on it for a moment.
    EXPECT_EQ(StoredPostings(),
              (std::vector<QString>{"7001 1763 24 0", "7001 2870 0 -124", "7001 4000 100 0", "7001 4010 5 0",
                                    "7002 1763 12 0", "7002 1910 0 -62", "7002 4010 50 0"}));
    // Debit 24 + 100 + 5 is 129 against 124 in credit.
    EXPECT_EQ(postings->ViewErotus->text(), QStringLiteral("5,00"));

    // A row changed: the editor shows the stored row with its name.
    postings->Grid->DBGrid->setCurrentIndex(postings->Grid->source()->index(2, 0));
    edited = false;
    OnNextPostingModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE1Tilirivi*>(modal);
        ASSERT_NE(editor, nullptr);
        edited = true;
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Tiliöinti riville : 4000 Ostot"));
        EXPECT_FALSE(editor->MenuF5->isEnabled());
        EXPECT_EQ(editor->NumDebet->text(), QStringLiteral("100,00"));
        // Takes back the 5 added on 4010: 24 + 95 + 5 is 124, and the difference returns to zero.
        editor->NumDebet->setText(QStringLiteral("95"));
        editor->NumDebet->setModified(true);
        editor->BtnTalt->click();
    });
    postings->MenuMMuuta->trigger();
    ASSERT_TRUE(edited);
    EXPECT_EQ(postings->ViewErotus->text(), QStringLiteral("0,00"));

    // "Haetaan tiliä": the row of the account typed.
    OnNextPostingModal([](QWidget* modal) {
        auto* prompt = qobject_cast<TVEK4Search*>(modal);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Haetaan tiliä"));
        prompt->EditHaku->setText(QStringLiteral("2870"));
        prompt->OKBtn->click();
    });
    postings->SearchByCode();
    EXPECT_EQ(postings->Grid->source()->CurrentRow(), 1);

    // "Tiliöi uudestaan" throws the corrections away.
    postings->MenuMTiliointi->trigger();
    EXPECT_EQ(GridColumnTexts(*postings->Grid, 0), (QStringList{"1763", "2870", "4000"}));
    EXPECT_EQ(postings->ViewErotus->text(), QStringLiteral("0,00"));
    EXPECT_EQ(StoredPostings().front(), QStringLiteral("7001 1763 24 0"));
    // Three rows for each voucher: the 4010 row added by hand is gone from 7001, and 7002 keeps
    // its own.
    EXPECT_EQ(StoredPostings().size(), 6u);

    // Closing tells the list, which forgets it.
    postings->close();
    // No event loop runs here, so posted events are delivered by hand before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(list->Bookkeeping->PostingList(), nullptr);
}

TEST_F(PostingListWindows, TheVatListWindowShowsEachRateAndPrintsItsTotals) {
    TUIR3Alverit view(list.get());
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Laskuluettelo alv-erittelyllä"));
    // Twelve invoices at twelve distinct rates: more rates than a sales
    // document can hold, all totalled.
    for (int i = 0; i < 12; ++i) {
        SalesVatSlots breakdown;
        // Each invoice has a single rate, from 10 to 21 per cent, on 100.00 net, so its VAT equals
        // its rate.
        breakdown.SetHeaderRate(10 + i);
        breakdown.AddToHeader(10 + i, 100);
        DO3Raportti invoice(i + 1);
        invoice.LASKUNO = 8001 + i;
        invoice.LASKUPAIVA = DateToDayNumber(QDate(2024, 6, 1 + i));
        invoice.NIMI = QStringLiteral("Asiakas %1").arg(i + 1);
        view.Rows.AddInvoice(invoice, breakdown);
    }
    // Comes after the last invoice, so that the totals cover all twelve, and before ShowRows,
    // which puts the collected rows in the view.
    view.Rows.AddTotals();
    view.SetTitles(QStringLiteral("Myyntilaskuluettelo : Kaikki"),
                   QStringLiteral("Aikavälillä : 1.6.2024 - 30.6.2024"));
    view.ShowRows();
    ShownView(view);
    EXPECT_EQ(shown.mid(0, 7), (QStringList{"Laskuluettelo alv-erittelyllä", "Testi Oy", "Myyntilaskuluettelo : Kaikki",
                                            "Aikavälillä : 1.6.2024 - 30.6.2024", "# 008001 1.6.2024 Asiakas 1",
                                            "|10.0%|100.00|10.00|110.00", "Yht.||100.00|10.00|110.00"}));
    // Twelve times 100.00 is 1200.00, and the rates 10 to 21 add up to 186, so VAT is 186.00 and
    // the gross 1386.00. The totals group lists the rates in rising order before its own "Yht."
    // line.
    EXPECT_EQ(shown.mid(shown.size() - 3), (QStringList{"|20.0%|100.00|20.00|120.00", "|21.0%|100.00|21.00|121.00",
                                                        "Yht.||1200.00|186.00|1386.00"}));
    // The totals are the last group, so they are looked for on the last page, however many pages
    // the invoices take.
    ASSERT_FALSE(printedPages.isEmpty());
    EXPECT_TRUE(printedPages.back().contains(QRegularExpression("Yht\\.\\s+1200.00 +186.00 +1386.00")))
        << printedPages.back().toStdString();
}

} // namespace
} // namespace orvel::test
