/*
 * Turns a box kind, a message code and the caller's optional text into a message box. Five
 * constant tables hold the fixed texts, and the Shape of an entry says where the caller's text
 * goes. A request runs from one of the public calls at the end to Present, which has
 * ComposeMessage find the entry through FindEntry and TableOf, then hands caption and finished
 * text to CurrentPresenter(). The presenter's answer is returned by the Ask functions and dropped
 * by the Show functions. Lookup is a binary search, so it depends on the order of the tables.
 */
#include "core/message_catalogue.h"

#include "core/message_presenter.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace orvel {
namespace {

// How an entry places the caller's extra text around its fixed parts.
enum class Shape {
    // The caller's text is dropped without notice, so a detail passed with such a code never
    // reaches the user.
    Fixed,              // first
    TextThenFixed,      // text, first
    FixedThenText,      // first, text
    FixedTextFixed,     // first, text, second
    // With the text "1234", kErrorInvoiceAlreadyTransferred shows its fixed sentence and below it
    // "Lasku 1234"; with no text there is no second line.
    FixedThenLineIfText // first; then, only when text is not empty, "\n", second, text
};

// One row of a table. The pointers refer to string literals, which live as long as the program, so
// nothing owns or frees them.
struct Entry {
    int code;
    // Must agree with the parts given: a shape that does not read second would silently leave that
    // part out of the message.
    Shape shape;
    const char* first;
    // Read for FixedTextFixed and FixedThenLineIfText; null in the entries of the other shapes.
    const char* second;
};

// Sorted by code; gaps in the numbering are codes without a text.
constexpr Entry kErrors[] = {
    {kErrorWrongPassword, Shape::Fixed, "Väärä salasana !!!", nullptr},
    {kErrorWrongUserName, Shape::Fixed, "Väärä käyttäjätunnus !!!", nullptr},
    {kErrorBarcodeNotFound, Shape::Fixed, "Viivakoodia ei löydy !!!", nullptr},
    {kErrorEuroMissing, Shape::Fixed, "Valuuttaa EUR ei löydy !!!", nullptr},
    {kErrorMandatoryFields, Shape::Fixed, "Kaikkia pakollisia kenttiä ei ole täytetty !!!", nullptr},
    {kErrorPasswordsDiffer, Shape::Fixed, "Salasanat eivät täsmää !!!", nullptr},
    {kErrorAlreadyExists, Shape::FixedThenLineIfText, "Tiedot ovat jo olemassa !!!", ""},
    {kErrorSortKeyExists, Shape::Fixed, "Aakkostekijä on jo olemassa !!!", nullptr},
    {kErrorCustomerNumberTaken, Shape::TextThenFixed, "\nAsiakasnumero on jo olemassa !!!", nullptr},
    {kErrorNothingFound, Shape::Fixed, "Haetavaa tietoa ei löydy !!!", nullptr},
    {kErrorMarginFault, Shape::Fixed, "Katevirhe !!!", nullptr},
    {kErrorCheckBankReference, Shape::Fixed, "Tarkista pankkiviite !!!", nullptr},
    {kErrorCannotOpenDatabase, Shape::TextThenFixed, "\nTietokantaa ei voi avata !!!", nullptr},
    {kErrorCannotMoveDatabase, Shape::TextThenFixed, " tietokantaa ei voi siirtää !!!", nullptr},
    {kErrorCustomerNotFound, Shape::FixedThenText, " Asiakasta ei löydy ?\n", nullptr},
    {kErrorDatabaseTooOld, Shape::Fixed, "Väärä versio !!!\nPäivitä tietokanta OrvelTools ohjelmalla.", nullptr},
    {kErrorConfigurationMissing, Shape::Fixed, "Konfigurointi puuttuu !!!", nullptr},
    {kErrorProductNotFound, Shape::FixedThenText, "Tuotetta ei löydy ?\n", nullptr},
    {kErrorVatCodesMissing, Shape::Fixed, "Alvkoodit puuttuvat !!!", nullptr},
    {kErrorSettingsNotSaved, Shape::Fixed, "Asetustiedot eivät taltioituneet !!!\nYritä uudestaan", nullptr},
    {kErrorOrderNotFound, Shape::Fixed, "Tilaustietoja ei löydy !!!", nullptr},
    {kErrorNotPossible, Shape::Fixed, "Toiminta ei ole mahdollinen !!!", nullptr},
    {kErrorCloseWindowsFirst, Shape::Fixed, "Sulje ensin kaikki ikkunat !!!", nullptr},
    {kErrorCloseOrderFirst, Shape::Fixed, "Sulje ensin avoin myyntitilaus !!!", nullptr},
    {kErrorInvoiceNotFound, Shape::Fixed, "Laskua ei löydy !!!", nullptr},
    {kErrorBankReferenceNotFound, Shape::FixedThenText, "Pankkiviitettä ei löydy !!!\n", nullptr},
    {kErrorChooseEmptyRow, Shape::Fixed, "Valitse ensin tyhjä tuoterivi !!!", nullptr},
    {kErrorRestartProgram, Shape::Fixed, "Ohjelma käynnistettävä uudelleen !!!", nullptr},
    {kErrorEntriesUnbalanced, Shape::Fixed, "Vientien erotus oltava nolla !!!", nullptr},
    {kErrorOpenAmountNegative, Shape::Fixed, "Avoimeksi jäävä summa ei voi olla negatiivinen !!!", nullptr},
    {kErrorInvoiceHasEntry, Shape::Fixed, "Laskulla on jo vienti !!!", nullptr},
    {kErrorSellerNotFound, Shape::FixedThenText, "Myyjää ei löydy ?\n", nullptr},
    {kErrorUserNotFound, Shape::FixedThenText, "Käyttäjää ei löydy ?\n", nullptr},
    {kErrorPeriodicInvoicing, Shape::FixedThenText, "Kausilaskutuksessa tapahtui virhe !!!\n", nullptr},
    {kErrorInvoicesOfOtherCustomers, Shape::TextThenFixed, "Laskut eivät ole samalle asiakkaalle !!!", nullptr},
    {kErrorJoiningInvoices, Shape::FixedThenText, "Laskujen yhdistämisessä tapahtui virhe !!!\n", nullptr},
    {kErrorEmailMissing, Shape::Fixed, "Sähköpostiosoite puuttuu !!!", nullptr},
    {kErrorPaymentTermNotFound, Shape::FixedThenText, "Maksuehtoa ei löydy ?\n", nullptr},
    {kErrorDeliveryTermNotFound, Shape::FixedThenText, "Toimitusehtoa ei löydy ?\n", nullptr},
    {kErrorDeliveryMethodNotFound, Shape::FixedThenText, "Toimitustapaa ei löydy ?\n", nullptr},
    {kErrorPaymentTermMissing, Shape::Fixed, "Maksuehto puuttuu !!!", nullptr},
    {kErrorStockGroupNotFound, Shape::FixedThenText, "Varastoryhmää ei löydy ?\n", nullptr},
    {kErrorPaymentNotInLedgerCurrency, Shape::FixedThenText, "Suoritus ei ole reskontravaluutassa !!!\n", nullptr},
    {kErrorUpdateStockFirst, Shape::Fixed, "Varasto on ensin päivitettävä !!!", nullptr},
    {kErrorSupplierNumberTaken, Shape::TextThenFixed, "\nToimittajanumero on jo olemassa !!!", nullptr},
    {kErrorInvoiceDateMissing, Shape::Fixed, "Laskupäivä puuttuu !!!", nullptr},
    {kErrorLoginFailed, Shape::Fixed, "Kirjautuminen ei onnistunut !!!", nullptr},
    {kErrorNamedNotFound, Shape::TextThenFixed, " ei löydy !!!", nullptr},
    {kErrorDueDateMissing, Shape::Fixed, "Laskun eräpäivä puuttuu !!!", nullptr},
    {kErrorCustomerNameMissing, Shape::Fixed, "Asiakkaalla ei ole nimeä !!!", nullptr},
    {kErrorReadingSettings, Shape::Fixed, "Virhe luettaessa asetustietoja !!!", nullptr},
    {kErrorOneBankAccountOnly, Shape::Fixed, "Maksuja voi suorittaa vain\nyhdeltä pankkitililtä kerrallaan !!!",
     nullptr},
    {kErrorSupplierNotFound, Shape::FixedThenText, "Toimittajaa ei löydy ?\n", nullptr},
    {kErrorOneCurrencyOnly, Shape::Fixed, "Tiedot voi muodostaa vain\nyhdestä valuutasta kerrallaan !!!", nullptr},
    {kErrorDomesticOnly, Shape::FixedThenLineIfText, "Tiedot voi muodostaa vain\nkotimaan aineistosta !!!", "Lasku "},
    {kErrorTransferFileFirst, Shape::Fixed, "Siirtotiedosto muodostettava ennen tulostusta !!!", nullptr},
    {kErrorInvoiceAlreadyTransferred, Shape::FixedThenLineIfText, "Lasku siirretty jo toisella siirtotiedostolla !!!",
     "Lasku "},
    {kErrorRoundingNotAccepted, Shape::Fixed, "Annettu pyöristystieto ei ole hyväksyttävä !!!", nullptr},
    {kErrorUnknownBarcodeVersion, Shape::FixedThenText, "Tuntematon pankkiviivakoodi versio ", nullptr},
    {kErrorOpenAmountPositive, Shape::Fixed, "Avoimeksi jäävä summa ei voi olla positiivinen !!!", nullptr},
    {kErrorProgramTooOld, Shape::Fixed, "Väärä versio !!!\nPäivitä Orvel ohjelma uudenpaan versioon.", nullptr},
};

// Codes are separate for each box. Unsaved changes is 4 here but 1 in kWarningsCancel, and 1 here
// is the deletion warning, so a constant of one box passed to the other shows a different message
// without any error.
constexpr Entry kWarnings[] = {
    {kWarningDeleting, Shape::TextThenFixed, " ollaan poistamassa\nOletko varma ?", nullptr},
    {kWarningDeleteStockGroup, Shape::Fixed, "Poistetaan varastoryhmä ja\nkaikki sen tuotteet.\nOletko varma ?",
     nullptr},
    {kWarningDeleteProduct, Shape::Fixed, "Poistetaan tuote.\nOletko varma ?", nullptr},
    {kWarningUnsavedChanges, Shape::Fixed, "Muutokset taltioimatta, taltioidaanko ?", nullptr},
    {kWarningStockUpdateFailed, Shape::TextThenFixed,
     "\nVarastosaldon päivitys ei onnistunut.\nYritetäänkö uudestaan ?", nullptr},
    {kWarningInvoiceDate, Shape::Fixed, "Oletko varma laskupäivästä ?", nullptr},
};

// Kept apart from kWarnings because these boxes also offer Cancel; the text about unsaved changes
// is the same in both tables and has to be edited in both.
constexpr Entry kWarningsCancel[] = {
    {kWarningCancelUnsavedChanges, Shape::Fixed, "Muutokset taltioimatta, taltioidaanko ?", nullptr},
    {kWarningCancelReplacePrice, Shape::TextThenFixed, "\nAsiakkaalla on jo hinta tuotteelle.\nKorvataanko hinta ?",
     nullptr},
};

// Codes 5 to 12 must stay consecutive and in print kind order, because PrintQuestionOf calculates
// them: kind 1 gives 5 - 1 + 1 = 5, kind 8 gives 5 - 1 + 8 = 12. A new print question placed among
// them would shift the kinds onto the wrong texts.
constexpr Entry kQuestions[] = {
    {kQuestionQuit, Shape::Fixed, "Lopetetaanko ohjelma ?", nullptr},
    {kQuestionSaveOrder, Shape::Fixed, "Taltioidaan myyntitilaus ?", nullptr},
    {kQuestionWorkDone, Shape::Fixed, "Työ valmistunut ?", nullptr},
    {kQuestionRestToBackorder, Shape::FixedTextFixed, "Loput ", " jälkitoimitukseen ?"},
    {kQuestionPrintDeliveryNote, Shape::Fixed, "Tulostetaan lähete ?", nullptr},
    {kQuestionPrintInvoice, Shape::Fixed, "Tulostetaan lasku ?", nullptr},
    {kQuestionPrintCashInvoice, Shape::Fixed, "Tulostetaan käteislasku ?", nullptr},
    {kQuestionPrintOrderConfirmation, Shape::Fixed, "Tulostetaan tilausvahvistus ?", nullptr},
    {kQuestionPrintWorkOrder, Shape::Fixed, "Tulostetaan työmääräin ?", nullptr},
    {kQuestionPrintWaybill, Shape::Fixed, "Tulostetaan rahtikirja?", nullptr},
    {kQuestionPrintParcelLabels, Shape::Fixed, "Tulostetaan kollitarrat ?", nullptr},
    {kQuestionPrintPackageCard, Shape::Fixed, "Tulostetaan pakettikortti ?", nullptr},
    {kQuestionCancelOrder, Shape::Fixed, "Peruutetaanko tilaus ?", nullptr},
    {kQuestionRemoveFromOriginal, Shape::Fixed, "Poistetaanko tuoterivi alkuperäisestä tilauksesta ?", nullptr},
    {kQuestionCreateFolder, Shape::FixedThenText, "Kansio puuttuu. Perustetkaanko kansio ?\n", nullptr},
    {kQuestionCashDiscountShortfall, Shape::FixedTextFixed, "Asiakas suorittanut\n",
     "\nliian vähän\nHyväksytäänkö kassa-alennus ?"},
    {kQuestionLeaveOpen, Shape::FixedTextFixed, "Lasku jää avoimeksi summalle\n", "\nJää avoikmeksi ?"},
    {kQuestionInterestInvoice, Shape::FixedTextFixed, "Muodostetaanko korkolasku summalle\n", "\nHyväksytäänkö ?"},
    {kQuestionLateCashDiscount, Shape::FixedTextFixed, "Asiakas ottanut kassa-alennuksen\n",
     " pv liian myöhään\nHyväksytäänkö ?"},
    {kQuestionExcessCashDiscount, Shape::FixedTextFixed, "Asiakas ottanut kassa-alennusta\n",
     " liikaa\nHyväksytäänkö ?"},
    {kQuestionPrintOrderList, Shape::Fixed, "Tulostetaanko tilauslista ?", nullptr},
    {kQuestionPrintArrivalList, Shape::Fixed, "Tulostetaanko saapumislista ?", nullptr},
    {kQuestionUpdateStockValue, Shape::Fixed, "Päivitetäänkö varastoarvo ?", nullptr},
    {kQuestionReuseLabelList, Shape::Fixed, "Käytetäänkö olemassa olevaa\ntarraluetteloa ?", nullptr},
    {kQuestionOpenAsCashDiscount, Shape::FixedTextFixed, "Lasku jää avoimeksi summalle\n",
     "\nOtetaanko kassa-alennuksena ?"},
    {kQuestionPaidZero, Shape::Fixed, "Onko maksettu summa\ntodella 0.00 ?", nullptr},
    {kQuestionSavePurchaseOrder, Shape::Fixed, "Taltioidaan ostotilaus ?", nullptr},
    {kQuestionPrintPurchaseOrder, Shape::Fixed, "Tulostetaan ostotilaus ?", nullptr},
    {kQuestionUpdateContractPrice, Shape::Fixed, "Päivitetäänkö asiakkaan sopimushinta ?", nullptr},
    {kQuestionReturnToStock, Shape::Fixed, "Palautetaanko hyvitettävät tuotteet varastoon ?", nullptr},
    {kQuestionStopConversion, Shape::Fixed, "Keskeytetäänkö muunnos ?", nullptr},
    {kQuestionCloseCashSale, Shape::Fixed, "Suljetaanko kassamyynti ?", nullptr},
    {kQuestionClearSale, Shape::Fixed, "Tyhjennetäänkö myynti ?", nullptr},
    {kQuestionManualDueDates, Shape::Fixed, "Eräpäivät lasketaan manuaalisesti ?", nullptr},
    {kQuestionSaveForInvoicing, Shape::Fixed, "Taltioidaanko laskutukseen ?", nullptr},
    {kQuestionMoveToPaid, Shape::Fixed, "Siirretään maksettuihin ?", nullptr},
    {kQuestionMoveToReceivables, Shape::Fixed, "Siirretään myyntisaataviin ?", nullptr},
    {kQuestionCreditLimit, Shape::Fixed, "Asiakkaan saldo ylittää luottorajan\nHyväksytäänkö tilaus ?", nullptr},
    {kQuestionDeleteTerminalFile, Shape::Fixed, "Poistetaanko tilauspääte tiedosto !!!", nullptr},
    {kQuestionSaveOffer, Shape::Fixed, "Taltioidaan tarjous ?", nullptr},
    {kQuestionPrintOffer, Shape::Fixed, "Tulostetaan tarjous ?", nullptr},
    {kQuestionDeleteOffers, Shape::Fixed, "Poistetaanko valitut tarjoukset ?", nullptr},
    {kQuestionSaveOfferTemplate, Shape::Fixed, "Taltioidaan tarjouspohjaksi ?", nullptr},
};

// Code 5 has no entry, so ShowNotice(5) would show the caller's text alone, or an empty message
// when there is none.
constexpr Entry kNotices[] = {
    {kNoticeContractPrice, Shape::Fixed, "Asiakkaan sopimushinta.", nullptr},
    {kNoticeNoProducts, Shape::Fixed, "Tuotetiedot puuttuvat.", nullptr},
    {kNoticeCheckStock, Shape::Fixed, "Tarkista varastosaldo.", nullptr},
    {kNoticeNoRights, Shape::Fixed, "Ei käyttöoikeuksia.", nullptr},
    {kNoticeInvoiceNumberChanged, Shape::FixedThenText, "Sisäinen laskunumero muuttunut\nUusi numero on ", nullptr},
    {kNoticeContractPriceStored, Shape::Fixed, "Asiakkaan sopimushinta päivitetty.", nullptr},
    {kNoticeNoPaymentDifferences, Shape::Fixed, "Ei maksuerotuksia.", nullptr},
};

// The returned span views a constant table that lasts as long as the program, so the entry
// pointers FindEntry takes from it stay valid after the span is gone. A new MessageBoxKind needs a
// case here and one in MessageCaption.
std::span<const Entry> TableOf(MessageBoxKind kind) {
    switch (kind) {
    case MessageBoxKind::Error:
        return kErrors;
    case MessageBoxKind::Warning:
        return kWarnings;
    case MessageBoxKind::WarningCancel:
        return kWarningsCancel;
    case MessageBoxKind::Question:
        return kQuestions;
    case MessageBoxKind::Notice:
        return kNotices;
    }
    // An unhandled kind gets an empty table; the search then finds nothing and the caller's text
    // is shown alone.
    return {};
}

// Returns null for a code the box does not list, which is a normal result and not a failure:
// kTextOnly relies on it, since 0 is in none of the tables.
const Entry* FindEntry(MessageBoxKind kind, int code) {
    const auto table = TableOf(kind);
    // Finds the first entry whose code is not below the wanted one. This needs ascending codes: an
    // entry added out of order could be missed, and its fixed text would then vanish from the box
    // without an error. Were a code listed twice, the first entry would win.
    const auto it = std::lower_bound(table.begin(), table.end(), code,
                                     [](const Entry& entry, int wanted) { return entry.code < wanted; });
    // The end test must come first, because a code above the last one, such as 99, leaves nothing
    // to read. The equality test handles the gaps: error 17 lands on the entry for 18 and is
    // rejected.
    return it != table.end() && it->code == code ? &*it : nullptr;
}

// The single way from this catalogue to the screen. Caption and text are both taken from the same
// kind, while icon and buttons come from the caller, so each public function below must pass the
// pair that suits its kind. The presenter is asked for on each call and not kept here.
int Present(MessageBoxKind kind, int code, const QString& text, MessageIcon icon, MessageButtons buttons) {
    return CurrentPresenter().Show(MessageCaption(kind), ComposeMessage(kind, code, text), icon, buttons);
}

} // namespace

