/*
 * Checks that writing an invoice message looks up its rows' VAT codes in the register table of the
 * test database. The one test stores two codes, invoices three rows of which the last points at a
 * code that was not stored, and writes the file. It then reads the file back and compares the row
 * elements and the texts shown to the user. The codes must be appended before the message is
 * written.
 */
#include "data/registers/register_tables_finance.h"
#include "finance/finvoice_output.h"
#include "tests/finance/finvoice_fixture.h"
#include "tests/finance/xml_check.h"
#include "tests/support/qt_print.h"
#include "tests/support/register_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// The writers read the rows' VAT codes from the VAT-code register unless told
// otherwise; a code that is not there is reported and the row goes without.
class FinvoiceVatCodeRegisterTest : public RegisterFixture {
protected:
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

    TempDataDir documents;
};

TEST_F(FinvoiceVatCodeRegisterTest, RowsTakeTheirVatCodesFromTheRegister) {
    SetFinvoiceCompany(documents.path());
    AddVatCode(1, 24, QStringLiteral("Alv 24 %"), QStringLiteral("S"));
    AddVatCode(3, 0, QStringLiteral("Veroton myynti"), QStringLiteral("Z"));
    auto order = FixtureInvoice();
    AddProductRow(*order, "A-1", "Verollinen", 1, 10, 1, 240);
    AddProductRow(*order, "A-2", "Veroton", 1, 10, 3, 0);
    // Code 7 is never appended, so this row yields no RowVatCode and one shown text, while the
    // file is still written with the other two.
    AddProductRow(*order, "A-3", "Tuntematon koodi", 1, 10, 7, 0);
    Calculate(*order);
    const QString path = WriteFinvoiceMessage(*order, 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(XPathTexts(bytes, "//InvoiceRow/RowVatCode"), (QStringList{"S", "Z"}));
    EXPECT_EQ(XPathTexts(bytes, "//InvoiceRow/RowFreeText"), QStringList{"Veroton myynti"});
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Alvkoodia 7ei löydy")});
}

} // namespace
} // namespace orvel::test
