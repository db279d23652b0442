/*
 * Drives the print settings dialog through its own widgets and checks what a save leaves behind.
 * The usual path is to build the dialog, set fields, press its OK button with Save and then read
 * the raw rows, the settings file or the settings in memory. Where loading matters, the settings
 * group is read again before a second dialog is built, so that dialog shows what the packed rows
 * unpack to. The font and layout pickers are replaced by hooks, so no window waits for a user.
 */
#include "registers/print_settings_dialog.h"

#include "core/scoped_override.h"
#include "tests/registers/settings_dialog_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace orvel {
namespace {

// The enumerators index the dialog's Documents array, so their order has to stay the same as the
// array's. They are not tab indexes: Invoice is 1, while the tab at index 1 is Kollitarra.
class PrintSettingsDialogTest : public test::SettingsDialogFixture {
protected:
    // What a test installs goes when it ends, also after a failed assertion.
    ScopedOverride<LayoutPickerHook> layoutPicker_{SetLayoutPickerHook, {}};
    ScopedOverride<FontChooserHook> fontChooser_{SetFontChooserHook, {}};

    // Documents in page order: cash invoice, invoice, delivery note, parcel
    // card, waybill, order confirmation, work order, purchase order, offer.
    enum { Cash, Invoice, DeliveryNote, ParcelCard, Waybill, Confirmation, WorkOrder, Purchase, Offer };
};

// The whole tab list is compared at once, so an added, missing or moved page fails the test.
TEST_F(PrintSettingsDialogTest, PagesInOrder) {
    TUIA4Tulostus dialog(nullptr);
    QStringList tabs;
    for (int i = 0; i < dialog.PageControl->count(); ++i)
        tabs << dialog.PageControl->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Käteislasku", "Kollitarra", "Lasku", "Lähete", "Postipakettikortti", "Rahtikirja",
                                 "Raportit", "Tarra", "Tilausvahvistus", "Työmääräin", "Ostotilaus", "Tarjous",
                                 "Sähköinen", "Fontit"}));
    // With no stored rows the document fonts show their defaults.
    const int sizes[] = {14, 12, 10, 8, 8, 10};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(dialog.DocumentFonts[i].name->text(), QStringLiteral("Arial"));
        EXPECT_EQ(dialog.DocumentFonts[i].size->value(), sizes[i]);
    }
}

