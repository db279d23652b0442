/*
 * Turns each button press into a question or an option dialog and then a call into the VAT change
 * code. The three document steps share RunDocumentStep, which carries one rule and one result
 * through the chosen states. The new rounding and product price steps open child windows instead,
 * which are reused while open and freed when their closing message arrives through event and
 * ChildClosed. This window reports its own closing to its parent with the same message. The code
 * does not enforce an order between the steps.
 */
#include "purchasing_windows/vat_change/vat_change_window.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "platform/ui/form_building.h"
#include "products/pricing/pricing_windows.h"
#include "purchasing/vat_change/vat_change_documents.h"
#include "purchasing/vat_change/vat_change_master.h"
#include "purchasing_windows/vat_change/vat_change_dialogs.h"
#include "shell/dialogs/progress_dialog.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <memory>
#include <typeinfo>

namespace orvel {

namespace {

// The progress window of a step: shown while the step runs, "Peruuta" read
// after every record.
class SliderProgress : public VatChangeProgress {
public:
    // The slider is a member and also gets owner as its owner, so this object must be destroyed
    // before that window; the handlers ensure it by keeping it on the stack.
    explicit SliderProgress(QWidget* owner) : slider_(owner) {}

    void Start(const QString& caption) override {
        slider_.setWindowTitle(caption);
        // The bar starts at 0 of 1 because the real count first arrives with Advance.
        slider_.SetProgress(0, 1);
        slider_.show();
        // The step keeps the event loop busy, so pending events are handled here to let the window
        // appear before the work begins.
        TVEK3Slider::ProcessEvents();
    }
    void Advance(int done, int count) override { slider_.SetProgress(done, count); }
    bool Cancelled() override {
        // A click on the cancel button waits in the event queue while the step runs; without this
        // call the flag read below would not change.
        TVEK3Slider::ProcessEvents();
        return slider_.Cancelled != 0;
    }

private:
    TVEK3Slider slider_;
};

// Where the pricing window's targets for prices 1 to 6 by its multiplier are.
constexpr int kPricingSelf = 3;
// These index both CBTarget and NumKerroin. Index 4 is left out, so a plain loop from 3 to 9 would
// not do the same.
constexpr int kPriceTargets[] = {3, 5, 6, 7, 8, 9};

// "class name, blank, message" of a failure while a window was being opened.
QString FailureText(const std::exception& error) {
    // Applied to a reference, typeid gives the class actually thrown, since std::exception is
    // polymorphic.
    return QString::fromLatin1(typeid(error).name()) + QLatin1Char(' ') + QString::fromUtf8(error.what());
}

// The option dialog shown modally with the multiplier preset; false on Peruuta.
bool AskOptions(TUIP3Alvkorotus& dialog, double multiplier) {
    // The user may overwrite the preset, so callers afterwards read the multiplier from the
    // dialog, not from the window.
    dialog.NumKerroin->SetValue(multiplier);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

// A multiplier typed in a dialog is not written back to the member, so the next dialog starts from
// the same preset again.
TUIE3Alvkorotus::TUIE3Alvkorotus(QWidget* owner) : QDialog(owner), Multiplier(kVatChangeMultiplier) {
    setObjectName(QStringLiteral("TUIE3Alvkorotus"));
    setWindowTitle(QStringLiteral("Alv-prosenttien muutos"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    // The layout must exist before the first AddStep, which adds to layout(); the order of the
    // calls is the order on screen.
    BtnAlvkoodi = AddStep(QStringLiteral("BtnAlvkoodi"), QStringLiteral("Alvkoodien muutos"));
    BtnPyoristysVanha = AddStep(QStringLiteral("BtnPyoristysVanha"), QStringLiteral("Tuotehintojen pyöristys vanha"));
    BtnPyoristysUusi = AddStep(QStringLiteral("BtnPyoristysUusi"), QStringLiteral("Tuotehintojen pyöristys uusi"));
    BtnTuotehinta = AddStep(QStringLiteral("BtnTuotehinta"), QStringLiteral("Tuotehintojen muutos"));
    BtnAsiakashinta = AddStep(QStringLiteral("BtnAsiakashinta"), QStringLiteral("Asiakashintojen muutos"));
    BtnMyynti = AddStep(QStringLiteral("BtnMyynti"), QStringLiteral("Myyntitilausten muutos"));
    BtnOsto = AddStep(QStringLiteral("BtnOsto"), QStringLiteral("Ostotilausten muutos"));
    BtnTarjous = AddStep(QStringLiteral("BtnTarjous"), QStringLiteral("Tarjousten muutos"));
    layout->addStretch();
    connect(BtnAlvkoodi, &QPushButton::clicked, this, [this] { BtnAlvkoodiClick(); });
    connect(BtnPyoristysVanha, &QPushButton::clicked, this, [this] { BtnPyoristysVanhaClick(); });
    connect(BtnPyoristysUusi, &QPushButton::clicked, this, [this] { BtnPyoristysUusiClick(); });
    connect(BtnTuotehinta, &QPushButton::clicked, this, [this] { BtnTuotehintaClick(); });
    connect(BtnAsiakashinta, &QPushButton::clicked, this, [this] { BtnAsiakashintaClick(); });
    connect(BtnMyynti, &QPushButton::clicked, this, [this] { BtnMyyntiClick(); });
    connect(BtnOsto, &QPushButton::clicked, this, [this] { BtnOstoClick(); });
    connect(BtnTarjous, &QPushButton::clicked, this, [this] { BtnTarjousClick(); });
}

// The child windows need no delete here, as they were created with this window as their owner.
TUIE3Alvkorotus::~TUIE3Alvkorotus() = default;

TUIP3Hinnoit* TUIE3Alvkorotus::PricingWindow() const {
    return pricing_;
}

TUIP3Hintaset* TUIE3Alvkorotus::ValueSettingWindow() const {
    return valueSetting_;
}

QPushButton* TUIE3Alvkorotus::AddStep(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // One long caption, measured in the button's own font, sets the minimum for all buttons, so
    // shorter captions do not give narrower ones.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("Tuotehintojen pyöristys vanha")) +
                            48);
    layout()->addWidget(button);
    return button;
}

void TUIE3Alvkorotus::BtnAlvkoodiClick() {
    if (AskQuestion(kTextOnly, QStringLiteral("Korotetaanko alv-prosentit?")) != kResultYes)
        return;
    ChangeVatCodesAndDefault();
}

void TUIE3Alvkorotus::BtnPyoristysVanhaClick() {
    if (AskQuestion(kTextOnly, QStringLiteral("Alkuperäiset pyöristykset käyttöön?")) != kResultYes)
        return;
    SliderProgress progress(this);
    UseOldRounding(progress);
}

void TUIE3Alvkorotus::BtnPyoristysUusiClick() {
    if (AskQuestion(kTextOnly, QStringLiteral("Uudet pyöristykset käyttöön?")) != kResultYes)
        return;
    // The rounding is switched before the window opens, which is why a failure further down calls
    // UndoNewRounding. A non-zero result leaves before there is anything to undo.
    if (UseNewRounding() != 0)
        return;
    try {
        // The set-up is done only for a new window. A second press while it is open just brings it
        // forward and keeps the values typed in it.
        if (valueSetting_ == nullptr) {
            valueSetting_ = new TUIP3Hintaset(this);
            // Freeing is left to ChildClosed, so Qt must not delete the window on close as well.
            valueSetting_->setAttribute(Qt::WA_DeleteOnClose, false);
            // Only the rounding values are set here.
            for (QGroupBox* group : valueSetting_->findChildren<QGroupBox*>()) {
                // The groups are recognised by their visible titles, so a changed title in that
                // window would leave its group enabled.
                if (group->title() == QStringLiteral("Valuutta") || group->title() == QStringLiteral("Hinnat"))
                    group->setEnabled(false);
            }
            valueSetting_->CBPyoristys->setChecked(true);
            valueSetting_->NumPyor[0]->setFocus();
        }
        valueSetting_->show();
        valueSetting_->raise();
    } catch (const std::exception& error) {
        ShowErrorMessage(kTextOnly, FailureText(error));
        // If the constructor threw, the pointer is still null and the delete does nothing; if a
        // later call threw, the half-prepared window goes. Clearing the pointer lets the next
        // press start afresh.
        delete valueSetting_;
        valueSetting_ = nullptr;
        UndoNewRounding();
    }
}

void TUIE3Alvkorotus::BtnTuotehintaClick() {
    try {
        // An open window is reused, but unlike the value-setting window it gets its presets again
        // on every press, overwriting what was chosen there. No price is changed by this method
        // itself.
        if (pricing_ == nullptr)
            pricing_ = new TUIP3Hinnoit(this);
        // Prices raised group by group could not be raised again after a
        // failure without raising some twice: the run stands or falls whole.
        pricing_->scope = PricingScope::WholeRun;
        pricing_->show();
        pricing_->raise();
        pricing_->RGLahde->button(kPricingSelf)->setChecked(true);
        pricing_->RGLahde->button(kPricingSelf)->setFocus();
        for (const int target : kPriceTargets) {
            const auto at = static_cast<std::size_t>(target);
            pricing_->CBTarget[at]->setChecked(true);
            pricing_->NumKerroin[at]->SetValue(Multiplier);
        }
    } catch (const std::exception& error) {
        ShowErrorMessage(kTextOnly, FailureText(error));
        delete pricing_;
        pricing_ = nullptr;
    }
}

void TUIE3Alvkorotus::BtnAsiakashintaClick() {
    TUIP3Alvkorotus dialog(this);
    if (!AskOptions(dialog, Multiplier))
        return;
    // Created only after the dialog is accepted, and gone when the method ends, also when the step
    // throws.
    SliderProgress progress(this);
    ChangeCustomerPrices(dialog.Rounding(), dialog.Multiplier(), progress);
}

namespace {

// Runs the step over every checked stage in the order of the dialog, then
// names in one message what could not be changed.
void RunDocumentStep(QWidget* owner, const TUIP3Alvkorotus& dialog,
                     const std::function<void(VatChangeDocuments&, int, const VatChangeDocumentRule&,
                                              VatChangeProgress&, VatChangeDocumentsResult&)>& step) {
    // Built once before the loop, so all chosen states are changed with the same mode, rounding
    // and multiplier.
    const VatChangeDocumentRule rule{dialog.Mode(), dialog.Rounding(), dialog.Multiplier(), 2};
    VatChangeDocuments documents;
    VatChangeDocumentsResult result;
    {
        // The inner block destroys the progress window before the message below is shown;
        // otherwise both would be on screen together.
        SliderProgress progress(owner);
        for (const int state : dialog.CheckedStates()) {
            step(documents, state, rule, progress, result);
            // A cancel or a stop ends the whole run. With states 10, 30 and 20 chosen and a stop
            // in 30, state 20 is not begun, and nothing here takes back the work done for 10.
            if (result.cancelled || !result.stoppedBy.isEmpty())
                break;
        }
    }
    const QString message = VatChangeDocumentsMessage(result);
    if (!message.isEmpty())
        ShowErrorMessage(kTextOnly, message);
}

} // namespace

void TUIE3Alvkorotus::BtnMyyntiClick() {
    TUIP3AlvkorotusMyyn dialog(this);
    if (!AskOptions(dialog, Multiplier))
        return;
    // The lambda fixes the kind of document. It must match the dialog above, because the state
    // codes passed in come from that dialog's boxes.
    RunDocumentStep(
        this, dialog,
        [](VatChangeDocuments& documents, int state, const VatChangeDocumentRule& rule, VatChangeProgress& progress,
           VatChangeDocumentsResult& result) { documents.ChangeSalesOrders(state, rule, progress, result); });
}

void TUIE3Alvkorotus::BtnOstoClick() {
    TUIP3AlvkorotusOsto dialog(this);
    if (!AskOptions(dialog, Multiplier))
        return;
    RunDocumentStep(
        this, dialog,
        [](VatChangeDocuments& documents, int state, const VatChangeDocumentRule& rule, VatChangeProgress& progress,
           VatChangeDocumentsResult& result) { documents.ChangePurchaseOrders(state, rule, progress, result); });
}

void TUIE3Alvkorotus::BtnTarjousClick() {
    TUIP3AlvkorotusTarjous dialog(this);
    if (!AskOptions(dialog, Multiplier))
        return;
    RunDocumentStep(this, dialog,
                    [](VatChangeDocuments& documents, int state, const VatChangeDocumentRule& rule,
                       VatChangeProgress& progress,
                       VatChangeDocumentsResult& result) { documents.ChangeOffers(state, rule, progress, result); });
}

bool TUIE3Alvkorotus::event(QEvent* event) {
    if (WindowMessageEvent* message = AsWindowMessage(event)) {
        if (message->message() == UM_CHILDCLOSED) {
            ChildClosed(message->wParam);
            // The message is used up here; other messages and ordinary events go on to QDialog.
            return true;
        }
    }
    return QDialog::event(event);
}

void TUIE3Alvkorotus::ChildClosed(int windowId) {
    // The null test makes a repeated closing message harmless.
    if (windowId == ListWindowId::TUIP3Hinnoit && pricing_ != nullptr) {
        // The child may still have code running from its own closing, so it is deleted only once
        // control returns to the event loop. The pointer is cleared at once, so a press in between
        // creates a new window instead of showing the dying one.
        pricing_->deleteLater();
        pricing_ = nullptr;
    } else if (windowId == ListWindowId::TUIP3Hintaset && valueSetting_ != nullptr) {
        valueSetting_->deleteLater();
        valueSetting_ = nullptr;
    }
}

void TUIE3Alvkorotus::closeEvent(QCloseEvent* event) {
    // The base class goes first because it may refuse the close; the parent is told only of a
    // close that was accepted.
    QDialog::closeEvent(event);
    if (event->isAccepted())
        FormClose();
}

void TUIE3Alvkorotus::FormClose() {
    if (parent() != nullptr)
        PostWindowMessage(parent(), UM_CHILDCLOSED, ListWindowId::TUIE3Alvkorotus);
}

} // namespace orvel
