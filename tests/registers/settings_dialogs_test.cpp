// The texts, operating-conditions, constants, voucher-series and
// mandatory-fields dialogs: what a user types and the rows that store it.
#include "platform/ui/date_edit.h"
#include "registers/constants_dialogs.h"
#include "registers/mandatory_fields_dialog.h"
#include "registers/operating_conditions_dialog.h"
#include "registers/texts_dialog.h"
#include "shell/menus/menu_access.h"
#include "tests/registers/settings_dialog_fixture.h"
#include "tests/support/key_input.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace orvel {
namespace {

class SettingsDialogsTest : public test::SettingsDialogFixture {};

TEST_F(SettingsDialogsTest, TextsLineByLine) {
    TUIA4Tekstit dialog(nullptr);
    EXPECT_EQ(dialog.PageControl->count(), 7);
    EXPECT_EQ(dialog.PageControl->tabText(0), QStringLiteral("Huomautustekstit"));
    // These counts are asserted because the table below indexes up to the last line of both
    // arrays.
    ASSERT_EQ(dialog.SimpleArrayFactoringtek.lines.size(), 6u);
    ASSERT_EQ(dialog.SimpleArrayLahetetek.lines.size(), 8u);
    EXPECT_EQ(dialog.SimpleArrayPakettisis.lines[0]->maxLength(), 25);

    const struct {
        QLineEdit* line;
        const char* typed;
        int key;
        const char* stored;
    } cases[] = {
        {dialog.SimpleArrayHuomtek1.lines[0], "Laskunne on erääntynyt", 24, "Laskunne on erääntynyt"},
        {dialog.SimpleArrayHuomtek2.lines[4], "Viimeinen rivi  ", 33, "Viimeinen rivi"},
        {dialog.SimpleArrayKlausuli.lines[2], "Omistusoikeus pidätetään", 36, "Omistusoikeus pidätetään"},
        {dialog.SimpleArrayLaskutek.lines[0], "Kiitos", 40, "Kiitos"},
        {dialog.SimpleArrayLahetetek.lines[2], "Kolmas", 39, "Kolmas"},
        {dialog.SimpleArrayLahetetek.lines[3], "Neljäs", 133, "Neljäs"},
        {dialog.SimpleArrayLahetetek.lines[7], "Kahdeksas", 137, "Kahdeksas"},
        {dialog.SimpleArrayPakettisis.lines[9], "Varaosat", 52, "Varaosat"},
        {dialog.SimpleArrayOstotek.lines[1], "Toimitus heti", 54, "Toimitus heti"},
        {dialog.SimpleArrayFactoringtek.lines[0], "Saatava on siirretty", 140, "Saatava on siirretty"},
        {dialog.SimpleArrayFactoringtek.lines[5], "Kuudes", 145, "Kuudes"},
        {dialog.EditLisateksti, "Kassapäivänä -2 %", 57, "Kassapäivänä -2 %"},
    };
    // All lines are filled before the one save, so a line written to another line's key is caught.
    for (const auto& c : cases)
        c.line->setText(QString::fromUtf8(c.typed));
    dialog.CBLisateksti->setChecked(true);
    ASSERT_TRUE(Save(dialog));
    for (const auto& c : cases)
        EXPECT_EQ(StoredText(c.key), QString::fromUtf8(c.stored)) << c.key;
    EXPECT_EQ(StoredText(25), QString()); // an empty line is written, not left out
    // The check box goes to the integer table, apart from the text it belongs to.
    EXPECT_EQ(StoredInt(114), 1);
}

// One change anywhere, a factoring line or the check box alone, asks.
TEST_F(SettingsDialogsTest, AnyChangeAsks) {
    // Each change gets a fresh dialog, so it has to raise the question by itself. The casts hold
    // because the loop below builds only TUIA4Tekstit.
    const std::vector<std::function<void(TVEK4Editconf&)>> changes = {
        [](TVEK4Editconf& d) {
            static_cast<TUIA4Tekstit&>(d).SimpleArrayFactoringtek.lines[3]->setText(QStringLiteral("x"));
        },
        [](TVEK4Editconf& d) { static_cast<TUIA4Tekstit&>(d).CBLisateksti->setChecked(true); },
    };
    for (const auto& change : changes) {
        TUIA4Tekstit dialog(nullptr);
        change(dialog);
        // Queued before Close, because the question is asked while the button is being pressed.
        presenter.Answer(kResultNo);
        EXPECT_TRUE(Close(dialog));
        EXPECT_EQ(presenter.last().text, test::kUnsavedQuestion);
    }
    // These dialogs have different types, so each entry builds its own dialog, makes one change
    // and hands it over as the common base.
    const std::vector<std::function<std::unique_ptr<TVEK4Editconf>()>> others = {
        [] {
            auto d = std::make_unique<TUIA4Toiminehto>(nullptr);
            d->NumVarkopvali->setValue(14);
            return std::unique_ptr<TVEK4Editconf>(std::move(d));
        },
        [] {
            auto d = std::make_unique<TUIA4Pakkentat>(nullptr);
            d->findChild<QCheckBox*>(QStringLiteral("CBTuotePaino"))->setChecked(true);
            return std::unique_ptr<TVEK4Editconf>(std::move(d));
        },
    };
    for (const auto& make : others) {
        // Clears the earlier messages, so the question read below can only come from this dialog.
        presenter.clear();
        std::unique_ptr<TVEK4Editconf> dialog = make();
        // Cancel has to keep the dialog open with its change still pending; No then lets it close.
        presenter.Answer(kResultCancel);
        EXPECT_FALSE(Close(*dialog));
        EXPECT_EQ(presenter.last().text, test::kUnsavedQuestion);
        presenter.Answer(kResultNo);
        EXPECT_TRUE(Close(*dialog));
    }
}

TEST_F(SettingsDialogsTest, OperatingConditionsPacked) {
    TUIA4Toiminehto dialog(nullptr);
    // Set after the dialog is built, so the save has to take this half from the settings as they
    // are at that moment. Row 52 then becomes 12 * 1000 + 3, and saving here does not wipe the
    // company number.
    Settings().FinanceCompanyNo = 12; // the company dialog's half of key 52
    EXPECT_EQ(dialog.PageControl->tabText(0), QStringLiteral("Asiakassivu"));
    EXPECT_EQ(dialog.RGRivikeraily->Count(), 5);
    EXPECT_TRUE(dialog.CBTilattuMaara->isChecked());
    dialog.CBTilattuMaara->setChecked(false);
    dialog.CBAsiaksaldTark->setChecked(true);
    dialog.CBMaksehtoAuto->setChecked(true);
    dialog.RGLaskupaiva->SetItemIndex(1);
    dialog.RGPankkiviite->SetItemIndex(5); // Handelsbanken
    dialog.RGLahetepaiva->SetItemIndex(1);
    dialog.RGRivikeraily->SetItemIndex(3);
    dialog.RGViivakoodi->SetItemIndex(2);
    dialog.RGMyyntitili->SetItemIndex(1);
    dialog.NumMyyndesim->setValue(3);
    dialog.NumOstodesim->setValue(4);
    dialog.NumKtlala->setValue(100);
    dialog.NumVarkopvali->setValue(14);
    dialog.DateViimvarkoppaiva->SetDate(QDate(2024, 1, 31));
    dialog.EditRivkerteksti->setText(QStringLiteral("PÄIVÄ"));
    dialog.RGTuotriviHaku->SetItemIndex(3);
    ASSERT_TRUE(Save(dialog));

    // The whole mask is compared, so a stray bit fails the test as well as a missing one.
    EXPECT_EQ(StoredInt(46), 0x1 | 0x4 | 0x200);
    EXPECT_EQ(StoredInt(47), 14);
    // The count starts from 30.12.1899: 1.1.2024 is day 45292, and 30 days later is 45322.
    EXPECT_EQ(StoredInt(48), 45322); // 31.1.2024 as a day number
    // Two choices share the row, the upper one times 1000; the 5 is the bank reference choice.
    EXPECT_EQ(StoredInt(49), 1005);
    EXPECT_EQ(StoredInt(50), 100);
    EXPECT_EQ(StoredInt(52), 12003);
    EXPECT_EQ(StoredInt(53), 1002);
    // Sales decimals times 1000 plus purchase decimals: 3 and 4.
    EXPECT_EQ(StoredInt(55), 3004);
    EXPECT_EQ(StoredInt(133), 1000);
    EXPECT_EQ(StoredText(56), QStringLiteral("PÄIVÄ"));
    // This choice is kept in the settings file and not in a row, so it reads back as text.
    EXPECT_EQ(IniValue(QStringLiteral("TOIMINTAEHTO"), QStringLiteral("TUHAKU")), QStringLiteral("3"));
    EXPECT_TRUE(Settings().AutoShowPaymentTerms);
}

// Only the main user may switch user restrictions; patient mode adds a choice.
TEST_F(SettingsDialogsTest, OperatingConditionsByLevelAndMode) {
    for (const std::int16_t level : {0, 1, 2}) {
        // The level is set before the dialog is built, and a new dialog is made for each level,
        // because the check box gets its state on construction.
        GetSession()->User->Level = level;
        TUIA4Toiminehto dialog(nullptr);
        EXPECT_EQ(dialog.CBKaytRajoitus->isEnabled(), level == 0) << level;
    }
    // Set before construction, since the list of choices is built there. The count is 6 here
    // against 5 in the ordinary mode.
    Settings().PatientMode = true;
    TUIA4Toiminehto dialog(nullptr);
    // Asserted so that the reads of items 4 and 5 below stay within the list.
    ASSERT_EQ(dialog.RGRivikeraily->Count(), 6);
    EXPECT_EQ(dialog.RGRivikeraily->ItemText(4), QStringLiteral("Potilas, työ ja loppusumma"));
    EXPECT_EQ(dialog.RGRivikeraily->ItemText(5), QStringLiteral("Asiakas, potilas, työ ja loppusumma"));
}

TEST_F(SettingsDialogsTest, ConstantsInHundredthsAndMarkkaCents) {
    TUIA4Vakiot dialog(nullptr);
    EXPECT_DOUBLE_EQ(dialog.NumAlvpros->value(), 23.0);
    dialog.NumAlvpros->setValue(23.5);
    dialog.NumKuljvak->setValue(0.13);
    dialog.NumPienlaskulisa->setValue(5.00);
    dialog.NumHuomlisa->setValue(0);
    dialog.NumHuomaika->setValue(14);
    ASSERT_TRUE(Save(dialog));
    // Percentages and rates are stored as whole hundredths: 23.5 becomes 2350 and 0.13 becomes 13.
    EXPECT_EQ(StoredInt(35), 2350);
    EXPECT_EQ(StoredInt(37), 13);
    // The field takes euros, while memory and the row keep markkas: 5.00 * 5.94573 is 29.72865,
    // rounded to 29.73 and stored as 2973 pennies.
    EXPECT_DOUBLE_EQ(Settings().SmallInvoiceSurcharge, 29.73);
    EXPECT_EQ(StoredInt(40), 2973);
    // A zero is a real value and gets its row like any other.
    EXPECT_EQ(StoredInt(41), 0);
    EXPECT_EQ(StoredInt(42), 14);

    LoadSettingsGroup(7);
    TUIA4Vakiot again(nullptr);
    EXPECT_DOUBLE_EQ(again.NumAlvpros->value(), 23.5);
    // The rounded markka amount has to come back as the typed sum: 29.73 / 5.94573 is about
    // 5.0002, which is 5.00 at two decimals.
    EXPECT_DOUBLE_EQ(again.NumPienlaskulisa->value(), 5.00);
}

// Typed decimals are read with the comma or the point, whatever the locale
// the program runs in ("7,5" is 7.5 %, not 75).
TEST_F(SettingsDialogsTest, ConstantsTakeTypedDecimalsInAnyLocale) {
    // A default-constructed QLocale takes the current default, kept here so it can be put back
    // after the save.
    const QLocale before;
    // Changed before the dialog is built, because a widget without a parent takes its locale from
    // the default.
    QLocale::setDefault(QLocale::c());
    TUIA4Vakiot dialog(nullptr);
    dialog.show();
    const struct {
        QDoubleSpinBox* field;
        const char* typed;
        double value;
    } cases[] = {{dialog.NumAlvpros, "7,5", 7.5}, {dialog.NumViivkorko, "1.5", 1.5}, {dialog.NumKuljvak, "1,25", 1.25}};
    for (const auto& c : cases) {
        // Selecting the old text makes the typed characters replace it instead of being added to
        // it.
        c.field->findChild<QLineEdit*>()->selectAll();
        test::TypeText(c.field, QString::fromLatin1(c.typed));
        // Read straight after typing, while the cursor is still in the field.
        EXPECT_DOUBLE_EQ(c.field->value(), c.value) << c.field->objectName().toStdString();
    }
    ASSERT_TRUE(Save(dialog));
    QLocale::setDefault(before);
    EXPECT_EQ(StoredInt(35), 750);
    EXPECT_DOUBLE_EQ(Settings().PenaltyInterestPercent, 1.5);
}

TEST_F(SettingsDialogsTest, ConstantsReadOnlyFromLevelTwo) {
    // Set before the dialog is built, as the fields are enabled or disabled there.
    GetSession()->User->Level = 2;
    TUIA4Vakiot dialog(nullptr);
    EXPECT_FALSE(dialog.NumAlvpros->isEnabled());
    EXPECT_FALSE(dialog.NumVarauspv->isEnabled());
}

TEST_F(SettingsDialogsTest, VoucherSeries) {
    TUIA4Tositesar dialog(nullptr);
    dialog.NumMyyntilasku->setValue(12);
    dialog.NumMyyntiresko->setValue(3);
    dialog.NumOstolasku->setValue(4);
    dialog.NumOstoresko->setValue(5);
    dialog.NumKassakirja->setValue(99);
    ASSERT_TRUE(Save(dialog));
    // Invoice series times 1000 plus the second series: 12 and 3, and for purchases 4 and 5 in the
    // next row. The cash book series has a row to itself.
    EXPECT_EQ(StoredInt(115), 12003);
    EXPECT_EQ(StoredInt(116), 4005);
    EXPECT_EQ(StoredInt(117), 99);
}

TEST_F(SettingsDialogsTest, MandatoryFieldsBits) {
    {
        TUIA4Pakkentat dialog(nullptr);
        EXPECT_EQ(dialog.PageControl->tabText(0), QStringLiteral("Myyntitilaus"));
        ASSERT_EQ(dialog.Flags().size(), 24u);
        // Nothing is touched before this save, so the rows show the defaults alone; two of the
        // four groups start with their lowest bit set.
        ASSERT_TRUE(Save(dialog)); // the defaults as they stand
        EXPECT_EQ(StoredInt(118), 0);
        EXPECT_EQ(StoredInt(119), 0);
        EXPECT_EQ(StoredInt(120), 1);
        EXPECT_EQ(StoredInt(121), 1);
    }
    TUIA4Pakkentat dialog(nullptr);
    dialog.findChild<QCheckBox*>(QStringLiteral("CBAsiakasHenkilo"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("CBMyyntiKulut"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("CBTuoteTilavuus"))->setChecked(true);
    // This box is checked by default, so clearing it tests that a save also removes a bit.
    dialog.findChild<QCheckBox*>(QStringLiteral("CBMyyjaSukunimi"))->setChecked(false);
    dialog.findChild<QCheckBox*>(QStringLiteral("CBMyyjaProvisio"))->setChecked(true);
    ASSERT_TRUE(Save(dialog));
    EXPECT_EQ(StoredInt(118), 0x10);
    EXPECT_EQ(StoredInt(119), 0x40);
    // The new bit 0x80 joins the default 0x1, which was not touched.
    EXPECT_EQ(StoredInt(120), 0x81);
    // The default 0x1 is gone and only the newly checked 0x8 is left.
    EXPECT_EQ(StoredInt(121), 0x8);
}

// A failed save of a single group also puts memory back; the settings file of
// a dialog that writes both is put back too.
TEST_F(SettingsDialogsTest, FailedSaveRestoresMemoryAndFile) {
    if (!qEnvironmentVariable("ORVEL_TEST_PG").isEmpty())
        GTEST_SKIP() << "the failing write is made with an SQLite trigger";
    FailWritesOfIntKey(131); // the stamp: every group save fails at its end
    {
        TUIA4Vakiot dialog(nullptr);
        dialog.NumAlvpros->setValue(10.0);
        // Save reports whether the dialog closed, so false means it stayed open after the refused
        // write.
        EXPECT_FALSE(Save(dialog));
        EXPECT_DOUBLE_EQ(Settings().DefaultVatPercent, 23.0);
        // The VAT row was to be changed in the same save, so the old 2300 shows that the earlier
        // writes were undone too.
        EXPECT_EQ(StoredInt(35), 2300);
        // The edit is still in the field after the failure, so closing asks about it and needs an
        // answer.
        presenter.Answer(kResultNo);
        EXPECT_TRUE(Close(dialog));
    }
    // Taken just before the second dialog, which writes both rows and the file. Comparing bytes
    // also catches a file rewritten with the same values in another form.
    const QByteArray iniBefore = IniBytes();
    TUIA4Toiminehto dialog(nullptr);
    dialog.CBMaksehtoAuto->setChecked(true);
    dialog.CBAsiaksaldTark->setChecked(true);
    EXPECT_FALSE(Save(dialog));
    EXPECT_FALSE(Settings().AutoShowPaymentTerms);
    EXPECT_FALSE(Settings().CheckCustomerBalance);
    EXPECT_EQ(IniBytes(), iniBefore);
    // A missing row counts as 0 here, as the bit is unset in that case too.
    EXPECT_EQ(StoredInt(46).value_or(0) & 0x1, 0);
}

// Another running copy sees a save at its next menu command through the
// stamp; here the other copy is this one with the stamp it saw before.
TEST_F(SettingsDialogsTest, OtherCopySeesTheSave) {
    // Kept from before the save, to play the part of a copy that has not noticed it yet.
    const std::optional<std::int64_t> seenBefore = GetSession()->SettingsStamp;
    TUIA4Tositesar dialog(nullptr);
    dialog.NumKassakirja->setValue(7);
    ASSERT_TRUE(Save(dialog));
    // The stamp is sure to differ because the fixture's clock moves on with each reading.
    EXPECT_NE(GetSession()->SettingsStamp, seenBefore);

    GetSession()->SettingsStamp = seenBefore; // the other copy's view
    // Memory is spoiled on purpose: the 7 expected below can then come only from reading the rows
    // again.
    Settings().CashBookVoucherSeries = 0;
    // The access check is also where the stamps are compared, so this call is what brings the
    // settings up to date.
    EXPECT_TRUE(CheckMenuAccessLevel(4));
    EXPECT_EQ(Settings().CashBookVoucherSeries, 7);
}

} // namespace
} // namespace orvel