// Page offsets, signed heights and price modes packed into their rows.
TEST_F(PrintSettingsDialogTest, OffsetsAndModesPacked) {
    // Every value is set before one single save, so a field packed into the wrong row or the wrong
    // half of a row shows up below.
    TUIA4Tulostus dialog(nullptr);
    auto& cash = dialog.Documents[Cash];
    cash.leftMargin->setValue(12.5);
    cash.topMargin->setValue(7.3);
    cash.headerHeight->setValue(-5.0);
    cash.footerHeight->setValue(3.0);
    cash.bottomMargin->setValue(10.5);
    cash.priceMode->SetItemIndex(1);
    cash.formNo->setValue(7);
    cash.copies->setValue(2);
    cash.options[2]->setChecked(true); // IBAN/BIC: bit 0x8
    auto& confirmation = dialog.Documents[Confirmation];
    confirmation.bottomMargin->setValue(10.5);
    confirmation.priceMode->SetItemIndex(1);
    dialog.Documents[Invoice].priceMode->SetItemIndex(1);
    dialog.RGLasPeruslomake->SetItemIndex(2);
    dialog.Documents[DeliveryNote].options[4]->setChecked(true); // bank account: bit 0x20
    dialog.NumLasELaskukpl->setValue(3);
    dialog.NumKolTarvaaka->setValue(3);
    dialog.NumKolTarpysty->setValue(5);
    ASSERT_TRUE(Save(dialog));

    // Form number times 1000 plus copies: 7 * 1000 + 2.
    EXPECT_EQ(StoredInt(56), 7002);
    // Margins are stored in tenths of a millimetre, left times 10000 plus top: 12.5 gives 125 and
    // 7.3 gives 73.
    EXPECT_EQ(StoredInt(57), 125 * 10000 + 73);
    EXPECT_EQ(StoredInt(58), 5050 * 10000 + 30); // -5.0 is kept as 505.0 mm
    // The bottom margin shares its row with the price mode, which takes the low digits: 105 tenths
    // and mode 1. The order confirmation packs row 91 the same way.
    EXPECT_EQ(StoredInt(59), 105 * 10000 + 1);
    // The bit is not 1 shifted by the array index: options[2] is 0x8 here, and the delivery note's
    // options[4] is 0x20 below.
    EXPECT_EQ(StoredInt(60), 0x8);
    // Price mode 1 times 1000 plus base form choice 2.
    EXPECT_EQ(StoredInt(72), 1002);
    EXPECT_EQ(StoredInt(77), 0x20);
    EXPECT_EQ(StoredInt(91), 105 * 10000 + 1);
    EXPECT_EQ(StoredInt(134), 3);
    // Labels across times 1000 plus labels down: 3 and 5.
    EXPECT_EQ(StoredInt(64), 3005);
    // Memory keeps the plain signed height; the 505.0 form exists only in the row.
    EXPECT_DOUBLE_EQ(Settings().CashInvoiceLayout.HeaderHeight, -5.0);

    // Memory already holds the saved values, so the group is loaded again to make the second
    // dialog depend on unpacking the rows.
    LoadSettingsGroup(6);
    TUIA4Tulostus again(nullptr);
    EXPECT_DOUBLE_EQ(again.Documents[Cash].leftMargin->value(), 12.5);
    EXPECT_DOUBLE_EQ(again.Documents[Cash].topMargin->value(), 7.3);
    EXPECT_DOUBLE_EQ(again.Documents[Cash].headerHeight->value(), -5.0);
    EXPECT_EQ(again.Documents[Confirmation].priceMode->ItemIndex(), 1);
}

