/*
 * Turns the viewing offer window into the editing one: it enables the commands, saves and prints
 * the offer, and guards closing. Picker answers go to two helpers, one for the header page and one
 * for the product page. A save gathers the fields into the offer, hands it to the business object
 * and, on success, prints a pending request before the window is emptied or closed. PrintKind,
 * PrintDestination and PrintState carry that request from the print command to the save.
 */
#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "core/settings_values.h"
#include "data/sales/offer_objects.h"
#include "platform/print/outputs.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "printing/offers/offer_print_controller.h"
#include "sales/offers/offer_business.h"
#include "sales/sales_logging.h"
#include "sales_windows/offer_editor/offer_dialogs.h"
#include "sales_windows/offer_editor/offer_editor_rules.h"
#include "sales_windows/offer_editor/offer_editor_window.h"
#include "sales_windows/offer_editor/offer_header_entry.h"
#include "sales_windows/offer_editor/offer_row_entry.h"
#include "shell/dialogs/date_prompts.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace orvel {

// The base class leaves the window in its viewing state, so this constructor reverses what
// BuildMenus and BuildButtons switched off. A change command that is hidden and disabled there has
// to be listed here too.
TUIE3TarjousE::TUIE3TarjousE(QWidget* owner, CBUS3Tarjous* business, bool notifyOwner, int windowState,
                             const QString& title)
    : TUIE3TarjousA(owner, business, notifyOwner, windowState, title) {
    setObjectName(QStringLiteral("TUIE3TarjousE"));
    for (QAction* change : {MenuTHaeno, MenuTTaltioi, MenuTPohjaksi, MenuTTulosta, MenuTSahkoinen, MenuTTyhjenna,
                            MenuMLisrivi, MenuMPoisrivi, MenuMKommentti, MenuF8, MenuCtrlEnter}) {
        change->setVisible(true);
        change->setEnabled(true);
    }
    MenuF5->setEnabled(true);
    BtnOK->setEnabled(true);
    BtnF8->setEnabled(true);
    MenuTaltioi->setEnabled(true);
    for (QToolButton* picker :
         {SBKasittelija, SBAsiakas, SBHenkilo, SBToimehto, SBToimtapa, SBMaksehto, SBValuutta, SBTuote})
        picker->setEnabled(true);
    // Only a main-menu window is emptied for the next offer.
    MenuTTyhjenna->setVisible(windowState == 0);
    if (windowState == kOfferTemplate) {
        for (QAction* hidden : {MenuTHaeno, MenuTPohjaksi, MenuTTulosta, MenuTSahkoinen})
            hidden->setVisible(false);
        BtnF8->setEnabled(false);
    }

    // The helpers receive the window itself, so they are made after the base constructor.
    // ApplyCurrencyToLookup follows them because it does nothing while rowEntry_ is null.
    headerEntry_ = new OfferHeaderEntry(*this);
    rowEntry_ = new OfferRowEntry(*this);
    SBHenkilo->setEnabled(false);
    MenuHHenkilo->setEnabled(false);
    ApplyCurrencyToLookup();

    connect(MenuTTaltioi, &QAction::triggered, this, [this] { SaveOffer(kOfferOpen); });
    connect(MenuTPohjaksi, &QAction::triggered, this, [this] { SaveOffer(kOfferTemplate); });
    connect(MenuTTulosta, &QAction::triggered, this, [this] { PrintCommand(false); });
    connect(MenuF8, &QAction::triggered, this, [this] { PrintCommand(false); });
    connect(BtnF8, &QPushButton::clicked, this, [this] { PrintCommand(false); });
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { PrintCommand(true); });
    connect(MenuTHaeno, &QAction::triggered, this, [this] { TakeOfferNumber(); });
    connect(MenuTTyhjenna, &QAction::triggered, this, [this] { ClearCommand(); });
    connect(MenuF5, &QAction::triggered, this, [this] {
        if (ProductPageActive())
            rowEntry_->PickForFocusedField();
        else if (HeaderPageActive())
            headerEntry_->PickForFocusedField();
    });
}

TUIE3TarjousE::~TUIE3TarjousE() {
    // The entry helpers filter the fields' events: they go before the offer.
    Busy = 1;
    // The pointers are cleared as the helpers go, so a picker answer arriving between the two
    // deletes stops at the null tests in PickAccepted and ChildClosed.
    delete headerEntry_;
    headerEntry_ = nullptr;
    delete rowEntry_;
    rowEntry_ = nullptr;
}

