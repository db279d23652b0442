/*
 * Checks what the print controller sends to the printer, the preview or a file for each kind of
 * document, in how many copies and under which names. The fixture holds an order with one row and
 * puts recorders in place of the printer and preview sinks. Run prints through a new controller
 * and copies its results into the fixture before the controller is gone. Settings have to be
 * changed before Run, and the recorded lists grow from one Run to the next unless a test clears
 * them.
 */
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "platform/print/outputs.h"
#include "platform/print/preview/print_preview.h"
#include "printing/salesdocs/sales_document_form.h"
#include "printing/salesdocs/sales_print_controller.h"
#include "tests/printing/sales_print_fixture.h"
#include "tests/support/pdf_text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <vector>

namespace orvel {
namespace {

// The texts drawn on every page of a prepared document.
QString TextOf(const PreparedDocument& document) {
    QStringList texts;
    for (const PreparedPage& page : document.pages) {
        for (const PreparedOp& op : page.ops) {
            if (const auto* text = std::get_if<PreparedText>(&op))
                texts.append(text->text);
        }
    }
    return texts.join(u'\n');
}

class SalesPrintControllerTest : public test::SalesPrintFixture {
protected:
    SalesPrintControllerTest() {
        // Both export folders point at the temporary directory, so files written by a test
        // disappear with it.
        Settings().DocumentDirectory = dir.path();
        Settings().FinvoiceDirectory = dir.path();
        Settings().CompanyName = QStringLiteral("Orvel Testi Oy");
        // With no electronic printer and format 0 an electronic copy is written as a PDF file;
        // tests for the other ways change one of these two.
        Settings().ElectronicPrinter.clear();
        Settings().ElectronicPrintFormat = 0;
        order.Myyntilista = 5001;
        order.Laskunumero = 1234;
        order.Laskupaiva = 46000;
        order.Laskunimi = QStringLiteral("Asiakas Oy");
        order.Toimnimi = QStringLiteral("Asiakas Oy Varasto");
        order.Valuutta = QStringLiteral("EUR");
        order.Key.Lasku = 1234;
        order.Key.Lahete = 77;
        order.Lahnumero = 77;
        order.Key.Lista = 5001;
        AddRow(order, 1, QStringLiteral("P-1"), QStringLiteral("Ruuvi"), 2, 10.0);
        for (const auto& row : order.Rows)
            row->CalcRowTotals();
        // Entered by hand to match the row: 2 x 10.00 = 20.00, 24 % VAT is 4.80, together 24.80.
        // The key's amount is the same, meaning the whole invoice is still open.
        order.Eialvyht = 20.0;
        order.Alvosuus = 4.8;
        order.Tilausyht = 24.8;
        order.Key.Laskusumma = 24.8;
        // The sinks are shared by the whole program and these lambdas hold this, so the previous
        // ones are kept for the destructor to put back. Left in place, they would write into a
        // destroyed fixture.
        previousPrinter_ = SetSalesPrinterSink([this](const PreparedDocument& document, const QString& printer) {
            prints.push_back(TextOf(document));
            printers.push_back(printer);
        });
        previousPreview_ = SetSalesPreviewSink([this](const PreparedDocument& document) {
            previews.push_back(TextOf(document));
            // Tells the controller whether the user printed from the preview.
            return printFromPreview;
        });
    }
    ~SalesPrintControllerTest() override {
        SetSalesPrinterSink(previousPrinter_);
        SetSalesPreviewSink(previousPreview_);
    }

    // The results are copied only after Print returns. If it throws, exported, notice and
    // vatTotalsShown keep the values of the run before.
    void Run(int kind, int destination, int reminderText = 0) {
        CUIQ2Myyntulo controller(nullptr, false, &order);
        controller.Print(kind, destination, reminderText);
        exported = controller.ExportPath();
        notice = controller.ExportNotice();
        vatTotalsShown = controller.Form().ShowVatTotals;
    }

