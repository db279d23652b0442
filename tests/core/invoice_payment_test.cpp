#include "core/iban_barcode.h"
#include "core/invoice_payment.h"
#include "core/settings_values.h"
#include "tests/support/scripted_presenter.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

const QString kAccount1 = QStringLiteral("FI2112345600000785");
const QString kAccount3 = QStringLiteral("FI5780001700000010");

class InvoicePaymentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        Settings().BankIban1 = kAccount1;
        Settings().BankIban3 = kAccount3;
    }
    void TearDown() override { ResetSettings(); }
};

// The printed invoice, its giro, its bank barcode and its Finvoice file read
// the account, amount and reference from this one rule.
TEST_F(InvoicePaymentTest, AccountAmountAndPayability) {
    struct Case {
        int factoringSetting;
        bool factoringCustomer;
        bool feeAdded;
        int invoiceKind;
        double total;
        int account;
        QString iban;
        double amount;
        bool payable;
    };
    const Case cases[] = {
        {0, false, false, 0, 100.0, 1, kAccount1, 100.0, true},
        {3, false, false, 0, 100.0, 1, kAccount1, 100.0, true},
        {0, true, false, 0, 100.0, 1, kAccount1, 100.0, true},
        {3, true, false, 0, 100.0, 3, kAccount3, 100.0, true},
        // A setting outside the four accounts names none: no IBAN, never account 1's.
        {5, true, false, 0, 100.0, 5, QString(), 100.0, true},
        // The reminder fee counts only where the document adds it.
        {0, false, true, 0, 100.0, 1, kAccount1, 107.5, true},
        // A credit note asks for nothing; neither does a negative total.
        {0, false, false, 2, -20.65, 1, kAccount1, -20.65, false},
        {0, false, false, 0, -20.65, 1, kAccount1, -20.65, false},
        {0, false, false, 0, -0.001, 1, kAccount1, -0.001, true},
        {0, false, false, 1, 50.0, 1, kAccount1, 50.0, true},
    };
    for (const Case& c : cases) {
        Settings().FactoringBankAccount = static_cast<std::int16_t>(c.factoringSetting);
        const InvoicePayment payment = MakeInvoicePayment(c.factoringCustomer, QStringLiteral("0001232"), c.total,
                                                          c.feeAdded, 7.5, 46100, c.invoiceKind);
        SCOPED_TRACE(testing::Message() << c.factoringSetting << " " << c.factoringCustomer << " " << c.feeAdded << " "
                                        << c.invoiceKind << " " << c.total);
        EXPECT_EQ(payment.account, c.account);
        EXPECT_EQ(ReceivingIban(payment), c.iban);
        EXPECT_DOUBLE_EQ(payment.amount, c.amount);
        EXPECT_EQ(payment.payable, c.payable);
        EXPECT_EQ(payment.reference, QStringLiteral("0001232"));
        EXPECT_EQ(payment.dueDate, 46100);
    }
}

TEST_F(InvoicePaymentTest, TheReferenceThePayerTypes) {
    EXPECT_EQ(SignificantReference(QStringLiteral("0001232")), QStringLiteral("1232"));
    EXPECT_EQ(SignificantReference(QStringLiteral("1000000000107")), QStringLiteral("1000000000107"));
    EXPECT_EQ(SignificantReference(QStringLiteral("000")), QString());
    EXPECT_EQ(SignificantReference(QString()), QString());
}

TEST_F(InvoicePaymentTest, TheBarcodeIsOnlyMadeForWhatIsToBePaid) {
    ScriptedPresenter presenter;
    InvoicePayment payment = MakeInvoicePayment(false, QStringLiteral("0001232"), 49.6, false, 0.0, 46100, 0);
    EXPECT_EQ(InvoiceBankBarcode(payment), BuildBankBarcode(kAccount1, 46100, QStringLiteral("0001232"), 49.6));
    EXPECT_EQ(InvoiceBankBarcode(payment).size(), 54);

    payment = MakeInvoicePayment(false, QStringLiteral("0001232"), -49.6, false, 0.0, 46100, 2);
    EXPECT_EQ(InvoiceBankBarcode(payment), QString());
    EXPECT_EQ(presenter.count(), 0) << "a credit note has no barcode by rule, not by error";

    // Invoices without references by the company's choice: no barcode, no box.
    Settings().ReferenceMode = 6;
    payment = MakeInvoicePayment(false, QString(), 49.6, false, 0.0, 46100, 0);
    EXPECT_EQ(InvoiceBankBarcode(payment), QString());
    EXPECT_EQ(presenter.count(), 0);
    // A reference that should be there and is not is said.
    Settings().ReferenceMode = 0;
    EXPECT_EQ(InvoiceBankBarcode(payment), QString());
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Pankkiviite puuttuu, pankkiviivakoodia ei voi tehdä"));
}

} // namespace
} // namespace orvel::test