// Joins the parts by plain concatenation and not with numbered placeholders, so a percent sign or
// "%1" in a customer or product name comes out unchanged. It shows nothing itself, which lets the
// wording be checked without opening a box.
QString ComposeMessage(MessageBoxKind kind, int code, const QString& text) {
    const Entry* entry = FindEntry(kind, code);
    // Covers kTextOnly, negative codes and gaps alike. A mistyped code therefore ends here too,
    // and with no extra text the message is empty.
    if (!entry)
        return text;
    // The literals hold Finnish letters such as "ä" and "ö" and are decoded as UTF-8, so this
    // source has to stay in that encoding.
    const QString first = QString::fromUtf8(entry->first);
    switch (entry->shape) {
    case Shape::Fixed:
        return first;
    // No separator is added: it belongs to the fixed part or to the caller. kErrorNamedNotFound
    // begins with a blank, so "Tili" gives "Tili ei löydy !!!", while kErrorCustomerNumberTaken
    // begins with a line break.
    case Shape::TextThenFixed:
        return text + first;
    // The fixed part brings its own separator here as well: kErrorProductNotFound with "A12" puts
    // A12 on a second line. With no text the message just ends in the line break.
    case Shape::FixedThenText:
        return first + text;
    case Shape::FixedTextFixed:
        // For example, kQuestionRestToBackorder with "5" gives "Loput 5 jälkitoimitukseen ?". An
        // empty text is not treated specially and leaves the two fixed parts side by side.
        return first + text + QString::fromUtf8(entry->second);
    case Shape::FixedThenLineIfText:
        return text.isEmpty() ? first : first + u'\n' + QString::fromUtf8(entry->second) + text;
    }
    // Reached only with a value outside the listed shapes; the caller's text is then shown as for
    // an unknown code.
    return text;
}

