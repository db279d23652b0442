#include "finance/finvoice30_writer.h"

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "finance/finvoice_output.h"
#include "finance/xml_frame.h"
#include "tests/finance/finvoice_fixture.h"
#include "tests/finance/xml_check.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace orvel::test {
namespace {

class Finvoice30Test : public ::testing::Test {
protected:
    void SetUp() override { SetFinvoiceCompany(documents.path()); }

    QStringList Texts(const QByteArray& bytes, const QString& path) const { return XPathTexts(bytes, path); }

    static QString Schema() { return QDir(StandardsDir()).filePath(QStringLiteral("Finvoice3.0.xsd")); }

    TempDataDir documents;
    ScriptedPresenter messages;
};

// The invoices of the table, each made from the plain one.
struct InvoiceCase {
    const char* name;
    std::function<void(BC1Myyntila&)> build;
};

const InvoiceCase kInvoices[] = {
    {"plain",
     [](BC1Myyntila& o) {
         AddProductRow(o, "A-100", "Ruuvi M6", 10, 1.25, 1, 240);
         AddProductRow(o, "A-200", "Mutteri M6", 4, 0.5, 1, 240);
     }},
    {"credit note",
     [](BC1Myyntila& o) {
         o.Key.Laskulaji = 2;
         o.CreditNote = 1;
         AddProductRow(o, "A-100", "Ruuvi M6", -10, 1.25, 1, 240);
     }},
    {"interest invoice",
     [](BC1Myyntila& o) {
         o.Key.Laskulaji = 3;
         o.InterestInvoice = 1;
         AddProductRow(o, "KORKO", "Viivästyskorko lasku 99", 1, 12.34, 4, 0);
     }},
    {"another currency",
     [](BC1Myyntila& o) {
         o.Valuutta = QStringLiteral("SEK");
         o.Laskutuskurssi = 0.55;
         AddProductRow(o, "A-100", "Ruuvi M6", 3, 100, 1, 240);
     }},
    {"several VAT rates",
     [](BC1Myyntila& o) {
         AddProductRow(o, "A-100", "Ruuvi M6", 10, 1.25, 1, 240).Alennus = QStringLiteral("7.5");
         AddProductRow(o, "K-1", "Kirja", 2, 20, 2, 140).Alennus = QStringLiteral("10+5");
         AddProductRow(o, "V-1", "Veroton palvelu", 1, 50, 3, 0);
     }},
    {"comment rows",
     [](BC1Myyntila& o) {
         AddCommentRow(o, "TILAUSNUMERO 4455 TILAUSMERKKI Liisa");
         AddProductRow(o, "A-100", "Ruuvi M6", 1, 1, 1, 240);
         AddCommentRow(o, "Toimitettu kahdessa erässä");
         AddProductRow(o, "A-200", "Mutteri M6", 1, 1, 1, 240);
     }},
    {"texts that look like markup",
     [](BC1Myyntila& o) {
         AddProductRow(o, "X]]>1", "Kaapeli ]]> <tag> & \"lainaus\"", 1, 10, 1, 240);
         AddCommentRow(o, "Huom: ]]><Finvoice/>");
     }},
};

TEST_F(Finvoice30Test, EveryFixtureInvoiceValidatesAgainstTheSchema) {
    for (const bool cdata : {true, false}) {
        for (const InvoiceCase& c : kInvoices) {
            SCOPED_TRACE(testing::Message() << c.name << (cdata ? " with CDATA" : " as plain text"));
            auto order = FixtureInvoice();
            order->InvoicingCustomer->Flags.NoCdataInEInvoice = !cdata;
            c.build(*order);
            Calculate(*order);
            const QByteArray bytes = WriteInvoiceFile(*order);
            ASSERT_FALSE(bytes.isEmpty());
            EXPECT_EQ(SchemaErrors(Schema(), bytes), QStringList());
            EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>")) << bytes.left(80).data();
        }
    }
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
} // namespace orvel::test
