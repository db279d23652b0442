/*
 * Drives the purchase order dialogs directly: a test fills a record, builds the dialog, sets its
 * fields, calls done or a handler, and compares the record and the texts shown. The base fixture
 * sets the VAT rates and the Enter setting for each test and puts the old ones back; its presenter
 * collects messages and hands out prepared answers. The invoice arrival tests build on it with
 * payment terms. Some of them call the enter and exit handlers by hand, in the order a visit to
 * the field would, while others show the window and move the real focus.
 */
#include "core/date_helpers.h"
#include "core/iban_barcode.h"
#include "core/settings_values.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/vat_rate_table.h"
#include "data/sales/sales_key_record.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "purchasing/model/purchase_invoice_rules.h"
#include "purchasing_windows/dialogs/purchase_choice_dialogs.h"
#include "purchasing_windows/dialogs/purchase_header_dialogs.h"
#include "purchasing_windows/dialogs/purchase_invoice_dialog.h"
#include "purchasing_windows/dialogs/purchase_price_dialog.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/invoice_dialogs.h"
#include "sales_windows/order_window/order_header_dialogs.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/dialog_keys.h"
#include "tests/support/scripted_presenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

namespace orvel {
namespace {

int Day(int year, int month, int day) {
    return DateToDayNumber(QDate(year, month, day));
}

// The arrival dialog measures an invoice date against the current day, so tests of that limit
// count from here instead of using fixed dates.
int Today() {
    return DateToDayNumber(QDate::currentDate());
}

class PurchaseDialogs : public ::testing::Test {
protected:
    // The globals are copied in the initializer list, which runs before the body overwrites them;
    // taken any later, the copies would hold the test's own values.
    PurchaseDialogs() : savedRates_(VatRateTable), savedEnterAsTab_(Settings().EnterActsAsTab) {
        ClearVatRateTable();
        // Code 0 has no VAT, code 1 is a net code at 24 % and code 2 a 25.5 % code with VAT in the
        // price. The other codes are left cleared.
        VatRateTable[0] = {0.0, 0.0};
        VatRateTable[1] = {24.0, 0.0};
        VatRateTable[2] = {25.5, 25.5};
        Settings().EnterActsAsTab = false;
    }
    // Runs after a failed test as well, so a failure does not carry these rates into tests run
    // later in the same process.
    ~PurchaseDialogs() override {
        VatRateTable = savedRates_;
        Settings().EnterActsAsTab = savedEnterAsTab_;
    }

