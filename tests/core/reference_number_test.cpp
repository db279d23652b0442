/*
 * Checks the check digit of a payment reference and the references built around it in the
 * different reference modes. The mode and the contract numbers come from the process-wide settings
 * while the invoice and customer numbers are passed in, so a test fills Settings() first and then
 * calls MakePaymentReference. The fixture resets the settings before and after each test. Expected
 * references are written out in full with the check digit last, which pins the padding and the
 * order of the parts too.
 */
#include "core/helper_errors.h"
#include "core/reference_number.h"
#include "core/settings_values.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class ReferenceNumberTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSettings(); }
    void TearDown() override { ResetSettings(); }
};

// Weights 7, 3, 1 repeat from the last digit, and the check digit lifts the sum to the next
// multiple of ten: 123 gives 3*7 + 2*3 + 1*1 = 28, so 2. Leading zeros add nothing, and a sum
// already on a multiple of ten, such as 360 for ten nines, gives 0 and not 10.
TEST_F(ReferenceNumberTest, CheckDigitWeighsFromTheRight) {
    struct Case {
        const char* digits;
        int check;
    };
    const Case cases[] = {
        {"123", 2}, {"123456", 1}, {"1234567", 2}, {"000123", 2}, {"0", 0}, {"1", 3}, {"10", 7}, {"9999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReferenceCheckDigit(QString::fromLatin1(c.digits)), c.check) << c.digits;
}

TEST_F(ReferenceNumberTest, CheckDigitRefusesAnythingButDigits) {
    for (const char* text : {"", "12a3", " 123", "123 ", "-123", "+123", "12.3"}) {
        // Caught by hand instead of with EXPECT_THROW because the message is compared as well.
        try {
            ReferenceCheckDigit(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const HelperError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Tarkistetta ei voi laskea")) << text;
        }
    }
    // Digits of other scripts are not reference digits either.
    EXPECT_THROW(ReferenceCheckDigit(QStringLiteral("１２３")), HelperError);
}

TEST_F(ReferenceNumberTest, EveryReferenceMode) {
    Settings().FactoringContractNo = QStringLiteral("123");
    Settings().FactoringContractId = QStringLiteral("45");
    Settings().FinanceCompanyNo = 12;
    struct Case {
        int mode;
        const char* reference;
    };
    // Mode 1 joins customer 000045 and invoice 000123 and closes with 5; mode 2 takes its number
    // from the third argument, 678.
    const Case cases[] = {
        {0, "0001232"},        {1, "0000450001235"},        {2, "0006787"}, {3, "0012345000000001231"},
        {4, "00120000001235"}, {5, "70000001200000001236"}, {6, ""},        {7, ""},
    };
    for (const Case& c : cases) {
        Settings().ReferenceMode = static_cast<std::int16_t>(c.mode);
        EXPECT_EQ(MakePaymentReference(123, 45, 678), QString::fromLatin1(c.reference)) << "mode " << c.mode;
    }
}

// A bank takes no reference shorter than four significant digits; one that
// is long enough stays exactly as it was.
TEST_F(ReferenceNumberTest, SmallNumbersGetFourSignificantDigitsAtLeast) {
    struct Case {
        int mode;
        int invoiceNo;
        int customerNo;
        const char* reference;
    };
    // Invoice 99 in mode 0 would end as 0000990, three significant digits, so the base becomes
    // 10000000099 with check digit 7. Invoice 100 already gives 1009 and keeps its usual form.
    const Case cases[] = {
        {0, 1, 45, "100000000010"}, {0, 9, 45, "100000000094"},         {0, 99, 45, "100000000997"},
        {0, 100, 45, "0001009"},    {0, 0, 45, "100000000007"},         {2, 1, 45, "0006787"},
        {1, 1, 0, "100000000010"},  {1, 100, 0, "0000000001009"},       {1, 1, 45, "0000450000016"},
        {4, 1, 45, "100000000010"}, {5, 1, 45, "70000000000000000014"},
    };
    for (const Case& c : cases) {
        Settings().ReferenceMode = static_cast<std::int16_t>(c.mode);
        const QString reference = MakePaymentReference(c.invoiceNo, c.customerNo, 678);
        EXPECT_EQ(reference, QString::fromLatin1(c.reference)) << "mode " << c.mode << " invoice " << c.invoiceNo;
        const QString base = reference.chopped(1);
        // The digit has to cover the lengthened base, leading 1 included: for invoice 99 it is 7,
        // not the 0 of the short base.
        EXPECT_EQ(reference.right(1), QString::number(ReferenceCheckDigit(base)));
    }
}

TEST_F(ReferenceNumberTest, LongContractNumberIsNotCut) {
    Settings().ReferenceMode = 3;
    Settings().FactoringContractNo = QStringLiteral("1234567");
    Settings().FactoringContractId = QStringLiteral("45");
    EXPECT_EQ(MakePaymentReference(123, 0, 0), QStringLiteral("123456745000000001235"));
}

TEST_F(ReferenceNumberTest, MistypedSettingsOrNegativeNumbersGiveNoReference) {
    struct Case {
        int mode;
        const char* contractNo;
        const char* contractId;
        int invoiceNo;
    };
    const Case cases[] = {
        {3, "12 3", "45", 123}, {3, "123", "AB", 123}, {3, "123", "4-5", 123}, {0, "", "", -12}, {1, "", "", -1},
    };
    for (const Case& c : cases) {
        Settings().ReferenceMode = static_cast<std::int16_t>(c.mode);
        Settings().FactoringContractNo = QString::fromLatin1(c.contractNo);
        Settings().FactoringContractId = QString::fromLatin1(c.contractId);
        EXPECT_THROW(MakePaymentReference(c.invoiceNo, 45, 678), HelperError)
            << "mode " << c.mode << " '" << c.contractNo << "' '" << c.contractId << "' " << c.invoiceNo;
    }
    // Without references nothing is checked.
    Settings().ReferenceMode = 6;
    EXPECT_EQ(MakePaymentReference(-12, -1, -1), QString());
}

} // namespace
} // namespace orvel
