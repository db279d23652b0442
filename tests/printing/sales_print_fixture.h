/*
 * Gives print tests known settings, known VAT rates and helpers that fill the registers and build
 * order rows. The constructor copies the global settings and rate table and then overwrites them;
 * the destructor copies them back. The Seed helpers write register rows in a transaction of their
 * own, and the id from SeedLayout is what SeedField and SeedPartyLayout need to refer to that
 * layout. The static helpers touch no register: they append rows to an order in memory or read bar
 * codes back from a finished PDF.
 */
#pragma once

// Sales documents laid out on the print form: a fresh store for the layout
// and VAT-code registers, the print and VAT settings put back after each
// test, and message boxes recorded.

#include "core/settings_values.h"
#include "data/parties/party_minor_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_objects_layout.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_tables_layout.h"
#include "data/registers/vat_rate_table.h"
#include "sales/model/sales_order.h"
#include "tests/support/register_fixture.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace orvel::test {

class SalesPrintFixture : public RegisterFixture {
protected:
    // Both copies are taken in the initialiser list, before the body changes the globals; taken
    // any later, the destructor would put the test values back.
    SalesPrintFixture() : savedSettings_(Settings()), savedRates_(VatRateTable) {
        ClearVatRateTable();
        // Entries 0 and 1 match the two VAT codes that AddRow gives to its rows.
        VatRateTable[0] = {0.0, 0.0};
        VatRateTable[1] = {24.0, 0.0};
        Settings().PatientMode = false;
        Settings().HideDiscounts = false;
        Settings().InvoicingName = QStringLiteral("Orvel Testi Oy");
        Settings().CompanyStreet = QStringLiteral("Testikatu 1");
        Settings().CompanyPostal = QStringLiteral("00100 HELSINKI");
        Settings().CompanyPhone = QStringLiteral("09 123 456");
        Settings().CompanyBusinessId = QStringLiteral("1234567-8");
        Settings().InvoiceLayout.FormNo = 0;
        Settings().CashInvoiceLayout.FormNo = 0;
        Settings().DeliveryNoteLayout.FormNo = 0;
        Settings().OrderConfirmationLayout.FormNo = 0;
        Settings().WorkOrderLayout.FormNo = 0;
    }
    ~SalesPrintFixture() override {
        Settings() = savedSettings_;
        VatRateTable = savedRates_;
    }

    // Row is deduced from the argument, so callers name only the table. The id is written into the
    // caller's row as well as returned, and a row that already has one keeps it.
    template <typename Table, typename Row> std::int32_t Seed(Row& row) {
        Table table;
        table.OpenTable();
        if (row.RecordId == 0)
            row.RecordId = database().NewRecordId();
        // EXPECT is used because ASSERT needs a void function. A failed append is therefore
        // recorded and the id still returned.
        EXPECT_TRUE(database().BeginTransaction());
        EXPECT_EQ(table.AppendObject(&row), 0);
        database().EndTransaction(0);
        return row.RecordId;
    }

    std::int32_t SeedLayout(std::int16_t printType, std::int16_t number) {
        DO3Lomake layout(printType);
        layout.LOMAKENO = number;
        layout.LOMAKENIMI = QStringLiteral("Lomake %1").arg(number);
        return Seed<TDB3Lomake>(layout);
    }
    // The numbers arrive as int and are narrowed to 16 bits, so they must lie between -32768 and
    // 32767.
    void SeedField(std::int32_t layoutId, int id, int value, int across = 0, int down = 0, const QString& text = {}) {
        DO3Lomkentta row;
        row.LOMAKEID = layoutId;
        row.KENTTANO = static_cast<std::int16_t>(id);
        row.ARVO = static_cast<std::int16_t>(value);
        row.VAAKA = static_cast<std::int16_t>(across);
        row.PYSTY = static_cast<std::int16_t>(down);
        row.TEKSTI = text;
        Seed<TDB3Lomkentta>(row);
    }
    void SeedPartyLayout(std::int32_t partyId, std::int16_t printType, std::int32_t layoutId) {
        DO3Sidoslomake row;
        // The row is stored under the party's own id. Seed is not used here, as it would replace
        // an id of 0 with a new one.
        row.RecordId = partyId;
        row.TULOSTE = printType;
        row.LOMAKEID = layoutId;
        TDB3Sidoslomake table;
        table.OpenTable();
        EXPECT_TRUE(database().BeginTransaction());
        EXPECT_EQ(table.AppendObject(&row), 0);
        database().EndTransaction(0);
    }
    // Only the code and its description are filled in; the row's rate is not set here.
    void SeedVatCode(std::int16_t code, const QString& description) {
        DO3Alvkoodi vat;
        vat.ALVTUNNUS = code;
        vat.ALVKUVAUS = description;
        Seed<TDB3Alvkoodi>(vat);
    }

public:
    // The bar codes zbarimg reads from a page of a PDF rendered at 300 dpi
    // (the picture is written beside the PDF).
    static QStringList ReadPdfBarcodes(const QString& pdf, int page) {
        // For a.pdf the picture is a.pdf-page.png whatever the page, so reading a second page
        // overwrites the first picture.
        const QString prefix = pdf + QStringLiteral("-page");
        QProcess render;
        // Pages count from 1. With the same first and last page and -singlefile, pdftoppm adds no
        // page number to the name, which is how the scan below knows what to open.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-png"),
                      QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                      QStringLiteral("-singlefile"), pdf, prefix});
        // An empty list means a failed or late run as well as a page without bar codes.
        if (!render.waitForFinished(60000) || render.exitCode() != 0)
            return {};
        QProcess scan;
        // With --raw zbarimg prints the data alone, without the symbol type in front, one code to
        // a line.
        scan.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), prefix + ".png"});
        if (!scan.waitForFinished(60000))
            return {};
        return QString::fromLatin1(scan.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // A product row priced without VAT; payable is the VAT percent x 10.
    static BC1Myynrivi& AddRow(BC1Myyntila& order, std::int16_t position, const QString& number, const QString& name,
                               double quantity, double price, std::int16_t payable = 240) {
        auto row = std::make_unique<BC1Myynrivi>();
        // The list number is copied now, so the order must have its number before rows are added.
        row->Lista = order.Myyntilista;
        row->Rivi = position;
        row->Ryhma = QStringLiteral("10");
        row->Tuotenumero = number;
        row->Tuotenimi = name;
        row->Yksikko = QStringLiteral("kpl");
        row->Maara = quantity;
        row->Hinta = price;
        row->Sisalvpros = 0;
        row->Maksalvpros = payable;
        // A nonzero payable gets code 1, whose rate the constructor sets to 24, in line with the
        // default of 240; 0 gets code 0.
        row->Alvkoodi = payable != 0 ? 1 : 0;
        order.Rows.push_back(std::move(row));
        // The row lives on the heap and belongs to the order, so the reference stays valid when
        // more rows are added.
        return *order.Rows.back();
    }
    // A comment row has a position like a product row but no product, quantity or price, and the
    // caller must choose a position that is free.
    static BC1Myynrivi& AddComment(BC1Myyntila& order, std::int16_t position, const QString& text) {
        auto row = std::make_unique<BC1Myynrivi>();
        row->Lista = order.Myyntilista;
        row->Rivi = position;
        row->IsComment = 1;
        row->CommentText = text;
        order.Rows.push_back(std::move(row));
        return *order.Rows.back();
    }

private:
    SettingsValues savedSettings_;
    std::array<VatRate, kVatRateEntries> savedRates_;
};

} // namespace orvel::test
