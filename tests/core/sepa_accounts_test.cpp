/*
 * Checks the tests an account number and a bank code must pass for SEPA payments, and the helpers
 * that bring typed text to its electronic form. An IBAN is judged by its country's length and its
 * check digits together, a BIC by its length and by which characters may stand where.
 */
#include "core/sepa_accounts.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

TEST(SepaAccountsTest, IbansOfEverySepaLengthPassAndFaultsFail) {
    struct Case {
        const char* iban;
        bool valid;
    };
    // Each refused IBAN breaks one rule where possible: the short German one has 21 characters
    // where 22 are due, and the Brazilian one fails on its country alone.
    const Case cases[] = {
        {"FI2112345600000785", true},
        {"fi21 1234 5600 0007 85", true}, // printed form, typed in lower case
        {"DE89370400440532013000", true},
        {"SE4550000000058398257466", true},
        {"NO9386011117947", true},                 // shortest SEPA IBAN
        {"MT84MALT011000012345MTLCAST001S", true}, // longest, letters inside
        {"FR1420041010050500013M02606", true},
        {"BE68539007547034", true},
        {"FI2112345600000786", false},            // last digit mistyped
        {"FI2112345600000758", false},            // two digits swapped
        {"FI211234560000078", false},             // one digit short
        {"FI21123456000007850", false},           // one digit long
        {"DE8937040044053201300", false},         // Finnish length for a German IBAN
        {"BR1800360305000010009795493C1", false}, // checks out, but outside SEPA
        {"FIXX12345600000785", false},            // check digits not digits
        {"FI21-1234-5600-0007-85", false},
        {"", false},
        {"FI", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSepaIban(QString::fromUtf8(c.iban)), c.valid) << c.iban;
}

TEST(SepaAccountsTest, ElectronicFormsDropBlanksAndRaiseLetters) {
    // Blanks inside, at the ends and typed as a tab all go.
    EXPECT_EQ(ElectronicIban(QStringLiteral(" fi21 1234\t5600 0007 85 ")), QStringLiteral("FI2112345600000785"));
    EXPECT_EQ(ElectronicBic(QStringLiteral(" ndeafihh ")), QStringLiteral("NDEAFIHH"));
    EXPECT_EQ(SepaIbanLength(QStringLiteral("FI")), 18);
    // Zero means that the country has no SEPA length.
    EXPECT_EQ(SepaIbanLength(QStringLiteral("US")), 0);
}

TEST(SepaAccountsTest, BicsOfEightOrElevenCharacters) {
    struct Case {
        const char* bic;
        bool valid;
    };
    // Lower case passes but a blank inside does not. Lengths 7, 9 and 10 fall outside the two
    // allowed, and the letter O is refused as the eighth character.
    const Case cases[] = {
        {"NDEAFIHH", true},  {"OKOYFIHH", true},   {"DEUTDEFF500", true},  {"HELSFIHH", true},   {"ndeafihh", true},
        {"NDEAFIH", false},  {"NDEAFIHH5", false}, {"NDEAFIHH50", false},  {"NDEA FIHH", false}, {"1DEAFIHH", false},
        {"NDEAFI1H", false}, {"NDEAFIHO", false},  {"NDEAFIHH-01", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidBic(QString::fromUtf8(c.bic)), c.valid) << c.bic;
}

} // namespace
} // namespace orvel::test