void TUIE3TarjousE::ClearDocument(bool show) {
    TUIE3TarjousA::ClearDocument(show);
    // A cleared offer has no customer whose contact persons could be picked.
    SBHenkilo->setEnabled(false);
    MenuHHenkilo->setEnabled(false);
    ForgetPrintRequest();
    // A wish to close after saving belongs to the offer just cleared and must not close the window
    // after the next one.
    CloseAfterSave = 0;
    if (rowEntry_ != nullptr)
        rowEntry_->ForgetSkip();
}

void TUIE3TarjousE::ApplyCurrencyToLookup() {
    if (rowEntry_ != nullptr)
        rowEntry_->ApplyCurrency();
}

// The three fields form one request and are cleared together. PrintKind 0 means that nothing waits
// to be printed, which is what SaveInState tests.
void TUIE3TarjousE::ForgetPrintRequest() {
    PrintKind = 0;
    PrintDestination = 0;
    PrintState = 0;
}

void TUIE3TarjousE::BeforeProductPage() {
    if (rowEntry_ != nullptr)
        rowEntry_->AmountsExit();
}

void TUIE3TarjousE::BeforeRowMove() {
    if (rowEntry_ != nullptr)
        rowEntry_->AmountsExit();
}

void TUIE3TarjousE::AfterShowRow(bool focus) {
    if (rowEntry_ != nullptr)
        rowEntry_->AfterShowRow(focus);
}

void TUIE3TarjousE::BtnOKClick() {
    SaveOffer(kOfferOpen);
}

// The header helper is asked first and tells by its result whether the pick was its own; the row
// helper gets what the header helper refuses. ChildClosed shares out closed windows the same way.
void TUIE3TarjousE::PickAccepted(int pickCode) {
    if (headerEntry_ == nullptr || rowEntry_ == nullptr)
        return;
    if (!headerEntry_->PickAccepted(pickCode))
        rowEntry_->PickAccepted(pickCode);
}

void TUIE3TarjousE::ChildClosed(int windowId) {
    if (headerEntry_ == nullptr || rowEntry_ == nullptr)
        return;
    if (!headerEntry_->ChildClosed(windowId))
        rowEntry_->ChildClosed(windowId);
}

void TUIE3TarjousE::FieldsToOffer() {
    DO3Tarjous& offer = Offer();
    // AmountsExit completes the amount fields before StoreCurrentRow reads the row; in the other
    // order the row would be stored without that work.
    if (ProductPageActive())
        rowEntry_->AmountsExit();
    StoreCurrentRow();
    DO3Sidosnimi& names = *offer.NameVersion;
    names.NIMI = EditAsiakas->text();
    names.NIMI2 = EditOsasto->text();
    names.Address->LAHIOSOITE = EditLahiosoite->text();
    names.Address->POSTIOSOITE = EditPostiosoite->text();
    offer.TARJOUSNO = EditTarjousno->text().trimmed();
    offer.TARJOUSPAIVA = DayNumberOfField(EditTarjouspv);
    offer.TOIMPAIVA = DayNumberOfField(EditToimpv);
    offer.TILAPAIVA = DayNumberOfField(EditSeurantapv);
    offer.TOIMKULUT = NumToimkulu->Value();
    offer.KULJVAK = EditKuljvak->text().trimmed();
    offer.ALVPROS = NumAlvpros->Value();
    offer.GetOpeningText()->MUISTIO = MemoAlkuteksti->toPlainText();
    offer.GetClosingText()->MUISTIO = MemoLopputeksti->toPlainText();
    offer.GetMemoText()->MUISTIO = MemoMuistio->toPlainText();

    const QString name = EditHenkilo->text();
    const QString phone = EditPuhelin->text();
    const QString mobile = EditMatkapuhelin->text();
    const QString email = EditSahkoposti->text();
    const DO3Sidoshenk* shown = offer.Contact.get();
    const bool typed = !name.isEmpty() || !phone.isEmpty() || !mobile.isEmpty() || !email.isEmpty();
    // Without a contact, something typed counts as a difference, so four empty fields create no
    // contact. With one, a changed or emptied field counts. If just an e-mail address is typed on
    // an offer without a contact, a contact is made and its VERSIO goes up by one; a second pass
    // over unchanged fields leaves VERSIO alone.
    const bool differs = shown == nullptr ? typed
                                          : shown->NIMI != name || shown->PUHELIN != phone ||
                                                shown->MATKAPUH != mobile || shown->EMAIL != email;
    if (differs) {
        DO3Sidoshenk* contact = DO3Sidoshenk::EnsureRef(offer.Contact);
        contact->NIMI = name;
        contact->PUHELIN = phone;
        contact->MATKAPUH = mobile;
        contact->EMAIL = email;
        ++contact->VERSIO;
    }
    // Comes last, because the totals need the stored row and the delivery charge set above.
    offer.CalcTotals();
}