    test::ScriptedPresenter presenter_;

private:
    std::array<VatRate, kVatRateEntries> savedRates_;
    bool savedEnterAsTab_;
};

TEST_F(PurchaseDialogs, CurrencyRatesShowPerEuroAndAreStoredAsMarkkas) {
    COB1Ostokeyt key;
    key.Laskutyyppi = 2;
    COB1Ostotila header;
    header.Valuutta = QStringLiteral("USD");
    // Stored rates are markkas per unit of currency, and the fields show units per euro: 5.94573 /
    // 5.94573 is 1, and 5.94573 / 0.68 is 8.74372. The same division turns a typed value back:
    // 5.94573 / 8.74372 is 0.68000.
    header.Ostokurssi = 5.94573;
    header.Laskutuskurssi = 0.68;
    header.Maksukurssi = 0;
    header.Vaihraja = 2.5;
    {
        TUIP3Ostovaluutta dialog(nullptr, key, header);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Valuuttatiedot"));
        EXPECT_EQ(dialog.NumOstokurs->text(), QStringLiteral("1,000000"));
        EXPECT_EQ(dialog.NumLaskukurs->text(), QStringLiteral("8,743720")) << "5.94573 / 0.68 at five decimals";
        EXPECT_TRUE(dialog.NumMaksukurs->text().isEmpty()) << "a zero rate leaves its field empty";
        EXPECT_EQ(dialog.NumVaihteluraja->text(), QStringLiteral("2,50"));
        EXPECT_EQ(dialog.RGLaskutyyppi->ItemIndex(), 2);
        dialog.NumOstokurs->setText(QStringLiteral("8,74372"));
        dialog.NumLaskukurs->clear();
        dialog.RGLaskutyyppi->SetItemIndex(1);
        dialog.EditValkoodi->setText(QStringLiteral("SEK"));
        dialog.NumHyvitysosuus->setText(QStringLiteral("12,5"));
        // OK writes the fields into the header and key given to the constructor, so both can be
        // checked after the dialog is gone.
        dialog.done(kModalResultOk);
        EXPECT_EQ(dialog.result(), kModalResultOk);
    }
    EXPECT_DOUBLE_EQ(header.Ostokurssi, 0.68) << "5.94573 / 8.74372 at five decimals";
    EXPECT_DOUBLE_EQ(header.Laskutuskurssi, 0.68) << "a cleared field leaves the stored rate";
    EXPECT_DOUBLE_EQ(header.Maksukurssi, 0);
    EXPECT_EQ(header.Valuutta, QStringLiteral("SEK"));
    EXPECT_DOUBLE_EQ(header.Hyvitysosuuspros, 12.5);
    EXPECT_EQ(key.Laskutyyppi, 1);

    TUIP3Ostovaluutta dialog(nullptr, key, header);
    DO3Valuutta euro;
    euro.VALUUTTATUNNUS = QStringLiteral("eur");
    // Rates that must not be used: a euro is always 1 per euro, so 3 or 7 would show up if the
    // lower-case code were not recognised.
    euro.OSTOKURSSI = 3;
    euro.LASKUKURSSI = 7;
    dialog.TakeCurrency(euro);
    for (const NumberEdit* field : {dialog.NumOstokurs, dialog.NumLaskukurs, dialog.NumMaksukurs})
        EXPECT_EQ(field->text(), QStringLiteral("1,000000")) << "euro in lower case";
    DO3Valuutta crown;
    crown.VALUUTTATUNNUS = QStringLiteral("NOK");
    crown.OSTOKURSSI = 11.9;
    crown.LASKUKURSSI = 11.2;
    // The register's rate is already in units per euro, so 11.2 shows as it is, without the
    // division a stored rate goes through.
    dialog.TakeCurrency(crown);
    EXPECT_EQ(dialog.EditValkoodi->text(), QStringLiteral("NOK"));
    for (const NumberEdit* field : {dialog.NumOstokurs, dialog.NumLaskukurs, dialog.NumMaksukurs})
        EXPECT_EQ(field->text(), QStringLiteral("11,200000")) << "the invoicing rate, not the purchase rate";
    dialog.done(kModalResultCancel);
    EXPECT_EQ(header.Valuutta, QStringLiteral("SEK")) << "cancel changes nothing";
    EXPECT_DOUBLE_EQ(header.Ostokurssi, 0.68);
}

TEST_F(PurchaseDialogs, AnOrderThatCannotBeCancelledKeepsItsInvoiceNumber) {
    COB1Ostotila header;
    header.Ostolista = 4711;
    header.Laskunumero = QStringLiteral("L-300");
    header.Laskupaiva = Day(2027, 3, 1);
    header.Lahetepaiva = 0;
    // With 0x20 in Toiminta an emptied invoice number comes back as L-300 when the field is left;
    // with 0 it stays empty.
    for (const std::int16_t toiminta : {std::int16_t{0x20}, std::int16_t{0}}) {
        COB1Ostokeyt key;
        key.Toiminta = toiminta;
        TUIP3Ostolahelask dialog(nullptr, key, header);
        EXPECT_EQ(dialog.NumLista->text(), QStringLiteral("4711"));
        EXPECT_TRUE(dialog.EditLahetepaiva->Edit()->text().isEmpty()) << "a zero date stays empty";
        dialog.EditLaskuno->clear();
        dialog.NumLaskunoExit();
        EXPECT_EQ(dialog.EditLaskuno->text(), toiminta != 0 ? QStringLiteral("L-300") : QString()) << toiminta;
    }

    COB1Ostokeyt key;
    TUIP3Ostolahelask dialog(nullptr, key, header);
    dialog.NumLaheteno->setText(QStringLiteral("55"));
    dialog.EditLaskuno->setText(QStringLiteral("L-301"));
    SetFieldDayNumber(dialog.EditLahetepaiva, Day(2027, 2, 27));
    SetFieldDayNumber(dialog.EditNettopaiva, Day(2027, 3, 31));
    // OK stores the fields as they stand: the untouched invoice date goes back as 1 March, and the
    // empty cash date as 0.
    dialog.done(kModalResultOk);
    EXPECT_EQ(header.Lahnumero, 55);
    EXPECT_EQ(header.Laskunumero, QStringLiteral("L-301"));
    EXPECT_EQ(header.Lahetepaiva, Day(2027, 2, 27));
    EXPECT_EQ(header.Laskupaiva, Day(2027, 3, 1));
    EXPECT_EQ(header.Nettopaiva, Day(2027, 3, 31));
    EXPECT_EQ(header.Kassapaiva, 0);
}

TEST_F(PurchaseDialogs, InvoiceKindAndTotalsOnlyShowTheOrder) {
    COB1Ostokeyt key;
    // Neither value is 0, so an OK that wrote default choices back would be noticed in the checks
    // after the block.
    key.Laskutyyppi = 1;
    key.Laskulaji = 2;
    {
        TUIP3Ostolasklaji dialog(nullptr, 0, key);
        EXPECT_FALSE(dialog.RGLaskutyyppi->isEnabled());
        EXPECT_FALSE(dialog.RGLaskulaji->isEnabled());
        EXPECT_EQ(dialog.RGLaskulaji->Item(4)->text(), QStringLiteral("Kokonaan hyvitetty"));
        dialog.done(kModalResultOk);
    }
    EXPECT_EQ(key.Laskutyyppi, 1);
    EXPECT_EQ(key.Laskulaji, 2);

    COB1Ostotila header;
    header.Valuutta = QStringLiteral("EUR");
    header.Alvosuus = 24;
    header.Eialvyht = 100;
    header.Tilausyht = 1234567.5;
    TUIP3Ostotilasumm totals(nullptr, header);
    EXPECT_EQ(totals.windowTitle(), QStringLiteral("Summatiedot"));
    EXPECT_EQ(totals.EditValuutta->text(), QStringLiteral("EUR"));
    EXPECT_EQ(totals.NumAlvosuus->text(), QStringLiteral("24,00"));
    EXPECT_EQ(totals.NumTileialv->text(), QStringLiteral("100,00"));
    // Amounts show a decimal comma and two decimals, with no grouping of thousands.
    EXPECT_EQ(totals.NumTilyht->text(), QStringLiteral("1234567,50"));
}

// The invoice dialogs that sales and purchase orders share: their captions
// letter for letter, the document's own rate captioned by the document.
TEST_F(PurchaseDialogs, TheSharedInvoiceDialogsShowTheirCaptions) {
    // The order of both lists matters, because itemsOf reads the choices by index from 0 upward.
    const QStringList types{QStringLiteral("Kotimaanlasku"), QStringLiteral("EU-Yhteisölasku"),
                            QStringLiteral("Ulkomaanlasku")};
    const QStringList kinds{QStringLiteral("Veloituslasku"),      QStringLiteral("Käteislasku"),
                            QStringLiteral("Hyvityslasku"),       QStringLiteral("Korkolasku"),
                            QStringLiteral("Kokonaan hyvitetty"), QStringLiteral("Takuutoimitus")};
    // A missing item becomes an empty text, so a dialog with too few choices fails the comparison
    // instead of dereferencing null.
    const auto itemsOf = [](const RadioChoice* choice, qsizetype count) {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << (choice->Item(i) != nullptr ? choice->Item(i)->text() : QString());
        return texts;
    };
    SalesKeyRecord salesKey;
    BC1Myyntila order;
    order.Init();
    order.Clear();
    COB1Ostokeyt purchaseKey;
    COB1Ostotila header;

    TUIP3Myynvalu salesCurrency(nullptr, salesKey, order);
    TUIP3Ostovaluutta purchaseCurrency(nullptr, purchaseKey, header);
    // The two dialogs differ in the document's own rate, so its label name and caption travel with
    // each. The other labels are common, and both dialogs are reached through their shared base
    // class.
    const struct {
        OrderCurrencyDialog* dialog;
        const char* rateLabel;
        const char* rateCaption;
    } currencies[] = {{&salesCurrency, "LblMyynkurs", "Myyntikurssi"},
                      {&purchaseCurrency, "LblOstokurs", "Ostokurssi"}};
    for (const auto& c : currencies) {
        SCOPED_TRACE(c.rateCaption);
        EXPECT_EQ(c.dialog->windowTitle(), QStringLiteral("Valuuttatiedot"));
        EXPECT_EQ(c.dialog->RGLaskutyyppi->title(), QStringLiteral("Laskutyyppi"));
        EXPECT_EQ(itemsOf(c.dialog->RGLaskutyyppi, types.size()), types);
        const std::pair<QString, QString> labels[] = {
            {QStringLiteral("LblValkoodi"), QStringLiteral("Valuuttakoodi")},
            {QString::fromLatin1(c.rateLabel), QString::fromUtf8(c.rateCaption)},
            {QStringLiteral("LblLaskukurs"), QStringLiteral("Laskutuskurssi")},
            {QStringLiteral("LblMaksukurs"), QStringLiteral("Maksukurssi")},
            {QStringLiteral("LblVaihteluraja"), QStringLiteral("Vaihteluraja %")},
            {QStringLiteral("LblHyvitysosuus"), QStringLiteral("Hyvitysosuus %")},
        };
        for (const auto& [name, caption] : labels) {
            const auto* label = c.dialog->findChild<QLabel*>(name);
            // findChild gives null for an unknown name, and the test has to stop there, as the
            // next line reads the label.
            ASSERT_NE(label, nullptr) << name.toStdString();
            EXPECT_EQ(label->text(), caption);
        }
    }

    TUIP3Myynlaji salesKind(nullptr, 0, salesKey);
    TUIP3Ostolasklaji purchaseKind(nullptr, 0, purchaseKey);
    // The list type is spelled out because the two pointers have different types: a bare braced
    // list would give nothing to deduce, though both convert to the base pointer.
    for (InvoiceKindDialog* dialog : std::initializer_list<InvoiceKindDialog*>{&salesKind, &purchaseKind}) {
        SCOPED_TRACE(dialog->metaObject()->className());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Laskulaji"));
        EXPECT_EQ(dialog->RGLaskutyyppi->title(), QStringLiteral("Laskutyyppi"));
        EXPECT_EQ(dialog->RGLaskulaji->title(), QStringLiteral("Laskutyyppi"));
        EXPECT_EQ(itemsOf(dialog->RGLaskutyyppi, types.size()), types);
        EXPECT_EQ(itemsOf(dialog->RGLaskulaji, kinds.size()), kinds);
    }
}

TEST_F(PurchaseDialogs, TheDeliveryDateGoesToTheHeaderAndEveryProductRow) {
    COB1Ostotila header;
    header.Toimittajanimi = QStringLiteral("Tukku Oy");
    header.Toimittajaosasto = QStringLiteral("Rauta");
    header.Tilausnumero = QStringLiteral("T-9");
    header.Toimpaiva = Day(2027, 1, 4);
    header.Lahnumero = 0;
    std::vector<std::unique_ptr<COB1Ostorivi>> rows;
    rows.push_back(std::make_unique<COB1Ostorivi>());
    rows.push_back(std::make_unique<COB1Ostorivi>());
    // back() is the second row here, so rows[0] stands for a product row and rows[1] for a comment
    // row whose date of 0 must survive.
    rows.back()->IsComment = 1;
    rows.back()->Toimpaiva = 0;

    TUIP3Ostotoimitet dialog(nullptr);
    dialog.ShowHeader(header);
    EXPECT_EQ(dialog.EditToimittaja->text(), QStringLiteral("Tukku Oy"));
    EXPECT_EQ(dialog.EditOsasto->text(), QStringLiteral("Rauta"));
    EXPECT_EQ(dialog.EditTilausno->text(), QStringLiteral("T-9"));
    EXPECT_TRUE(dialog.NumLahete->text().isEmpty());
    EXPECT_EQ(dialog.MenuF5->text(), QStringLiteral("&Kalenteri"));
    SetFieldDayNumber(dialog.EditToimpaiva, Day(2027, 1, 11));
    dialog.NumLahete->setText(QStringLiteral("812"));
    // StoreInto is called without closing the dialog. The delivery date goes to the header and the
    // product row, the delivery note number to the header.
    dialog.StoreInto(header, rows);
    EXPECT_EQ(header.Toimpaiva, Day(2027, 1, 11));
    EXPECT_EQ(header.Lahnumero, 812);
    EXPECT_EQ(rows[0]->Toimpaiva, Day(2027, 1, 11));
    EXPECT_EQ(rows[1]->Toimpaiva, 0) << "comment rows have no delivery date";
}

TEST_F(PurchaseDialogs, PrintChoiceTogglesPreviewAndSaveChoiceGivesState40) {
    TUIP3TulvalOsto print(nullptr);
    EXPECT_EQ(print.ButtonOk->text(), QStringLiteral("Esikatselu"));
    // The button names the mode that the next click switches to: with preview off it reads
    // Esikatselu, and after one click preview is on and it reads Tulostimelle.
    print.ButtonOk->click();
    EXPECT_EQ(print.Preview(), 1);
    EXPECT_EQ(print.ButtonOk->text(), QStringLiteral("Tulostimelle"));
    EXPECT_EQ(print.result(), 0) << "the toggle does not close";
    print.ButtonOk->click();
    EXPECT_EQ(print.Preview(), 0);
    EXPECT_EQ(print.ButtonOk->text(), QStringLiteral("Esikatselu"));
    EXPECT_EQ(print.PrintOrder(), 0);
    // The order button both records the choice and closes the dialog with OK. Preview has been
    // switched off again by then, and the print mode read below is 0.
    print.BtnOstotilaus->click();
    EXPECT_EQ(print.PrintOrder(), 1);
    EXPECT_EQ(print.result(), kModalResultOk);
    EXPECT_EQ(print.PrintMode(), 0);

    TUIP3TulvalOsto electronic(nullptr);
    // SetElectronic disables the preview toggle and makes PrintMode give 2 instead of 0.
    electronic.SetElectronic();
    EXPECT_FALSE(electronic.ButtonOk->isEnabled());
    EXPECT_EQ(electronic.PrintMode(), 2);

    TUIP3Ostotalval save(nullptr);
    // The state is 0 until a button is pressed, so a caller can tell that none was chosen.
    EXPECT_EQ(save.ChosenState(), 0);
    EXPECT_EQ(save.BtnOdotlask->text(), QStringLiteral("   &1 - Odottaa laskua"));
    save.BtnOdotlask->click();
    EXPECT_EQ(save.ChosenState(), 40);
    EXPECT_EQ(save.result(), kModalResultOk);
}

TEST_F(PurchaseDialogs, TheVatCodeSetsThePriceCaption) {
    TUIP3Ostohinta dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Määrä ja hinta"));
    EXPECT_EQ(dialog.SBAlv->toolTip(), QStringLiteral("Näytä alvkoodit"));
    // The percent shown is the one included in the price, not the VAT rate: code 1 has 24 % VAT
    // but none included, so it shows 0,0. Code 2 comes before it so that the caption has to change
    // back. Code 9 has no entry and gets the net caption.
    const struct {
        int code;
        const char* percent;
        const char* caption;
    } cases[] = {{0, "0,0", "Ostohinta ei alv"},
                 {2, "25,5", "Ostohinta sis alv"},
                 {1, "0,0", "Ostohinta ei alv"},
                 {9, "0,0", "Ostohinta ei alv"}};
    for (const auto& c : cases) {
        dialog.NumAlvkoodi->SetValue(c.code);
        dialog.NumAlvkoodiExit();
        EXPECT_EQ(dialog.NumAlvprosrivi->text(), QString::fromLatin1(c.percent)) << c.code;
        EXPECT_EQ(dialog.LblHinta->text(), QString::fromUtf8(c.caption)) << c.code;
    }
}

// ---- the purchase-invoice arrival dialog

class InvoiceArrival : public PurchaseDialogs {
protected:
    // 14 cash days and 30 net days: an invoice of 1 March gives a cash date of 15 March and a net
    // date of 31 March.
    InvoiceArrival() {
        terms_.KASSAPAIVIA = 14;
        terms_.NETTOPAIVIA = 30;
    }
    DO3Maksehto terms_;
};

TEST_F(InvoiceArrival, DueDatesFollowTheInvoiceDateByTheTerms) {
    TUIP3Ostolasksaap dialog(nullptr, terms_);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ostolaskutiedot"));
    // Enter, set and exit stand for one visit to the field. The exit derives both due dates from
    // the changed date, here without asking anything.
    dialog.EditLaskupaivaEnter();
    SetFieldDayNumber(dialog.EditLaskupaiva, Day(2026, 3, 1));
    dialog.EditLaskupaivaExit();
    EXPECT_EQ(DayNumberOfField(dialog.EditKassapaiva), Day(2026, 3, 15));
    EXPECT_EQ(DayNumberOfField(dialog.EditNettopaiva), Day(2026, 3, 31));
    EXPECT_EQ(presenter_.count(), 0);

    // A due date typed by hand: the question, and Yes keeps it through OK.
    presenter_.Answer(kResultYes);
    dialog.EditNettopaivaEnter();
    SetFieldDayNumber(dialog.EditNettopaiva, Day(2026, 4, 20));
    dialog.EditNettopaivaExit();
    ASSERT_EQ(presenter_.count(), 1);
    EXPECT_EQ(presenter_.last().text, QStringLiteral("Eräpäivät lasketaan manuaalisesti ?"));
    EXPECT_EQ(dialog.ManualDueDates(), 1);
    // OK derives the due dates when they are not manual; with the flag at 1 the typed 20 April
    // must come through unchanged.
    dialog.done(kModalResultOk);
    EXPECT_EQ(dialog.result(), kModalResultOk);
    EXPECT_EQ(DayNumberOfField(dialog.EditNettopaiva), Day(2026, 4, 20));

    // A changed invoice date clears the manual flag and derives again.
    dialog.EditLaskupaivaEnter();
    SetFieldDayNumber(dialog.EditLaskupaiva, Day(2026, 3, 2));
    dialog.EditLaskupaivaExit();
    EXPECT_EQ(dialog.ManualDueDates(), 0);
    EXPECT_EQ(DayNumberOfField(dialog.EditNettopaiva), Day(2026, 4, 1));

    // No to the question derives the typed date away.
    presenter_.Answer(kResultNo);
    dialog.EditKassapaivaEnter();
    SetFieldDayNumber(dialog.EditKassapaiva, Day(2026, 3, 3));
    dialog.EditKassapaivaExit();
    EXPECT_EQ(DayNumberOfField(dialog.EditKassapaiva), Day(2026, 3, 16));
    EXPECT_EQ(dialog.ManualDueDates(), 0);

    // A date picked from the calendar is taken when the field is entered again.
    dialog.EditLaskupaivaPopupOpen();
    SetFieldDayNumber(dialog.EditLaskupaiva, Day(2026, 5, 4));
    dialog.EditLaskupaivaEnter();
    EXPECT_EQ(DayNumberOfField(dialog.EditNettopaiva), Day(2026, 6, 3));
    EXPECT_EQ(presenter_.count(), 2);
}

TEST_F(InvoiceArrival, TypingTheInvoiceDateAndTabbingOnDerivesTheDueDates) {
    TUIP3Ostolasksaap dialog(nullptr, terms_);
    dialog.show();
    // Qt moves the keyboard focus only within the active window; without showing and activating
    // the dialog, the moves below would not set off its enter and exit handling.
    QApplication::setActiveWindow(&dialog);
    dialog.EditLaskupaiva->Edit()->setFocus(Qt::TabFocusReason);
    // Digits without dots are completed before the date is read.
    dialog.EditLaskupaiva->Edit()->setText(QStringLiteral("010326"));
    // The focus is sent to the cash date but ends in the invoice total, since both due dates have
    // been derived by then.
    dialog.EditKassapaiva->Edit()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(DayNumberOfField(dialog.EditLaskupaiva), Day(2026, 3, 1));
    EXPECT_EQ(DayNumberOfField(dialog.EditKassapaiva), Day(2026, 3, 15));
    EXPECT_EQ(DayNumberOfField(dialog.EditNettopaiva), Day(2026, 3, 31));
    EXPECT_EQ(QApplication::focusWidget(), dialog.NumLaskusumma);

    // A reference left changed is checked at once.
    dialog.EditPankkiviite->setFocus(Qt::TabFocusReason);
    // The last digit of a reference is a check digit. For 123 the weighted sum is 3 times 7 plus 2
    // times 3 plus 1, or 28, and 2 more make 30, so 1232 is valid and 1234 is not.
    dialog.EditPankkiviite->setText(QStringLiteral("1234"));
    dialog.NumAlvyht->setFocus(Qt::BacktabFocusReason);
    ASSERT_EQ(presenter_.count(), 1);
    EXPECT_EQ(presenter_.last().text, QStringLiteral("Tarkista pankkiviite !!!"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditPankkiviite);
}

TEST_F(InvoiceArrival, OkIsRefusedWithoutInvoiceDateOrNetDate) {
    TUIP3Ostolasksaap dialog(nullptr, terms_);
    // With neither date set, the invoice date is the one asked for. A refused OK leaves the result
    // at 0.
    dialog.done(kModalResultOk);
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(presenter_.count(), 1);
    EXPECT_EQ(presenter_.last().text, QStringLiteral("Laskupäivä puuttuu !!!"));

    // Terms without net days: the invoice date is there, the net date is what
    // is missing, and the message says so.
    DO3Maksehto cashOnly;
    cashOnly.KASSAPAIVIA = 7;
    TUIP3Ostolasksaap noNet(nullptr, cashOnly);
    SetFieldDayNumber(noNet.EditLaskupaiva, Today());
    // OK derives the dates even though it is then refused: the cash date is today plus 7
    // afterwards, and typing a net date is enough for the next OK.
    noNet.done(kModalResultOk);
    EXPECT_EQ(noNet.result(), 0) << "terms without net days give no net date";
    ASSERT_EQ(presenter_.count(), 2);
    EXPECT_EQ(presenter_.last().text, QStringLiteral("Laskun eräpäivä puuttuu !!!"));
    EXPECT_EQ(DayNumberOfField(noNet.EditKassapaiva), Today() + 7);
    SetFieldDayNumber(noNet.EditNettopaiva, Today() + 20);
    noNet.done(kModalResultOk);
    EXPECT_EQ(noNet.result(), kModalResultOk);
    EXPECT_EQ(presenter_.count(), 2);
    EXPECT_EQ(DayNumberOfField(noNet.EditNettopaiva), Today() + 20);
}

TEST_F(InvoiceArrival, WithoutNetDaysTheInvoiceDateLeadsToTheNetDate) {
    // No payment term at all, and a term whose due date is typed on each invoice.
    const DO3Maksehto none;
    // The cash days still count, giving 15 March for an invoice of 1 March, but the net days hold
    // a marker and leave the net date empty.
    DO3Maksehto byHand;
    byHand.KASSAPAIVIA = 14;
    byHand.NETTOPAIVIA = kNetDaysTypedByHand;
    for (const DO3Maksehto* given : std::initializer_list<const DO3Maksehto*>{&none, &byHand}) {
        const DO3Maksehto& terms = *given;
        presenter_.clear();
        TUIP3Ostolasksaap dialog(nullptr, terms);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.EditLaskupaiva->Edit()->setFocus(Qt::TabFocusReason);
        dialog.EditLaskupaiva->Edit()->setText(QStringLiteral("010326"));
        // Leaving the invoice date brings the message and puts the focus in the net date, although
        // the move was towards the cash date.
        dialog.EditKassapaiva->Edit()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(presenter_.count(), 1) << terms.NETTOPAIVIA;
        EXPECT_EQ(presenter_.last().text, QStringLiteral("Laskun eräpäivä puuttuu !!!"));
        EXPECT_EQ(QApplication::focusWidget(), dialog.EditNettopaiva->Edit());
        EXPECT_EQ(DayNumberOfField(dialog.EditNettopaiva), 0);
        EXPECT_EQ(DayNumberOfField(dialog.EditKassapaiva), terms.KASSAPAIVIA == 0 ? 0 : Day(2026, 3, 15));

        // Coming back to the invoice date and leaving it unchanged asks nothing.
        dialog.EditLaskupaiva->Edit()->setFocus(Qt::BacktabFocusReason);
        dialog.EditNettopaiva->Edit()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(presenter_.count(), 1);

        // The net date typed: no question about reckoning what the terms do not
        // reckon, and OK takes it.
        dialog.EditNettopaiva->Edit()->setText(QStringLiteral("150426"));
        dialog.NumLaskusumma->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(presenter_.count(), 1);
        EXPECT_EQ(DayNumberOfField(dialog.EditNettopaiva), Day(2026, 4, 15));
        dialog.done(kModalResultOk);
        EXPECT_EQ(dialog.result(), kModalResultOk);
        EXPECT_EQ(presenter_.count(), 1);
        EXPECT_EQ(dialog.Arrival().netDate, Day(2026, 4, 15));
        EXPECT_EQ(dialog.Arrival().invoiceDate, Day(2026, 3, 1));
    }

    // An invoice date picked from the calendar is told about once, too, and
    // the focus waits in the net date.
    presenter_.clear();
    TUIP3Ostolasksaap picked(nullptr, none);
    picked.show();
    QApplication::setActiveWindow(&picked);
    picked.EditLaskupaiva->Edit()->setFocus(Qt::TabFocusReason);
    picked.EditLaskupaiva->ShowCalendar();
    // The calendar's own signal is sent, as a mouse click on a day would send it, so the dialog
    // takes its usual path from the pick to the message.
    emit picked.EditLaskupaiva->calendar()->clicked(QDate(2026, 5, 4));
    ASSERT_EQ(presenter_.count(), 1);
    EXPECT_EQ(presenter_.last().text, QStringLiteral("Laskun eräpäivä puuttuu !!!"));
    EXPECT_EQ(QApplication::focusWidget(), picked.EditNettopaiva->Edit());
}

// Opening the calendar leaves nothing: only the date picked is reckoned, and
// a date far ahead is questioned once.
TEST_F(InvoiceArrival, ADatePickedFromTheCalendarIsReckonedOnce) {
    TUIP3Ostolasksaap dialog(nullptr, terms_);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // 60 days ahead is already past the limit, so the warning would come at once if opening the
    // calendar counted as leaving the field.
    SetFieldDayNumber(dialog.EditLaskupaiva, Today() + 60);
    dialog.EditLaskupaiva->Edit()->setFocus(Qt::TabFocusReason);
    dialog.EditLaskupaiva->ShowCalendar();
    EXPECT_EQ(presenter_.count(), 0) << "opening the calendar";
    // 50 days is past the limit too but differs from the 60 already in the field, so the due dates
    // show which of the two was used: the pick plus 30 and plus 14 days.
    const QDate pick = QDate::currentDate().addDays(50);
    emit dialog.EditLaskupaiva->calendar()->clicked(pick);
    ASSERT_EQ(presenter_.count(), 1);
    EXPECT_EQ(presenter_.last().text, QStringLiteral("Oletko varma laskupäivästä ?"));
    EXPECT_EQ(DayNumberOfField(dialog.EditNettopaiva), DateToDayNumber(pick) + 30);
    EXPECT_EQ(DayNumberOfField(dialog.EditKassapaiva), DateToDayNumber(pick) + 14);
    EXPECT_EQ(QApplication::focusWidget(), dialog.NumLaskusumma);
}

TEST_F(InvoiceArrival, AnInvoiceDateMoreThanTenDaysAheadIsQuestioned) {
    // Ten days ahead passes in silence and eleven brings the question, so the two values stand on
    // either side of the limit.
    for (const int ahead : {10, 11}) {
        presenter_.clear();
        TUIP3Ostolasksaap dialog(nullptr, terms_);
        SetFieldDayNumber(dialog.EditLaskupaiva, Today() + ahead);
        dialog.done(kModalResultOk);
        EXPECT_EQ(dialog.result(), kModalResultOk) << "only a warning: " << ahead;
        if (ahead == 10) {
            EXPECT_EQ(presenter_.count(), 0);
        } else {
            ASSERT_EQ(presenter_.count(), 1);
            EXPECT_EQ(presenter_.last().text, QStringLiteral("Oletko varma laskupäivästä ?"));
        }
    }
    // No to the warning only moves the focus back: the dates are derived.
    presenter_.Answer(kResultNo);
    TUIP3Ostolasksaap dialog(nullptr, terms_);
    SetFieldDayNumber(dialog.EditLaskupaiva, Today() + 40);
    dialog.done(kModalResultOk);
    EXPECT_EQ(dialog.result(), kModalResultOk);
    EXPECT_EQ(DayNumberOfField(dialog.EditNettopaiva), Today() + 70);
}

TEST_F(InvoiceArrival, TheReferenceIsCheckedWithItsBlanksRemoved) {
    TUIP3Ostolasksaap dialog(nullptr, terms_);
    SetFieldDayNumber(dialog.EditLaskupaiva, Today());
    dialog.EditPankkiviite->setText(QStringLiteral("1234"));
    dialog.done(kModalResultOk);
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(presenter_.count(), 1);
    EXPECT_EQ(presenter_.last().text, QStringLiteral("Tarkista pankkiviite !!!"));

    dialog.EditPankkiviiteEnter();
    // Without its two blanks this is 15 digits with a correct check digit, and both Reference()
    // and Arrival() hand out the form without blanks.
    dialog.EditPankkiviite->setText(QStringLiteral("12345 67890 12345"));
    dialog.EditPankkiviiteExit();
    EXPECT_EQ(presenter_.count(), 1) << "a valid reference is not questioned";
    dialog.done(kModalResultOk);
    EXPECT_EQ(dialog.result(), kModalResultOk);
    EXPECT_EQ(dialog.Reference(), QStringLiteral("123456789012345"));
    EXPECT_EQ(dialog.Arrival().reference, QStringLiteral("123456789012345"));
}

TEST_F(InvoiceArrival, TheArrivalGoesInAndComesBackWhole) {
    PurchaseInvoiceArrival given;
    given.supplierName = QStringLiteral("Tukku Oy");
    given.supplierDepartment = QStringLiteral("Rauta");
    given.iban = QStringLiteral("FI2112345600000785");
    given.orderNumber = QStringLiteral("T-9");
    given.ownInvoiceNumber = 1234;
    given.supplierInvoiceNumber = QStringLiteral("A-55");
    // The cash and net dates are left unset, so OK has to derive them from this date and the
    // terms, 14 and 30 days on.
    given.invoiceDate = Today();
    given.total = 124;
    given.vatTotal = 24;
    given.reference = QStringLiteral("1232");
    TUIP3Ostolasksaap dialog(nullptr, terms_);
    dialog.ShowArrival(given);
    // The field groups the IBAN by fours for reading, while Arrival() gives back the form without
    // blanks.
    EXPECT_EQ(dialog.ViewIban->text(), QStringLiteral("FI21 1234 5600 0007 85"));
    dialog.done(kModalResultOk);
    ASSERT_EQ(dialog.result(), kModalResultOk);
    const PurchaseInvoiceArrival read = dialog.Arrival();
    EXPECT_EQ(read.supplierName, given.supplierName);
    EXPECT_EQ(read.iban, given.iban);
    EXPECT_EQ(read.ownInvoiceNumber, 1234);
    EXPECT_EQ(read.supplierInvoiceNumber, QStringLiteral("A-55"));
    EXPECT_EQ(read.invoiceDate, Today());
    EXPECT_EQ(read.cashDate, Today() + 14) << "derived at OK";
    EXPECT_EQ(read.netDate, Today() + 30);
    EXPECT_DOUBLE_EQ(read.total, 124);
    EXPECT_DOUBLE_EQ(read.vatTotal, 24);
    EXPECT_EQ(read.reference, QStringLiteral("1232"));
}

TEST_F(InvoiceArrival, ABankBarcodeFillsReferenceAndDatesByTheTerms) {
    const int due = Day(2027, 4, 30);
    const QString barcode = BuildBankBarcode(QStringLiteral("FI2112345600000785"), due, QStringLiteral("1232"), 99.5);
    ASSERT_EQ(barcode.size(), 54);
    TUIP3Ostolasksaap dialog(nullptr, terms_);
    dialog.ApplyBankBarcode(barcode);
    EXPECT_EQ(dialog.EditPankkiviite->text(), QStringLiteral("1232"));
    EXPECT_EQ(DayNumberOfField(dialog.EditNettopaiva), due);
    // The barcode carries the due date, so the invoice date is reckoned backwards: 30 April less
    // 30 days is 31 March. The cash date is 14 days on from there, 14 April, which is due - 16.
    EXPECT_EQ(DayNumberOfField(dialog.EditLaskupaiva), due - 30);
    EXPECT_EQ(DayNumberOfField(dialog.EditKassapaiva), due - 16);
    EXPECT_EQ(dialog.NumLaskusumma->Value(), 0) << "the amount is not taken over";
    // Leaving the invoice date now derives nothing again.
    SetFieldDayNumber(dialog.EditKassapaiva, due - 20);
    dialog.EditLaskupaivaExit();
    EXPECT_EQ(DayNumberOfField(dialog.EditKassapaiva), due - 20);
    EXPECT_EQ(presenter_.count(), 0);
}

} // namespace
} // namespace orvel
