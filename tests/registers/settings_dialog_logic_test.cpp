/*
 * Checks the small rules behind the settings dialogs without opening a dialog or a data set. Most
 * tests run a table of inputs against one function and print the failing input, so a new rule is
 * best added as a new row. The radio group is tested here as well, since the dialogs store its
 * index.
 */
#include "registers/settings_dialog_logic.h"

#include "registers/settings_form.h"

#include <QRadioButton>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// A radio group's choice can be taken back to none (-1) and chosen again.
TEST(ListConformance, ARadioGroupCanBeClearedAndChosenAgain) {
    TRadioGroup group(QStringLiteral("Valinta"), {QStringLiteral("Yksi"), QStringLiteral("Kaksi")}, 1, nullptr);
    group.SetItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
    // An exclusive Qt button group normally keeps one button checked, so going back to -1 needs
    // special handling in the group. The click further down checks that exclusion still works
    // afterwards.
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_FALSE(group.Button(0)->isChecked());
    EXPECT_FALSE(group.Button(1)->isChecked());
    group.SetItemIndex(0);
    EXPECT_EQ(group.ItemIndex(), 0);
    group.Button(1)->click();
    EXPECT_EQ(group.ItemIndex(), 1) << "the choices still exclude each other";
    EXPECT_FALSE(group.Button(0)->isChecked());
}

TEST(AccountNumber, ShownAndStored) {
    // For showing, the hyphen and any spaces are dropped; a short number is shown as it is.
    const struct {
        const char* stored;
        const char* shown;
    } shown[] = {
        {"123456-789", "123456789"},
        {"123456- 789 ", "123456789"},
        {"12345", "12345"},
        {"", ""},
    };
    for (const auto& c : shown)
        EXPECT_EQ(AccountNumberToField(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;

    // For storing, outer spaces go but the hyphen stays. Five digits are too few and store as
    // empty, with or without a hyphen, while six digits with nothing after the hyphen are kept
    // without it.
    const struct {
        const char* field;
        const char* stored;
    } stored[] = {
        {"123456-789", "123456-789"},
        {" 123456-789 ", "123456-789"},
        {"12345-", ""},
        {"12345", ""},
        {"123456-", "123456"},
        {"", ""},
    };
    for (const auto& c : stored)
        EXPECT_EQ(AccountNumberFromField(QString::fromLatin1(c.field)), QString::fromLatin1(c.stored)) << c.field;
}

TEST(Iban, GroupsOfFour) {
    EXPECT_EQ(GroupIban(QStringLiteral("FI2112345600000785")), QStringLiteral("FI21 1234 5600 0007 85"));
    // Text that is already grouped comes out the same, so grouping twice does no harm. The 18
    // characters make four full groups and a last one of two.
    EXPECT_EQ(GroupIban(QStringLiteral(" FI21 1234 5600 0007 85 ")), QStringLiteral("FI21 1234 5600 0007 85"));
    EXPECT_EQ(GroupIban(QString()), QString());
}

// The two checks in order: contract data first, then the account itself.
TEST(FactoringChoice, Checks) {
    // Either a contract id or a finance company number satisfies the first check. When both checks
    // would have something to say, only the contract message is given.
    const struct {
        const char* name;
        int choice;
        const char* contractId;
        int financeNo;
        const char* accountText;
        const char* message;
        int after;
    } cases[] = {
        {"no account chosen", 0, "", 0, "", "", 0},
        {"contract data missing", 2, "", 0, "", "Sopimustiedot puuttuvat", 0},
        {"contract data missing, account known", 2, "", 0, "FI21 Pankki", "Sopimustiedot puuttuvat", 0},
        {"account without IBAN or name", 2, "123", 0, "", "Pankkitilitiedot puuttuvat", 0},
        {"finance company number is enough", 3, "", 12, "FI21 Pankki", "", 3},
        {"all there", 1, "123", 0, "FI21 Pankki", "", 1},
    };
    for (const auto& c : cases) {
        // The check writes through the pointer: a refused choice goes back to 0, an accepted one
        // stays. The copy keeps the table row unchanged.
        int choice = c.choice;
        EXPECT_EQ(CheckFactoringChoice(&choice, QString::fromLatin1(c.contractId), c.financeNo,
                                       QString::fromLatin1(c.accountText)),
                  QString::fromLatin1(c.message))
            << c.name;
        EXPECT_EQ(choice, c.after) << c.name;
    }
}

} // namespace
} // namespace orvel