    QTemporaryDir dir;
    BC1Myyntila order;
    std::vector<QString> prints;
    std::vector<QString> printers;
    std::vector<QString> previews;
    bool printFromPreview = false;
    QString exported;
    QString notice;
    bool vatTotalsShown = true;

private:
    SalesPrinterSink previousPrinter_;
    SalesPreviewSink previousPreview_;
};

TEST_F(SalesPrintControllerTest, ElectronicCopiesAreNamedByKindAndNumber) {
    struct Case {
        int kind;
        QString file;
        QString title;
        // Invoice and delivery note numbers are padded to six digits on the page but not in the
        // file name or title; the 5001 of order confirmations and work orders prints as it is.
        QString number; // beside "Numero"
    };
    const Case cases[] = {
        {SalesPrintChoice::Invoice, QStringLiteral("Lasku_1234.pdf"), QStringLiteral("Lasku 1234"),
         QStringLiteral("001234")},
        {SalesPrintChoice::CashInvoice, QStringLiteral("Kätlasku_1234.pdf"), QStringLiteral("Käteislasku 1234"),
         QStringLiteral("001234")},
        {SalesPrintChoice::DeliveryNote, QStringLiteral("Lähete_77.pdf"), QStringLiteral("Lähete 77"),
         QStringLiteral("000077")},
        {SalesPrintChoice::OrderConfirmation, QStringLiteral("Tilvah_5001.pdf"), QStringLiteral("Tilausvahvistus 5001"),
         QStringLiteral("5001")},
        {SalesPrintChoice::WorkOrder, QStringLiteral("Työ_5001.pdf"), QStringLiteral("Työmääräin 5001"),
         QStringLiteral("5001")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        Run(c.kind, PrintDestination::Electronic);
        const QString path = QDir(dir.path()).filePath(c.file);
        EXPECT_EQ(exported, path);
        EXPECT_EQ(notice, QStringLiteral("Tiedosto tallennettu:\n") + path);
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(PdfInfo(path, QStringLiteral("Title")), c.title);
        EXPECT_TRUE(PdfMetadata(path).contains(QStringLiteral("Orvel Testi Oy")));
        const QStringList pages = PdfPagesText(path);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Ruuvi")));
        EXPECT_TRUE(pages[0].contains(c.number)) << qPrintable(pages[0]);
        const QString keep = qEnvironmentVariable("ORVEL_PRINT_OUTPUT");
        if (!keep.isEmpty())
            QFile::copy(path, keep + QLatin1Char('/') + c.file);
    }
    // None of the five electronic copies may pass through the printer sink.
    EXPECT_TRUE(prints.empty());
}

// Without an installed printer a sales document goes through the print
// dialog, as lists do, where a PDF file may be chosen; a cancelled dialog is
// a print that failed, for the caller to report.
TEST_F(SalesPrintControllerTest, WithoutAPrinterThePrintDialogIsOffered) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    // An empty sink takes the recorder away, so the controller goes its real way to the printer.
    SetSalesPrinterSink({});
    Settings().InvoiceLayout.Copies = 1;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("valittu.pdf"));
    int dialogs = 0;
    bool accept = true;
    // Plays the user at the dialog: it chooses a PDF file as output and then accepts or cancels.
    // The variable accept is captured by reference, so setting it to false later makes the next
    // run a cancelled one.
    const PrintDialogChooser previous = SetPrintDialogChooser([&](QPrintDialog& dialog) {
        ++dialogs;
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        return accept;
    });
    Run(SalesPrintChoice::Invoice, PrintDestination::Printer);
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(PdfPagesText(pdf).join(QString()).contains(QStringLiteral("Ruuvi")));

