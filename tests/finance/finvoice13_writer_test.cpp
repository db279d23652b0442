/*
 * Checks the Finvoice 1.3 message by writing invoices to a temporary directory and querying the
 * resulting XML with XPath. An invoice starts from the shared fixture, gets its rows and header
 * amounts, is calculated and then written; the writer also reads the global settings, so a test
 * changes those before it writes. One invoice that fills every optional element is compared with
 * the full list of element paths, and smaller ones pin down names, VAT rates and missing address
 * parts. The specification lines are tested apart from the XML, straight from the order's header
 * amounts.
 */
#include "finance/finvoice13_writer.h"

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "tests/finance/finvoice_fixture.h"
#include "tests/finance/xml_check.h"
#include "tests/support/qt_print.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvel::test {
namespace {

// Fixture for tests that write a file: each test gets its own document directory and a presenter
// that counts messages.
class Finvoice13Test : public ::testing::Test {
protected:
    void SetUp() override {
        SetFinvoiceCompany(documents.path());
        // With 0 the written message carries version 1.3. It is set after SetFinvoiceCompany so
        // that nothing done there can replace it.
        Settings().FinvoiceVersion = 0;
    }

    static QStringList Texts(const QByteArray& bytes, const QString& path) { return XPathTexts(bytes, path); }

