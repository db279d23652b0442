#include "core/bank_accounts.h"
#include "core/settings_values.h"
#include "core/state_names.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class BankAccountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        SettingsValues& s = Settings();
        s.BankName1 = QStringLiteral("Nordea");
        s.BankBic1 = QStringLiteral("NDEAFIHH");
        s.BankIban1 = QStringLiteral("FI2112345600000785");
        s.BankIban2 = QStringLiteral(" FI5810171000000122 "); // no BIC
        s.BankName2 = QStringLiteral("OP");
        s.BankBic3 = QStringLiteral("OKOYFIHH"); // no IBAN
        s.BankName4 = QStringLiteral("Säästöpankki");
        s.BankBic4 = QStringLiteral("ITELFIHH");
        s.BankIban4 = QStringLiteral("FI7944052020036082");
    }
    void TearDown() override { ResetSettings(); }
};

TEST_F(BankAccountsTest, AccountsAreNumberedFromZero) {
    EXPECT_EQ(GetBankAccountIban(0), QStringLiteral("FI2112345600000785"));
    EXPECT_EQ(GetBankAccountIban(1), QStringLiteral("FI5810171000000122"));
    EXPECT_EQ(GetBankAccountIban(2), QString());
    EXPECT_EQ(GetBankAccountIban(3), QStringLiteral("FI7944052020036082"));
    EXPECT_EQ(GetBankAccountText(0), QStringLiteral("FI2112345600000785 Nordea"));
    EXPECT_EQ(GetBankAccountText(2), QString());
    EXPECT_EQ(GetBankAccountText(3), QStringLiteral("FI7944052020036082 Säästöpankki"));
    for (int n : {-1, 4, 100}) {
        EXPECT_EQ(GetBankAccountIban(n), QString()) << n;
        EXPECT_EQ(GetBankAccountText(n), QString()) << n;
        EXPECT_FALSE(IsBankAccountConfigured(n)) << n;
    }
}

TEST_F(BankAccountsTest, AnAccountNeedsBothBicAndIban) {
    EXPECT_TRUE(IsBankAccountConfigured(0));
    EXPECT_FALSE(IsBankAccountConfigured(1));
    EXPECT_FALSE(IsBankAccountConfigured(2));
    EXPECT_TRUE(IsBankAccountConfigured(3));
    EXPECT_TRUE(AnyBankAccountConfigured());

    Settings().BankIban1 = QStringLiteral("   ");
    Settings().BankIban4.clear();
    EXPECT_FALSE(AnyBankAccountConfigured());
    ResetSettings();
    EXPECT_FALSE(AnyBankAccountConfigured());
}

TEST_F(BankAccountsTest, PaymentAccountNamesAndCurrencies) {
    struct Case {
        int kind;
        int flag;
        QString name;
    };
    const Case cases[] = {
        {0, 0, QStringLiteral("FI2112345600000785")},
        {3, 1, QStringLiteral("FI7944052020036082")},
        {4, 0, QStringLiteral("Kassa")},
        {5, 0, QStringLiteral("Luottotappiot")},
        {5, 1, QStringLiteral("Muu kirjaustili")},
        {6, 0, QStringLiteral("Muu kirjaustili")},
        {7, 0, QString()},
        {-1, 0, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPaymentAccountName(c.kind, c.flag), c.name) << c.kind << "/" << c.flag;

    EXPECT_EQ(CurrencyCodeByFlags(0x100), QStringLiteral("EUR"));
    EXPECT_EQ(CurrencyCodeByFlags(0x103), QStringLiteral("EUR"));
    EXPECT_EQ(CurrencyCodeByFlags(0x01), QStringLiteral("FIM"));
    EXPECT_EQ(LegacyCurrencyCode(1), QStringLiteral("FIM"));
    EXPECT_EQ(LegacyCurrencyCode(0x100), QStringLiteral("EUR"));
}

TEST(StateNamesTest, SalesAndPurchaseStates) {
    EXPECT_EQ(GetSalesStateName(10), QStringLiteral("Lähetys"));
    EXPECT_EQ(GetSalesStateName(70), QStringLiteral("Näytteet"));
    EXPECT_EQ(GetSalesStateName(220), QStringLiteral("Kät.lasku"));
    EXPECT_EQ(GetSalesStateName(60), QStringLiteral("Tuntematon"));
    EXPECT_EQ(GetPurchaseStateName(20), QStringLiteral("Os.jalkto"));
    EXPECT_EQ(GetPurchaseStateName(30), QStringLiteral("Tuntematon"));
}

} // namespace
} // namespace orvel
