/*
 * Prints one invoice through the sales print controller, then checks the Finvoice XML left on disk
 * and the marks on the paper prints. The fixture points the global settings at two temporary
 * directories, builds a calculated order and swaps in its own printer and preview sinks. Run
 * prints with a fresh controller and returns the path of the XML, while the printer sink collects
 * two flags per print. Tests change settings or customer flags before Run; the destructor puts the
 * sinks and settings back.
 */
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_tables_finance.h"
#include "printing/salesdocs/sales_print_controller.h"
#include "tests/finance/finvoice_fixture.h"
#include "tests/finance/xml_check.h"
#include "tests/support/register_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace orvel {
namespace {

// The text must equal a whole text op: a longer line that merely contains the word does not count.
// Other kinds of op give a null item and are passed over.
bool Marked(const PreparedDocument& document, const QString& text) {
    for (const PreparedPage& page : document.pages) {
        for (const PreparedOp& op : page.ops) {
            if (const auto* item = std::get_if<PreparedText>(&op); item != nullptr && item->text == text)
                return true;
        }
    }
    return false;
}

// An invoice to an e-invoice customer: the Finvoice file is written by every
// run, whatever the output, and its prints are marked as copies of it.
class SalesPrintEInvoiceTest : public test::RegisterFixture {
protected:
    SalesPrintEInvoiceTest() : saved_(Settings()) {
        test::SetFinvoiceCompany(documents.path());
        Settings().FinvoiceDirectory = envelopes.path();
        Settings().EInvoiceAddress = QStringLiteral("003712345678");
        Settings().EInvoiceOperator = QStringLiteral("HELSFIHH");
        Settings().ElectronicPrinter.clear();
        AddVatCode(1, 24, QStringLiteral("Alv 24 %"), QStringLiteral("S"));
        order = test::FixtureInvoice();
        test::AddProductRow(*order, QStringLiteral("A-1"), QStringLiteral("Hammasrätti"), 2, 10, 1, 240);
        test::Calculate(*order);
        order->InvoicingCustomer->Flags.EInvoice = true;
        order->InvoicingCustomer->IBAN = QStringLiteral("003798765432");
        order->InvoicingCustomer->SWIFT = QStringLiteral("NDEAFIHH");
        // Both flags are pushed for the same print, so an index means the same print in both
        // vectors. The lambda holds this, so the sink must not outlive the fixture.
        previousPrinter_ = SetSalesPrinterSink([this](const PreparedDocument& document, const QString&) {
            copyMarks.push_back(Marked(document, QStringLiteral("KOPIO")));
            eInvoiceMarks.push_back(Marked(document, QStringLiteral("Verkkolasku")));
        });
        // False stands for a preview closed without asking for a print.
        previousPreview_ = SetSalesPreviewSink([](const PreparedDocument&) { return false; });
    }
    // The body runs before the members are destroyed, so the printer sink is replaced while the
    // vectors it writes to still exist.
    ~SalesPrintEInvoiceTest() override {
        SetSalesPrinterSink(previousPrinter_);
        SetSalesPreviewSink(previousPreview_);
        Settings() = saved_;
    }

    // A failed ASSERT_EQ returns from this helper only; the constructor that called it carries on.
    void AddVatCode(std::int16_t code, double rate, const QString& text, const QString& vatCode) {
        DO3Alvkoodi row;
        row.RecordId = database().NewRecordId();
        row.ALVTUNNUS = code;
        row.ALVPROS = rate;
        row.ALVTEXT = text;
        row.VATCODE = vatCode;
        TDB3Alvkoodi table(&database(), true);
        ASSERT_EQ(table.AppendObject(&row), 0);
    }

    QString Run(int destination) {
        // The fixture keeps ownership of the order, so a test can print the same one twice.
        CUIQ2Myyntulo controller(nullptr, false, order.get());
        controller.Print(SalesPrintChoice::Invoice, destination, 0);
        return controller.EInvoicePath();
    }

    // A file that cannot be opened reads as empty, so a missing XML shows up as failed content
    // checks.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir documents;
    QTemporaryDir envelopes;
    std::unique_ptr<BC1Myyntila> order;
    std::vector<bool> copyMarks;
    std::vector<bool> eInvoiceMarks;

private:
    SettingsValues saved_;
    SalesPrinterSink previousPrinter_;
    SalesPreviewSink previousPreview_;
};

TEST_F(SalesPrintEInvoiceTest, APreviewClosedWithoutPrintingStillWritesTheEInvoice) {
    const QString path = Run(PrintDestination::Preview);
    EXPECT_EQ(path, QDir(documents.path()).filePath(QStringLiteral("Lasku_000123.xml")));
    const QByteArray bytes = Read(path);
    const QString schema = QDir(test::StandardsDir()).filePath(QStringLiteral("Finvoice3.0.xsd"));
    EXPECT_EQ(test::SchemaErrors(schema, bytes), QStringList());
    // The t after \xE4 is not a hex digit, so the escape ends there and the pattern holds one byte
    // for the letter, where UTF-8 would have two.
    EXPECT_TRUE(bytes.contains("Hammasr\xE4tti")) << "letters are single bytes in the finished file";
    EXPECT_TRUE(copyMarks.empty());
}

TEST_F(SalesPrintEInvoiceTest, PrintsAreMarkedWhenTheEInvoiceIsTheDocumentSent) {
    Settings().EInvoiceCopies = 2;
    // Two prints are expected below although the layout itself asks for 1.
    Settings().InvoiceLayout.Copies = 1;
    Run(PrintDestination::Printer);
    EXPECT_EQ(copyMarks, (std::vector<bool>{true, true}));
    EXPECT_EQ(eInvoiceMarks, (std::vector<bool>{true, true}));

    // The vectors grow from run to run, so they are emptied first. With a count of 1 the single
    // print carries neither mark.
    copyMarks.clear();
    eInvoiceMarks.clear();
    Settings().EInvoiceCopies = 1;
    Run(PrintDestination::Printer);
    EXPECT_EQ(copyMarks, (std::vector<bool>{false}));
    EXPECT_EQ(eInvoiceMarks, (std::vector<bool>{false}));
}

TEST_F(SalesPrintEInvoiceTest, AnIntermediaryGetsTheEnvelopeWithTheInvoiceInside) {
    order->InvoicingCustomer->Flags.EInvoiceViaIntermediary = true;
    const QString path = Run(PrintDestination::Preview);
    EXPECT_EQ(QFileInfo(path).dir(), QDir(envelopes.path()));
    EXPECT_FALSE(QFile::exists(QDir(documents.path()).filePath(QStringLiteral("Lasku_000123.xml"))));
    const QByteArray bytes = Read(path);
    EXPECT_TRUE(bytes.contains("SOAP-ENV:Envelope"));
    // The last tag closes Finvoice, so the envelope does not close after the invoice. A final line
    // break is trimmed away before the comparison.
    EXPECT_TRUE(bytes.trimmed().endsWith("</Finvoice>"));
}

} // namespace
} // namespace orvel