    TempDataDir documents;
    ScriptedPresenter messages;
};

// Every section and every optional element the 1.3 writer knows, in the
// order of the message.
const QStringList kFullMessage{
    "SellerPartyDetails",
    "SellerPartyDetails/SellerPartyIdentifier",
    "SellerPartyDetails/SellerOrganisationName",
    "SellerPartyDetails/SellerOrganisationName",
    "SellerPartyDetails/SellerOrganisationName",
    "SellerPartyDetails/SellerOrganisationTaxCode",
    "SellerPartyDetails/SellerPostalAddressDetails",
    "SellerPartyDetails/SellerPostalAddressDetails/SellerStreetName",
    "SellerPartyDetails/SellerPostalAddressDetails/SellerTownName",
    "SellerPartyDetails/SellerPostalAddressDetails/SellerPostCodeIdentifier",
    "SellerPartyDetails/SellerPostalAddressDetails/CountryCode",
    "SellerPartyDetails/SellerPostalAddressDetails/CountryName",
    "SellerOrganisationUnitNumber",
    "SellerContactPersonName",
    "SellerCommunicationDetails",
    "SellerCommunicationDetails/SellerPhoneNumberIdentifier",
    "SellerInformationDetails",
    "SellerInformationDetails/SellerHomeTownName",
    "SellerInformationDetails/SellerPhoneNumber",
    "SellerInformationDetails/SellerFaxNumber",
    "SellerInformationDetails/SellerCommonEmailaddressIdentifier",
    "SellerInformationDetails/SellerWebaddressIdentifier",
    "SellerInformationDetails/SellerAccountDetails",
    "SellerInformationDetails/SellerAccountDetails/SellerAccountID",
    "SellerInformationDetails/SellerAccountDetails/SellerBic",
    "BuyerPartyDetails",
    "BuyerPartyDetails/BuyerPartyIdentifier",
    "BuyerPartyDetails/BuyerOrganisationName",
    "BuyerPartyDetails/BuyerOrganisationName",
    "BuyerPartyDetails/BuyerOrganisationName",
    "BuyerPartyDetails/BuyerOrganisationTaxCode",
    "BuyerPartyDetails/BuyerPostalAddressDetails",
    "BuyerPartyDetails/BuyerPostalAddressDetails/BuyerStreetName",
    "BuyerPartyDetails/BuyerPostalAddressDetails/BuyerTownName",
    "BuyerPartyDetails/BuyerPostalAddressDetails/BuyerPostCodeIdentifier",
    "BuyerPartyDetails/BuyerPostalAddressDetails/CountryName",
    "BuyerOrganisationUnitNumber",
    "BuyerContactPersonName",
    "DeliveryPartyDetails",
    "DeliveryPartyDetails/DeliveryPartyIdentifier",
    "DeliveryPartyDetails/DeliveryOrganisationName",
    "DeliveryPartyDetails/DeliveryOrganisationName",
    "DeliveryPartyDetails/DeliveryOrganisationName",
    "DeliveryPartyDetails/DeliveryOrganisationTaxCode",
    "DeliveryPartyDetails/DeliveryPostalAddressDetails",
    "DeliveryPartyDetails/DeliveryPostalAddressDetails/DeliveryStreetName",
    "DeliveryPartyDetails/DeliveryPostalAddressDetails/DeliveryTownName",
    "DeliveryPartyDetails/DeliveryPostalAddressDetails/DeliveryPostCodeIdentifier",
    "DeliveryPartyDetails/DeliveryPostalAddressDetails/CountryName",
    "DeliveryOrganisationUnitNumber",
    "DeliveryDetails",
    "DeliveryDetails/DeliveryDate",
    "DeliveryDetails/DeliveryMethodText",
    "DeliveryDetails/DeliveryTermsText",
    "InvoiceDetails",
    "InvoiceDetails/InvoiceTypeCode",
    "InvoiceDetails/InvoiceTypeText",
    "InvoiceDetails/OriginCode",
    "InvoiceDetails/InvoiceNumber",
    "InvoiceDetails/InvoiceDate",
    "InvoiceDetails/SellerReferenceIdentifier",
    "InvoiceDetails/BuyersSellerIdentifier",
    "InvoiceDetails/OrderIdentifier",
    "InvoiceDetails/AgreementIdentifier",
    "InvoiceDetails/InvoiceTotalVatExcludedAmount",
    "InvoiceDetails/InvoiceTotalVatAmount",
    "InvoiceDetails/InvoiceTotalVatIncludedAmount",
    "InvoiceDetails/VatSpecificationDetails",
    "InvoiceDetails/VatSpecificationDetails/VatBaseAmount",
    "InvoiceDetails/VatSpecificationDetails/VatRatePercent",
    "InvoiceDetails/VatSpecificationDetails/VatRateAmount",
    "InvoiceDetails/VatSpecificationDetails",
    "InvoiceDetails/VatSpecificationDetails/VatBaseAmount",
    "InvoiceDetails/VatSpecificationDetails/VatRatePercent",
    "InvoiceDetails/VatSpecificationDetails/VatRateAmount",
    "InvoiceDetails/InvoiceFreeText",
    "InvoiceDetails/PaymentTermsDetails",
    "InvoiceDetails/PaymentTermsDetails/PaymentTermsFreeText",
    "InvoiceDetails/PaymentTermsDetails/InvoiceDueDate",
    "InvoiceDetails/PaymentTermsDetails/CashDiscountDate",
    "InvoiceDetails/PaymentTermsDetails/CashDiscountBaseAmount",
    "InvoiceDetails/PaymentTermsDetails/CashDiscountPercent",
    "InvoiceDetails/PaymentTermsDetails/CashDiscountAmount",
    "InvoiceDetails/PaymentTermsDetails/PaymentOverDueFineDetails",
    "InvoiceDetails/PaymentTermsDetails/PaymentOverDueFineDetails/PaymentOverDueFinePercent",
    "PaymentStatusDetails",
    "PaymentStatusDetails/PaymentStatusCode",
    "VirtualBankBarcode",
    "InvoiceRow",
    "InvoiceRow/RowFreeText",
    "InvoiceRow",
    "InvoiceRow/ArticleIdentifier",
    "InvoiceRow/ArticleName",
    "InvoiceRow/BuyerArticleIdentifier",
    "InvoiceRow/DeliveredQuantity",
    "InvoiceRow/InvoicedQuantity",
    "InvoiceRow/UnitPriceAmount",
    "InvoiceRow/UnitPriceVatIncludedAmount",
    "InvoiceRow/RowIdentifier",
    "InvoiceRow/RowIdentifierDate",
    "InvoiceRow/RowDeliveryIdentifier",
    "InvoiceRow/RowFreeText",
    "InvoiceRow/RowProgressiveDiscountDetails",
    "InvoiceRow/RowProgressiveDiscountDetails/RowDiscountPercent",
    "InvoiceRow/RowProgressiveDiscountDetails",
    "InvoiceRow/RowProgressiveDiscountDetails/RowDiscountPercent",
    "InvoiceRow/RowVatRatePercent",
    "InvoiceRow/RowVatCode",
    "InvoiceRow/RowVatAmount",
    "InvoiceRow/RowVatExcludedAmount",
    "InvoiceRow/RowAmount",
    "SpecificationDetails",
    "SpecificationDetails/SpecificationFreeText",
    "SpecificationDetails/SpecificationFreeText",
    "SpecificationDetails/SpecificationFreeText",
    "EpiDetails",
    "EpiDetails/EpiIdentificationDetails",
    "EpiDetails/EpiIdentificationDetails/EpiDate",
    "EpiDetails/EpiIdentificationDetails/EpiReference",
    "EpiDetails/EpiPartyDetails",
    "EpiDetails/EpiPartyDetails/EpiBfiPartyDetails",
    "EpiDetails/EpiPartyDetails/EpiBfiPartyDetails/EpiBfiIdentifier",
    "EpiDetails/EpiPartyDetails/EpiBeneficiaryPartyDetails",
    "EpiDetails/EpiPartyDetails/EpiBeneficiaryPartyDetails/EpiNameAddressDetails",
    "EpiDetails/EpiPartyDetails/EpiBeneficiaryPartyDetails/EpiBei",
    "EpiDetails/EpiPartyDetails/EpiBeneficiaryPartyDetails/EpiAccountID",
    "EpiDetails/EpiPaymentInstructionDetails",
    "EpiDetails/EpiPaymentInstructionDetails/EpiRemittanceInfoIdentifier",
    "EpiDetails/EpiPaymentInstructionDetails/EpiInstructedAmount",
    "EpiDetails/EpiPaymentInstructionDetails/EpiCharge",
    "EpiDetails/EpiPaymentInstructionDetails/EpiDateOptionDate",
};

// An invoice that fills every optional element: a 40-character company
// name, a differing invoicing name, one complete bank account, a buyer with
// department and branch, a cash discount, a header discount, a delivery
// cost at the header's 24 %, a reminder fee, a delivery note, and a comment
// before a zero-rated product row with two discounts, a barcode and a VAT
// code (two VAT rates).
std::unique_ptr<BC1Myyntila> FullInvoice() {
    // These are the settings the writer reads later, not a copy, so they stay in force for every
    // write the test makes after this call.
    SettingsValues& s = Settings();
    // Longer than one SellerOrganisationName holds: 40 characters become a part of 35 and a part
    // of 5. With the invoicing name that makes the three seller names in kFullMessage.
    s.CompanyName = QString(40, u'C');
    // Accounts without a BIC are left out of the seller's details. The third has none in the
    // fixture, so clearing the second leaves the single SellerAccountDetails that the list
    // expects.
    s.BankBic2.clear();
    // Becomes the InvoiceFreeText of the reminder; without a text here that element would be
    // empty.
    s.ReminderText1Line1 = QStringLiteral("Muistutus");
    auto order = FixtureInvoice();
    order->InvoicingCustomer->NIMI3 = QStringLiteral("Toimipiste");
    order->InvoicingCustomer->TOIMTUNNISTE = QStringLiteral("TOIM-9");
    // The header discount, the delivery cost and the reminder fee below each give one line, which
    // accounts for the three SpecificationFreeText elements in kFullMessage.
    order->InvoicingCustomer->LASKUAL1PROS = 5;
    order->InvoicingCustomer->Flags.BranchInContactField = true;
    order->Toimosasto = QStringLiteral("Vastaanotto");
    order->Kassapaiva = DateToDayNumber(QDate(2024, 3, 12));
    // Carries the header's 24 % while the product row is zero-rated, so the message needs two
    // VatSpecificationDetails although it has one product row.
    order->Toimkulut = 9.9;
    // Both values are needed: a fee on the order without this mark is not written.
    order->AddReminderFee = 1;
    order->ReminderFee = 5;
    order->Lahnumero = 77;
    order->Lahetepaiva = DateToDayNumber(QDate(2024, 3, 1));
    // The extra fields of 3.0 that 1.3 never writes.
    order->FinvoiceTexts.ClassificationCode = QStringLiteral("SE");
    order->FinvoiceTexts.BuyerReferenceIdentifier = QStringLiteral("Viite");
    order->FinvoiceTexts.AccountDimensionText = QStringLiteral("4000");
    order->FinvoiceTexts.TenderReference = QStringLiteral("T");
    // A comment becomes an InvoiceRow holding RowFreeText alone, and it comes first because the
    // paths are compared in order.
    AddCommentRow(*order, QStringLiteral("Kommentti"));
    // The last four arguments are quantity, unit price, VAT code and VAT rate in tenths of a
    // percent, so 240 elsewhere means 24 %.
    BC1Myynrivi& row = AddProductRow(*order, "V-1", "Veroton", 2, 10, 3, 0);
    // Two discounts joined by a plus sign give two RowProgressiveDiscountDetails, one for each
    // percentage.
    row.Alennus = QStringLiteral("10+5");
    // Ends up in BuyerArticleIdentifier.
    row.Product.Viivakoodi = QStringLiteral("6412345678901");
    // Has to come last, since totals, discounts and the VAT breakdown are derived from the rows
    // and header values set above.
    Calculate(*order);
    return order;
}

TEST_F(Finvoice13Test, TheMessageHoldsItsElementsInOrder) {
    auto order = FullInvoice();
    const QByteArray bytes = WriteInvoiceFile(*order);
    // The file name pads invoice number 123 with zeros to six digits.
    EXPECT_TRUE(QFile::exists(QDir(documents.path()).filePath(QStringLiteral("Lasku_000123.xml"))));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"));
    EXPECT_TRUE(bytes.contains("<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>"));
    EXPECT_EQ(Texts(bytes, "/Finvoice/@Version"), QStringList{"1.3"});
    // Matching on local-name() finds the attribute without having to register the schema-instance
    // namespace for the query.
    EXPECT_EQ(Texts(bytes, "/Finvoice/@*[local-name()='noNamespaceSchemaLocation']"), QStringList{"Finvoice.xsd"});
    // Joined into one string each, so that a single missing, extra or misplaced element fails the
    // comparison and the output shows both lists line by line.
    EXPECT_EQ(ElementPaths(bytes).join(u'\n').toStdString(), kFullMessage.join(u'\n').toStdString());
}

TEST_F(Finvoice13Test, NamesRatesAndReferencesAreWrittenTheOlderWay) {
    auto order = FullInvoice();
    // In 3.0 this mode drops the barcode and the remittance reference; 1.3 has to keep writing
    // both, as the checks below show.
    Settings().ReferenceMode = 6;
    const QByteArray bytes = WriteInvoiceFile(*order);
    EXPECT_EQ(Texts(bytes, "//SellerOrganisationName"),
              (QStringList{QString(35, u'C'), QString(5, u'C'), "Testiyritys"}));
    // The payment part names the beneficiary by the invoicing name, here the short one and not the
    // split company name.
    EXPECT_EQ(Texts(bytes, "//EpiNameAddressDetails"), QStringList{"Testiyritys"});
    // Written without decimals, where 3.0 writes 0,0 for the same rate.
    EXPECT_EQ(Texts(bytes, "//InvoiceRow/RowVatRatePercent"), QStringList{"0"});
    // value(0) gives an empty string when the element is missing, so the size check fails in an
    // orderly way instead of indexing an empty list.
    EXPECT_EQ(Texts(bytes, "//VirtualBankBarcode").value(0).size(), 54) << "ReferenceMode 6 keeps the barcode";
    EXPECT_EQ(Texts(bytes, "//EpiRemittanceInfoIdentifier"), QStringList{"1232"});
    EXPECT_EQ(Texts(bytes, "//PaymentOverDueFineFreeText"), QStringList());
    EXPECT_EQ(Texts(bytes, "//InvoiceFreeText"), QStringList{"Muistutus"});
    // This branch name comes from the fixture's data; the NIMI3 value set in FullInvoice is a
    // different text.
    EXPECT_EQ(Texts(bytes, "//BuyerContactPersonName"), QStringList{"Tampereen toimipiste"});

    // A name equal to the company name adds nothing; a long one is split too.
    Settings().InvoicingName = Settings().CompanyName;
    // The two that remain are the 35 and 5 character parts of the company name; the separate
    // invoicing name is gone.
    EXPECT_EQ(Texts(WriteInvoiceFile(*order), "//SellerOrganisationName").size(), 2);
}

TEST_F(Finvoice13Test, VatRatesAreWholeNumbers) {
    auto order = FixtureInvoice();
    AddProductRow(*order, "A", "Vakio", 1, 100, 1, 240);
    AddProductRow(*order, "B", "Alennettu", 1, 100, 2, 135);
    Calculate(*order);
    const QByteArray bytes = WriteInvoiceFile(*order);
    // The fraction is cut off, not rounded: 135 tenths are 13.5 %, written as 13. The VAT
    // breakdown and the rows have to agree on this.
    EXPECT_EQ(Texts(bytes, "//VatSpecificationDetails/VatRatePercent"), (QStringList{"24", "13"}));
    EXPECT_EQ(Texts(bytes, "//InvoiceRow/RowVatRatePercent"), (QStringList{"24", "13"}));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Finvoice13Test, ABuyerWithoutAPostalLineHasNoTownAndPostCode) {
    auto order = FixtureInvoice();
    // Town and post code are both taken from this one line, so emptying it must remove both
    // elements and leave the street alone.
    order->Laskupostios.clear();
    AddProductRow(*order, "A", "Vakio", 1, 100, 1, 240);
    Calculate(*order);
    const QByteArray bytes = WriteInvoiceFile(*order);
    // The union query returns matches of either element, so one empty list proves both absent.
    EXPECT_EQ(Texts(bytes, "//BuyerTownName | //BuyerPostCodeIdentifier"), QStringList());
    EXPECT_EQ(Texts(bytes, "//BuyerStreetName"), QStringList{"Asiakaskatu 1"});
    // One empty string, not an empty list: the element is present even when the order has no
    // header amounts to specify.
    EXPECT_EQ(Texts(bytes, "//SpecificationDetails"), QStringList{""}) << "written, and empty";
}

TEST(FinvoiceSpecificationLinesTest, EachHeaderAmountGetsItsLine) {
    // One change to a fresh fixture order and the exact lines it must produce. Padding counts,
    // because whole strings are compared.
    struct Case {
        const char* what;
        std::function<void(BC1Myyntila&)> set;
        QStringList lines;
    };
    const Case cases[] = {
        {"nothing", [](BC1Myyntila&) {}, {}},
        {"delivery cost",
         [](BC1Myyntila& o) { o.Toimkulut = 9.9; },
         {"Toim.kulu           EUR     9,90 Sis. alv % 24,0"}},
        {"delivery cost without VAT",
         [](BC1Myyntila& o) {
             // The VAT note at the end of a charge line depends on the header rate. The fixture
             // has 24, which gives "Sis. alv % 24,0"; at 0 the note disappears.
             o.Toimkulut = 9.9;
             o.Alvpros = 0;
         },
         {"Toim.kulu           EUR     9,90"}},
        {"both discounts on one line",
         [](BC1Myyntila& o) {
             // The percentage is read from the customer and the amount from the order. Calculate
             // isn't called here, so the two need not agree and the amounts can be picked to test
             // the alignment: 12,50 gets two more leading blanks than 1234,50.
             o.InvoicingCustomer->LASKUAL1PROS = 5;
             o.InvoicingCustomer->LASKUAL2PROS = 2.5;
             o.Alennus1 = 12.5;
             o.Alennus2 = 1234.5;
         },
         {"Laskualennus  5,00% EUR    12,50 Lisälaskualennus  2,50% EUR  1234,50"}},
        {"the second discount alone",
         [](BC1Myyntila& o) {
             o.InvoicingCustomer->LASKUAL2PROS = 10;
             o.Alennus2 = 3;
         },
         {"Lisälaskualennus 10,00% EUR     3,00"}},
        {"surcharge, insurance, rounding and reminder fee",
         [](BC1Myyntila& o) {
             // Invoicing charge and insurance carry the VAT note, but cent rounding and the
             // reminder fee don't, even though the header rate is still 24.
             o.Laskutuslisa = 4;
             o.Kuljvaksumma = 1.2;
             o.Pennipyor = -0.02;
             o.AddReminderFee = 1;
             o.ReminderFee = 5;
         },
         {"Laskutuslisä        EUR     4,00 Sis. alv % 24,0", "Kulj.vak.           EUR     1,20 Sis. alv % 24,0",
          "Senttipyör.         EUR     -0,02", "Huomautusmaksu      EUR     5,00"}},
        {"a reminder fee without a reminder", [](BC1Myyntila& o) { o.ReminderFee = 5; }, {}},
    };
    for (const Case& c : cases) {
        // A new order for each case keeps amounts set by an earlier one from adding lines to the
        // next.
        auto order = FixtureInvoice();
        c.set(*order);
        EXPECT_EQ(SpecificationLines(*order, *order->InvoicingCustomer), c.lines) << c.what;
    }
}

} // namespace
} // namespace orvel::test