QString MessageCaption(MessageBoxKind kind) {
    switch (kind) {
    case MessageBoxKind::Error:
        return QStringLiteral("Virhe");
    // Both warning kinds share one caption; they differ in their tables and in the buttons their
    // callers choose.
    case MessageBoxKind::Warning:
    case MessageBoxKind::WarningCancel:
        return QStringLiteral("Varoitus");
    case MessageBoxKind::Question:
        return QStringLiteral("Kysymys");
    case MessageBoxKind::Notice:
        return QStringLiteral("Ilmoitus");
    }
    // Gives an empty caption for a value outside the listed kinds.
    return {};
}

// The presenter's result is ignored, as OK is the only button and there is nothing to decide.
void ShowErrorMessage(int code, const QString& text) {
    Present(MessageBoxKind::Error, code, text, MessageIcon::Error, MessageButtons::Ok);
}

// Compare the result with kResultYes. Yes is 6 and No is 7, both non-zero, so using the result as
// a condition would take No for consent.
int AskWarning(int code, const QString& text) {
    return Present(MessageBoxKind::Warning, code, text, MessageIcon::Warning, MessageButtons::YesNo);
}

// Has three outcomes, and Cancel (2) is non-zero as well. A caller that tests only for kResultNo
// would treat Cancel like Yes. The code must be one of the kWarningCancel constants, since it is
// looked up in their table.
int AskWarningCancel(int code, const QString& text) {
    return Present(MessageBoxKind::WarningCancel, code, text, MessageIcon::Warning, MessageButtons::YesNoCancel);
}

// Returns the same two values as AskWarning, so the same comparison with kResultYes applies. For a
// print question the code can come from PrintQuestionOf.
int AskQuestion(int code, const QString& text) {
    return Present(MessageBoxKind::Question, code, text, MessageIcon::Question, MessageButtons::YesNo);
}

// Like ShowErrorMessage it returns nothing, so a caller cannot tell how the box was closed.
void ShowNotice(int code, const QString& text) {
    Present(MessageBoxKind::Notice, code, text, MessageIcon::Information, MessageButtons::Ok);
}

} // namespace orvel