// Fonts come from the font dialog; list-print fonts go to the settings file,
// document fonts keep their style through a second save.
TEST_F(PrintSettingsDialogTest, FontsFromTheFontDialog) {
    // The hook changes the font in place and returns true, as if the user had accepted the choice.
    SetFontChooserHook([](QWidget*, QFont* font) {
        font->setFamily(QStringLiteral("DejaVu Serif"));
        font->setPointSize(11);
        font->setBold(true);
        font->setItalic(true);
        return true;
    });
    {
        TUIA4Tulostus dialog(nullptr);
        dialog.ReportFonts[2].button->click();
        dialog.DocumentFonts[5].button->click();
        ASSERT_TRUE(Save(dialog));
    }
    EXPECT_EQ(IniValue(QStringLiteral("RAPORTTI"), QStringLiteral("RAPDATAFONT")), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(StoredText(23), QStringLiteral("DejaVu Serif"));
    // Only the last three digits hold the size. A missing row gives -1 % 1000, which is -1 and
    // can't match.
    EXPECT_EQ(StoredInt(110).value_or(-1) % 1000, 11);
    // Bold and italic together set both low bits.
    EXPECT_EQ(StoredInt(113).value_or(-1) % 1000, 0x3);

    // No font button is pressed from here on, so the style in row 113 has to survive a load and a
    // save by itself.
    SetFontChooserHook({});
    LoadSettingsGroup(6);
    TUIA4Tulostus dialog(nullptr);
    ASSERT_TRUE(Save(dialog));
    EXPECT_EQ(StoredInt(113).value_or(-1) % 1000, 0x3);
}

TEST_F(PrintSettingsDialogTest, LayoutPickerFillsThePageNumber) {
    std::vector<std::pair<int, int>> asked;
    std::optional<int> answer = 42;
    // The answer is captured by reference, so resetting it later changes what the same hook
    // returns.
    SetLayoutPickerHook([&](QWidget*, int type, int number) {
        asked.emplace_back(type, number);
        return answer;
    });
    TUIA4Tulostus dialog(nullptr);
    dialog.Documents[Cash].formNo->setValue(5);
    dialog.findChild<QToolButton*>(QStringLiteral("SBKatlasku"))->click();
    // The picker gets the document's layout type, 8 for the cash invoice, and the form number now
    // in the field.
    EXPECT_EQ(asked.back(), std::make_pair(8, 5));
    EXPECT_EQ(dialog.Documents[Cash].formNo->value(), 42);

    // The menu command acts on the page in front, so the invoice page has to be made current
    // first.
    dialog.PageControl->setCurrentWidget(dialog.Documents[Invoice].page);
    dialog.MenuMuokkaa->trigger();
    EXPECT_EQ(asked.back().first, 2);
    EXPECT_EQ(dialog.Documents[Invoice].formNo->value(), 42);

    answer.reset(); // closed without a choice
    dialog.Documents[Offer].layoutButton->click();
    EXPECT_EQ(asked.back().first, 6);
    // Without a choice the field keeps the number it had.
    EXPECT_EQ(dialog.Documents[Offer].formNo->value(), 0);
}

// A stored printer that is not installed is shown and stored again as it was.
TEST_F(PrintSettingsDialogTest, PrinterNotInstalledIsKept) {
    // The name is put straight into memory before the dialog is built, because the dialog fills
    // its fields on construction.
    Settings().InvoicePrinter = QStringLiteral("Kellarin laser");
    TUIA4Tulostus dialog(nullptr);
    EXPECT_EQ(dialog.Documents[Invoice].printer->currentText(), QStringLiteral("Kellarin laser"));
    EXPECT_EQ(dialog.Documents[Cash].printer->currentText(), QString());
    ASSERT_TRUE(Save(dialog));
    EXPECT_EQ(IniValue(QStringLiteral("TULOSTIMET"), QStringLiteral("LASKUTUL")), QStringLiteral("Kellarin laser"));
}

TEST_F(PrintSettingsDialogTest, LabelSizeOnlyForSingleLabels) {
    TUIA4Tulostus dialog(nullptr);
    EXPECT_FALSE(dialog.NumKolTarleveys->isEnabled()); // 2 across, 4 down
    dialog.NumKolTarvaaka->setValue(1);
    dialog.NumKolTarpysty->setValue(1);
    // Setting a value in code moves no focus, so the exit handler is called by hand to work out
    // the enabled state again.
    dialog.NumKolTarvaakaAfterExit();
    EXPECT_TRUE(dialog.NumKolTarleveys->isEnabled());
    EXPECT_TRUE(dialog.NumKolTarkorkeus->isEnabled());
    // One across and two down is already a sheet of labels, so the size fields are locked again.
    dialog.NumKolTarpysty->setValue(2);
    dialog.NumKolTarvaakaAfterExit();
    EXPECT_FALSE(dialog.NumKolTarkorkeus->isEnabled());
}

TEST_F(PrintSettingsDialogTest, EInvoiceCopiesAloneAsks) {
    TUIA4Tulostus dialog(nullptr);
    dialog.NumLasELaskukpl->setValue(4);
    // The answer is queued before the button is pressed, because the question comes up during the
    // click.
    presenter.Answer(kResultNo);
    EXPECT_TRUE(Close(dialog));
    EXPECT_EQ(presenter.last().text, test::kUnsavedQuestion);
    // Answering No closes the dialog and leaves the old count in memory.
    EXPECT_EQ(Settings().EInvoiceCopies, 1);
}

TEST_F(PrintSettingsDialogTest, ParcelLabelDefaults) {
    {
        TUIP3Inexoletus dialog(nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Inextarra oletustiedot"));
        dialog.EditToimitno->setText(QStringLiteral("12345"));
        dialog.EditHankintayht->setText(QStringLiteral("Hankinta Oy"));
        ASSERT_EQ(dialog.SaveDefaults(), 0);
    }
    EXPECT_EQ(StoredText(110), QStringLiteral("12345"));
    // The field left empty still gets a row: a missing row would be nullopt, which does not equal
    // an empty string.
    EXPECT_EQ(StoredText(111), QString());
    EXPECT_EQ(StoredText(113), QStringLiteral("Hankinta Oy"));
    TUIP3Inexoletus dialog(nullptr);
    EXPECT_EQ(dialog.EditToimitno->text(), QStringLiteral("12345"));
}

} // namespace
} // namespace orvel