    accept = false;
    try {
        Run(SalesPrintChoice::Invoice, PrintDestination::Printer);
        // Reached only if Run did not throw, which means the cancellation went unnoticed.
        ADD_FAILURE() << "a cancelled dialog printed";
    } catch (const PrintError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Tulostus peruttiin"));
    }
    EXPECT_EQ(dialogs, 2);
    SetPrintDialogChooser(previous);
}

TEST_F(SalesPrintControllerTest, RtfExportWritesOneRtfFile) {
    // Format 1 selects RTF in place of the PDF that 0 gives.
    Settings().ElectronicPrintFormat = 1;
    Settings().InvoiceLayout.Copies = 3;
    Run(SalesPrintChoice::Invoice, PrintDestination::Electronic);
    EXPECT_EQ(exported, QDir(dir.path()).filePath(QStringLiteral("Lasku_1234.rtf")));
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // RTF files open with these characters, so the check looks at the content and not just the
    // extension.
    EXPECT_TRUE(file.readAll().startsWith("{\\rtf"));
}

TEST_F(SalesPrintControllerTest, ElectronicPrinterPrintsOneCopyAndWritesNoFile) {
    Settings().ElectronicPrinter = QStringLiteral("Ei asennettu PDF");
    Settings().InvoiceLayout.Copies = 3;
    Run(SalesPrintChoice::Invoice, PrintDestination::Electronic);
    // The three copies set for invoices do not apply to an electronic copy.
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(printers[0], QString()) << "a printer that is not installed leaves the default printer";
    EXPECT_TRUE(exported.isEmpty());
    EXPECT_TRUE(notice.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SalesPrintControllerTest, EveryCopyAfterTheFirstIsMarked) {
    Settings().DeliveryNoteLayout.Copies = 3;
    Run(SalesPrintChoice::DeliveryNote, PrintDestination::Printer);
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_FALSE(prints[0].contains(QStringLiteral("KOPIO")));
    EXPECT_TRUE(prints[1].contains(QStringLiteral("KOPIO")));
    EXPECT_TRUE(prints[2].contains(QStringLiteral("KOPIO")));
    // On an invoice this word comes along with the copy mark; a delivery note must get the mark
    // alone.
    EXPECT_FALSE(prints[2].contains(QStringLiteral("Verkkolasku")));

    // The recorder still holds the three prints from above, and the check for no prints needs an
    // empty list.
    prints.clear();
    Settings().DeliveryNoteLayout.Copies = 0;
    Run(SalesPrintChoice::DeliveryNote, PrintDestination::Printer);
    EXPECT_TRUE(prints.empty());
}

TEST_F(SalesPrintControllerTest, PreviewPrintsTheRemainingCopiesOnlyWhenPrintedFromIt) {
    Settings().InvoiceLayout.Copies = 2;
    Run(SalesPrintChoice::Invoice, PrintDestination::Preview);
    // The preview is opened once, whatever the number of copies.
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_TRUE(prints.empty()) << "a preview closed without printing prints nothing";

    printFromPreview = true;
    Run(SalesPrintChoice::Invoice, PrintDestination::Preview);
    // The print made from the preview counts as the first copy and does not pass the printer sink.
    // Of two copies one is left, and it carries the mark. The first run recorded nothing, so no
    // clearing is needed.
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].contains(QStringLiteral("KOPIO")));
    EXPECT_FALSE(previews.back().contains(QStringLiteral("KOPIO")));
}

TEST_F(SalesPrintControllerTest, AReminderGoesToThePrinterOnceInsteadOfThePreview) {
    // Both the three copies and the preview asked for below must be overruled for a reminder.
    Settings().InvoiceLayout.Copies = 3;
    Run(SalesPrintChoice::ReminderInvoice, PrintDestination::Preview);
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(prints.size(), 1u);
}