// Returns 0 when the offer was saved and 1 when it was not. The state to save in is worked out
// from the window's mode, a waiting print request and the target asked for.
int TUIE3TarjousE::SaveOffer(int target) {
    if (!Ready) {
        ShowNotice(kNoticeNoProducts);
        return 1;
    }
    const int state = OfferSaveState(Mode, PrintState, target);
    if (AskQuestion(OfferSaveQuestion(PrintKind != 0, state)) != kResultYes) {
        // Refusing the save also drops the print request; otherwise a later plain save would
        // print.
        ForgetPrintRequest();
        return 1;
    }
    return SaveInState(state, false);
}

// Saves without asking and returns 0 on success. With closing set, the caller is FormCloseQuery,
// so the window is neither cleared nor closed from here.
int TUIE3TarjousE::SaveInState(int state, bool closing) {
    Busy = 1;
    FieldsToOffer();
    CBUS3Tarjous& business = Business();
    int result = business.PrepareSave(Mode, state);
    // Save runs only after PrepareSave has accepted the offer; a result other than 0 from either
    // one ends the attempt.
    if (result == 0)
        result = business.Save(Mode == 0 ? 1 : 0);
    Busy = 0;
    if (result != 0) {
        // Everything typed stays; a print request waits for the next save.
        return 1;
    }
    if (PrintKind != 0) {
        const bool rtf = Settings().ElectronicPrintFormat == 1 && PrintDestination == 2;
        // The offer is already saved at this point, so a print error is logged and shown but does
        // not make the save fail. The request is forgotten afterwards either way.
        try {
            if (PrintOffer) {
                PrintOffer(PrintKind, PrintDestination, rtf);
            } else {
                CUIQ3Tarjoustulo printer(this, rtf, &business);
                printer.Print(PrintKind, PrintDestination);
            }
        } catch (const PrintError& error) {
            qCWarning(lcSales) << "offer" << Offer().TARJOUSNO << "saved but not printed:" << error.what();
            ShowErrorMessage(kTextOnly, error.text());
        }
    }
    ForgetPrintRequest();
    if (closing)
        return 0;
    if (OfferSaveCloses(Mode, CloseAfterSave != 0)) {
        // The offer has just been saved, so FormCloseQuery must not ask about unsaved changes.
        AskOnClose = 0;
        close();
    } else {
        ClearDocument(true);
    }
    return 0;
}

// Printing goes through saving: the choice is noted as a request and SaveOffer does the rest.
// Choosing the offer with the preview as destination gives PrintKind 1 and PrintDestination 1.
// AnswerPrintChoice, when set, answers in place of the dialog.
void TUIE3TarjousE::PrintCommand(bool electronic) {
    TUIP3TulvalTarjous dialog(this, electronic);
    const int result = AnswerPrintChoice ? AnswerPrintChoice(dialog) : dialog.exec();
    if (result != kModalResultOk || dialog.Kind() == 0)
        return;
    const int requestState = OfferPrintRequestState(Mode, dialog.Kind());
    if (requestState == 0) {
        // A template is neither saved nor printed from here.
        ForgetPrintRequest();
        return;
    }
    PrintKind = dialog.Kind();
    PrintDestination = dialog.Destination();
    PrintState = requestState;
    SaveOffer(kOfferOpen);
}

void TUIE3TarjousE::TakeOfferNumber() {
    // A number already typed or already held by the offer is kept, so repeating the command does
    // not take another one.
    if (!EditTarjousno->text().trimmed().isEmpty() || !Offer().TARJOUSNO.isEmpty())
        return;
    Business().TakeOfferNumber();
    EditTarjousno->setText(Offer().TARJOUSNO);
    // QLineEdit::setText resets the field's modified flag, so it is set again after the text.
    EditTarjousno->setModified(true);
    Modified = 1;
}

void TUIE3TarjousE::ClearCommand() {
    PageControl->setCurrentWidget(TabTarjous);
    EditKasittelija->setFocus();
    ClearDocument(true);
}

// Returns false to keep the window open: on Cancel, on a Yes without products, and on a failed
// save. Another answer closes without saving.
bool TUIE3TarjousE::FormCloseQuery() {
    if (AskOnClose == 1 && Modified == 1) {
        const int answer = AskWarningCancel(kWarningCancelUnsavedChanges);
        if (answer == kResultCancel)
            return false;
        if (answer == kResultYes) {
            if (!Ready) {
                ShowNotice(kNoticeNoProducts);
                return false;
            }
            if (SaveInState(OfferSaveState(Mode, PrintState, kOfferOpen), true) != 0)
                return false;
        }
    }
    // The pickers are released only once closing is certain, so a cancelled close leaves them
    // usable.
    headerEntry_->ReleasePickers();
    rowEntry_->ReleasePickers();
    return true;
}

} // namespace orvel
