/*
 * Checks how bank account settings become IBANs, display texts and a configured or not configured
 * answer, and how payment kinds, currency flags and order states become names. The bank tests
 * share one fixture that refills the global settings before each test with two complete accounts
 * and two incomplete ones. The lookups read those settings directly, so a test that edits them
 * sees the effect on its next call. The state name tests depend only on the number passed in and
 * use no fixture.
 */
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
        // The blanks around this IBAN are deliberate: the lookup for account 1 must return it
        // trimmed.
        s.BankIban2 = QStringLiteral(" FI5810171000000122 "); // no BIC
        s.BankName2 = QStringLiteral("OP");
        s.BankBic3 = QStringLiteral("OKOYFIHH"); // no IBAN
        s.BankName4 = QStringLiteral("Säästöpankki");
        s.BankBic4 = QStringLiteral("ITELFIHH");
        s.BankIban4 = QStringLiteral("FI7944052020036082");
    }
    // The settings outlive the fixture, so they are reset here to keep these accounts out of later
    // tests.
    void TearDown() override { ResetSettings(); }
};

// Account numbers run from 0 to 3 while the settings fields run from 1 to 4, so number 3 reads
// BankIban4. An account without an IBAN gives an empty text, and numbers outside the range give
// empty results.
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

    // Accounts 0 and 3 were the only complete ones. An IBAN of blanks alone counts as missing,
    // just like a cleared one, so none remains.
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
    // Kinds 0 to 3 name a bank account by its IBAN. The flag matters for kind 5, where 0 gives
    // "Luottotappiot" and 1 gives "Muu kirjaustili"; unknown kinds give an empty name.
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

    // Bit 0x100 decides for the euro whatever the low bits hold: 0x103 is still EUR, while 0x01
    // without it is FIM.
    EXPECT_EQ(CurrencyCodeByFlags(0x100), QStringLiteral("EUR"));
    EXPECT_EQ(CurrencyCodeByFlags(0x103), QStringLiteral("EUR"));
    EXPECT_EQ(CurrencyCodeByFlags(0x01), QStringLiteral("FIM"));
    EXPECT_EQ(LegacyCurrencyCode(1), QStringLiteral("FIM"));
    EXPECT_EQ(LegacyCurrencyCode(0x100), QStringLiteral("EUR"));
}

TEST(StateNamesTest, SalesAndPurchaseStates) {
    struct Case {
        int state;
        const char* name;
    };
    // Numbers between or beyond the known states, such as 60 and 230, must give "Tuntematon" and
    // not the nearest name.
    const Case sales[] = {
        {10, "Lähetys"},   {20, "Jälk.toim"},  {30, "Lask.lupa"},   {40, "Laskutus"},    {50, "Kausilask"},
        {70, "Näytteet"},  {100, "Käsitelty"}, {200, "Myyn.saat"},  {210, "Maksettu"},   {220, "Kät.lasku"},
        {0, "Tuntematon"}, {60, "Tuntematon"}, {-10, "Tuntematon"}, {230, "Tuntematon"},
    };
    for (const Case& c : sales)
        EXPECT_EQ(GetSalesStateName(c.state), QString::fromUtf8(c.name)) << c.state;

    // Purchases have their own numbering: 30 is "Lask.lupa" for sales but unknown here.
    const Case purchases[] = {{10, "Odot.toim"}, {20, "Os.jalkto"}, {30, "Tuntematon"}, {0, "Tuntematon"}};
    for (const Case& c : purchases)
        EXPECT_EQ(GetPurchaseStateName(c.state), QString::fromUtf8(c.name)) << c.state;
}

} // namespace
} // namespace orvel