TEST_F(SalesPrintControllerTest, AReminderPrintsTheOpenAmount) {
    struct Case {
        QString currency;
        double total;
        double rate;
        double open;
        double printedTotal;
        QString printedCurrency;
        bool vatTotals;
    };
    // For USD the open euros are turned into markkas at the fixed rate of 5.94573 and divided by
    // the invoice rate: 100.00 x 5.94573 / 5.40521 = 110.00, and 50.00 gives 55.00. A markka
    // invoice is switched to euros and prints the open amount as it stands. The VAT totals go for
    // the partly open euro invoice and for the markka one, but stay for the other currencies even
    // when only part is open.
    const Case cases[] = {
        {QStringLiteral("EUR"), 24.80, 0, 24.80, 24.80, QStringLiteral("EUR"), true},
        {QStringLiteral("EUR"), 24.80, 0, 10.00, 10.00, QStringLiteral("EUR"), false},
        {QStringLiteral("fim"), 147.45, 0, 24.80, 24.80, QStringLiteral("EUR"), false},
        // The open euros went into the key through markkas at the invoice rate.
        {QStringLiteral("USD"), 110.00, 5.40521, 100.00, 110.00, QStringLiteral("USD"), true},
        {QStringLiteral("USD"), 110.00, 5.40521, 50.00, 55.00, QStringLiteral("USD"), true},
        // No rate counts as a rate of one euro.
        {QStringLiteral("SEK"), 30.00, 0, 20.00, 20.00, QStringLiteral("SEK"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency.toStdString() + " " + std::to_string(c.open));
        // These fields are set again for each case because printing a reminder writes the new
        // total and currency into the order itself, which is also where the checks read them.
        order.Valuutta = c.currency;
        order.Tilausyht = c.total;
        order.Laskutuskurssi = c.rate;
        order.Key.Laskusumma = c.open;
        Run(SalesPrintChoice::ReminderInvoice, PrintDestination::Printer);
        EXPECT_DOUBLE_EQ(order.Tilausyht, c.printedTotal);
        EXPECT_EQ(order.Valuutta, c.printedCurrency);
        EXPECT_EQ(vatTotalsShown, c.vatTotals);
    }
}

TEST_F(SalesPrintControllerTest, TheKindsSettingsGiveTheMarginsAndTheJobName) {
    struct Case {
        int kind;
        QString electronicPrinter;
        double topSetting;
        double top;
        QString title;
    };
    order.Lahnumero = 77;
    // A top margin above 23 is cut to 23, as 30 and 40 show, while 23, 15, 12.5 and 10 pass
    // unchanged. The cases with an electronic printer get a job name from the kind and the
    // six-digit number, except the work order, whose name has no number.
    const Case cases[] = {
        {SalesPrintChoice::Invoice, QString(), 30.0, 23.0, QStringLiteral("Orvel lasku")},
        {SalesPrintChoice::Invoice, QStringLiteral("PDF"), 23.0, 23.0, QStringLiteral("Lasku_001234")},
        {SalesPrintChoice::CashInvoice, QStringLiteral("PDF"), 15.0, 15.0, QStringLiteral("Käteislasku_001234")},
        {SalesPrintChoice::DeliveryNote, QStringLiteral("PDF"), 12.5, 12.5, QStringLiteral("Lähete_000077")},
        {SalesPrintChoice::OrderConfirmation, QString(), 40.0, 23.0, QStringLiteral("Orvel tilausvahvistus")},
        {SalesPrintChoice::WorkOrder, QStringLiteral("PDF"), 10.0, 10.0, QStringLiteral("Työmääräin")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        Settings().ElectronicPrinter = c.electronicPrinter;
        // All five papers get the same margins, so the loop need not know which one a kind reads.
        for (DocumentPrintLayout* paper :
             {&Settings().InvoiceLayout, &Settings().CashInvoiceLayout, &Settings().DeliveryNoteLayout,
              &Settings().OrderConfirmationLayout, &Settings().WorkOrderLayout}) {
            paper->TopMargin = c.topSetting;
            paper->LeftMargin = 15.0;
        }
        // Run is not used here, because the form's print settings are checked while the controller
        // still exists.
        CUIQ2Myyntulo controller(nullptr, false, &order);
        controller.Print(c.kind, PrintDestination::Printer, 0);
        ASSERT_FALSE(prints.empty());
        EXPECT_EQ(controller.Form().Tuloste.title, c.title);
        EXPECT_DOUBLE_EQ(controller.Form().Tuloste.page.topMargin, c.top);
        EXPECT_DOUBLE_EQ(controller.Form().Tuloste.page.leftMargin, 15.0);
    }
}

TEST_F(SalesPrintControllerTest, AnUnknownInvoiceLayoutBuildsNothingAndCashStaysOnPlainPaper) {
    // No invoice layout has the number 7, so the build must leave the form as constructed, with
    // its labels off and no layout loaded.
    Settings().InvoiceBaseLayout = 7;
    TUIQ3Myyntulo unknown;
    unknown.SetOrder(&order);
    unknown.BuildInvoice();
    EXPECT_FALSE(unknown.Layout.LayoutLoaded);
    EXPECT_FALSE(unknown.FindLabel(QStringLiteral("HOtLomake"))->enabled);

    Settings().InvoiceBaseLayout = 2;
    TUIQ3Myyntulo giro;
    giro.SetOrder(&order);
    giro.BuildInvoice();
    EXPECT_TRUE(giro.Layout.LayoutLoaded);
    EXPECT_FALSE(giro.GiroFrame.empty());

    // The base layout is still 2, which gave the invoice above its giro frame. The cash invoice
    // must come out without one all the same.
    TUIQ3Myyntulo cash;
    cash.SetOrder(&order);
    cash.BuildCashInvoice();
    EXPECT_TRUE(cash.Cash);
    EXPECT_TRUE(cash.GiroFrame.empty());
}

} // namespace
} // namespace orvel
