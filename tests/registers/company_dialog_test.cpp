#include "registers/company_dialog.h"

#include "core/message_catalogue.h"
#include "data/settings/settings_store.h"
#include "data/settings/settings_tables.h"
#include "tests/registers/settings_dialog_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace orvel {
namespace {

class CompanyDialogTest : public test::SettingsDialogFixture {};

// Each field as a user types it, and the row that stores it.
TEST_F(CompanyDialogTest, FieldsReachTheirRows) {
    TUIA4Yritys dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Yritystiedot"));
    const struct {
        QLineEdit* edit;
        const char* typed;
        int key;
        const char* stored;
    } texts[] = {
        {dialog.EditLahiosoite, "Kauppakatu 1", 1, "Kauppakatu 1"},
        {dialog.EditPostiosoite, "00100 HELSINKI", 2, "00100 HELSINKI"},
        {dialog.EditPuhelin, "09 123", 3, "09 123"},
        {dialog.EditTelefax, "09 124", 4, "09 124"},
        {dialog.EditLytunnus, "1234567-8", 5, "1234567-8"},
        {dialog.EditVatnumero, "FI12345678", 6, "FI12345678"},
        {dialog.EditKotipaikka, "Helsinki", 7, "Helsinki"},
        {dialog.EditOrgyks, "Myynti", 122, "Myynti"},
        {dialog.EditBIC[0], " NDEAFIHH ", 114, "NDEAFIHH"},
        {dialog.EditIBAN[0], "FI21 1234 5600 0007 85", 115, "FI2112345600000785"},
        {dialog.EditBIC[3], "OKOYFIHH", 120, "OKOYFIHH"},
        {dialog.EditIBAN[3], "FI55 5000 0120 2535 07", 121, "FI5550000120253507"},
        {dialog.EditWWW, "www.yritys.fi", 16, "www.yritys.fi"},
        {dialog.EditEmail, "myynti@yritys.fi", 17, "myynti@yritys.fi"},
        {dialog.EditSopimusno, "123456", 129, "123456"},
        {dialog.EditRahyhttunnus, "AB", 130, "AB"},
        {dialog.EditRahsovellustunnus, "APP1", 131, "APP1"},
        {dialog.EditRahsopimustunnus, "777", 132, "777"},
        {dialog.EditVerkkolaskutunnus, "003712345678", 138, "003712345678"},
        {dialog.EditVerkkolaskuoper, "BANKFIHH", 139, "BANKFIHH"},
    };
    for (const auto& c : texts)
        c.edit->setText(QString::fromUtf8(c.typed));
    Settings().RowPickingMode = 3;
    dialog.NumRahyhtio->setValue(12);
    ASSERT_TRUE(Save(dialog));

    for (const auto& c : texts)
        EXPECT_EQ(StoredText(c.key), QString::fromUtf8(c.stored)) << c.edit->objectName().toStdString();
    EXPECT_EQ(StoredInt(52), 12003); // finance company x 1000 + row picking
    EXPECT_EQ(Settings().BankIban1, QStringLiteral("FI2112345600000785"));
}

// The bank dialog edits the company dialog's working copy: its values are
// stored with the company dialog, and a No to the company dialog's question
// leaves memory and storage as they were.
TEST_F(CompanyDialogTest, BankDetailsGoThroughTheCompanyDialog) {
    TUIA4Yritys dialog(nullptr);
    dialog.BankDialogRunner = [](QDialog& shown) {
        auto& bank = static_cast<TUIA4Pankkitieto&>(shown);
        EXPECT_EQ(bank.windowTitle(), QStringLiteral("Pankkitiedot pankille 2"));
        bank.EditBIC->setText(QStringLiteral("HANDFIHH"));
        bank.EditIBAN->setText(QStringLiteral("FI21 1234 5600 0007 85"));
        bank.EditPankki->setText(QStringLiteral("Handelsbanken"));
        bank.EditTilino->setText(QStringLiteral("123456789"));
        bank.EditPankkihak->setText(QStringLiteral("/srv/pankki"));
        bank.EditKTL->setText(QStringLiteral("ktl.txt"));
        bank.EditMakstunnus->setText(QStringLiteral("PALVELU"));
        bank.CBLMP->setChecked(true);
        bank.BtnOK->click();
        return bank.result();
    };

    dialog.SBPankki[1]->click();
    EXPECT_EQ(dialog.EditBIC[1]->text(), QStringLiteral("HANDFIHH"));
    // The choice shows the stored IBAN and the accepted bank name.
    EXPECT_EQ(dialog.RGPankkitili->ItemText(2), QStringLiteral("Handelsbanken"));
    EXPECT_TRUE(dialog.Changed);
    EXPECT_EQ(Settings().BankName2, QString()); // not in memory before the company dialog is saved

    presenter.Answer(kResultNo);
    EXPECT_TRUE(Close(dialog));
    EXPECT_EQ(presenter.last().text, test::kUnsavedQuestion);
    EXPECT_EQ(Settings().BankName2, QString());
    EXPECT_EQ(StoredText(9), QString());

    TUIA4Yritys again(nullptr);
    again.BankDialogRunner = dialog.BankDialogRunner;
    again.SBPankki[1]->click();
    ASSERT_TRUE(Save(again));
    const struct {
        int key;
        const char* stored;
    } rows[] = {{116, "HANDFIHH"},  {117, "FI2112345600000785"}, {9, "Handelsbanken"},
                {13, "123456-789"}, {61, "/srv/pankki"},         {62, "ktl.txt"},
                {63, "PALVELU"}};
    for (const auto& row : rows)
        EXPECT_EQ(StoredText(row.key), QString::fromLatin1(row.stored)) << row.key;
    EXPECT_EQ(StoredInt(130).value_or(0) & 0x2, 0x2);
    EXPECT_EQ(Settings().BankAccountNo2, QStringLiteral("123456-789"));
}

// The three groups are one save: a failure in the last leaves the first two
// unstored and every setting as it was; the dialog stays open.
TEST_F(CompanyDialogTest, FailedSaveLeavesMemoryAndStorage) {
    if (!qEnvironmentVariable("ORVEL_TEST_PG").isEmpty())
        GTEST_SKIP() << "the failing write is made with an SQLite trigger";
    FailWritesOfIntKey(52); // a key of the operating conditions, saved last
    const auto storedStamp = StoredInt(131);
    TUIA4Yritys dialog(nullptr);
    dialog.EditLahiosoite->setText(QStringLiteral("Uusi katu 5"));
    dialog.EditBIC[0]->setText(QStringLiteral("NDEAFIHH"));
    EXPECT_FALSE(Save(dialog));
    EXPECT_EQ(Settings().CompanyStreet, QString());
    EXPECT_EQ(Settings().BankBic1, QString());
    EXPECT_EQ(StoredText(1), QString());
    EXPECT_EQ(StoredText(114), QString());
    EXPECT_EQ(StoredInt(131), storedStamp);
    EXPECT_EQ(dialog.EditLahiosoite->text(), QStringLiteral("Uusi katu 5"));
}

TEST_F(CompanyDialogTest, ReadOnlyFromLevelTwo) {
    GetSession()->User->Level = 2;
    TUIA4Yritys dialog(nullptr);
    EXPECT_FALSE(dialog.EditLahiosoite->isEnabled());
    EXPECT_FALSE(dialog.EditIBAN[2]->isEnabled());
    EXPECT_FALSE(dialog.SBPankki[0]->isEnabled());
    EXPECT_FALSE(dialog.RGPankkitili->isEnabled());
    EXPECT_FALSE(dialog.NumRahyhtio->isEnabled());
}

// The factoring choice is checked when it is left.
TEST_F(CompanyDialogTest, FactoringChoiceWithoutAccount) {
    TUIA4Yritys dialog(nullptr);
    EXPECT_EQ(dialog.RGPankkitili->ItemText(0), QStringLiteral("Ei factoring pankkitiliä"));
    dialog.EditRahsopimustunnus->setText(QStringLiteral("777"));
    dialog.RGPankkitili->SetItemIndex(2);
    dialog.RGPankkitiliExit();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Pankkitilitiedot puuttuvat"));
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Virhe"));
    EXPECT_EQ(dialog.RGPankkitili->ItemIndex(), 0);
}

// A new data set has no company names and nothing else gives them: the dialog
// takes them while they are empty and only shows them once they are stored.
TEST_F(CompanyDialogTest, CompanyNamesAreGivenOnceAndThenOnlyShown) {
    Settings().CompanyName.clear();
    Settings().InvoicingName.clear();
    {
        TUIA4Yritys dialog(nullptr);
        EXPECT_FALSE(dialog.EditYritysnimi->isReadOnly());
        EXPECT_FALSE(dialog.EditLaskunimi->isReadOnly());
        dialog.EditYritysnimi->setText(QStringLiteral(" Oma Yritys Oy "));
        dialog.EditLaskunimi->setText(QStringLiteral("Oma Yritys Oy, laskutus"));
        ASSERT_TRUE(Save(dialog));
    }
    EXPECT_EQ(Settings().CompanyName, QStringLiteral("Oma Yritys Oy"));
    EXPECT_EQ(Settings().InvoicingName, QStringLiteral("Oma Yritys Oy, laskutus"));
    const DatabaseInformation stored = CDAO3Setup(GetSession()->GetDatabase()).ReadDatabaseInformation();
    EXPECT_EQ(stored.companyName, QStringLiteral("Oma Yritys Oy"));
    EXPECT_EQ(stored.invoicingName, QStringLiteral("Oma Yritys Oy, laskutus"));

    TUIA4Yritys again(nullptr);
    EXPECT_EQ(again.EditYritysnimi->text(), QStringLiteral("Oma Yritys Oy"));
    EXPECT_TRUE(again.EditYritysnimi->isReadOnly());
    EXPECT_TRUE(again.EditLaskunimi->isReadOnly());
    // A name already stored is never overwritten.
    CDAO3Setup(GetSession()->GetDatabase())
        .WriteMissingCompanyNames(QStringLiteral("Toinen"), QStringLiteral("Toinen"));
    EXPECT_EQ(CDAO3Setup(GetSession()->GetDatabase()).ReadDatabaseInformation().companyName,
              QStringLiteral("Oma Yritys Oy"));
}

} // namespace
} // namespace orvel
