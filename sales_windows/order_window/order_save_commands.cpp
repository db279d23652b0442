/*
 * Connects the order window's save, print, cancel and close actions to an OrderSaveProcedure. A
 * command gathers the user's choice, checks and stores the fields where needed, and runs the
 * procedure through RunWithWindowState, which copies the window's choices in and the results back
 * out. FollowUp then clears, closes or redraws the window as the procedure asked. The choices live
 * in the window between commands, so a value set only in the procedure is overwritten by the next
 * run.
 */
#include "sales_windows/order_window/order_save_commands.h"

#include "core/message_catalogue.h"
#include "core/settings_print_layouts.h"
#include "data/sales/sales_key_record.h"
#include "platform/ui/form_building.h"
#include "printing/salesdocs/sales_print_controller.h"
#include "products/product_row_lookup.h"
#include "sales/model/sales_order.h"
#include "sales/model/sales_row.h"
#include "sales_windows/order_window/order_entry_editor.h"
#include "sales_windows/order_window/order_save_dialogs.h"
#include "sales_windows/order_window/sales_order_window.h"
#include "shell/dialogs/field_checks.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace orvel {

namespace {

// A cancelled dialog is reported as target 0, which SaveToCommand takes as no choice.
int ExecSaveTo(QWidget* owner) {
    TUIP3TalvalMyyn dialog(owner);
    return dialog.exec() == kModalResultOk ? dialog.Target() : 0;
}

// A cancelled dialog gives kind 0, and PrintCommand stops on that.
std::pair<int, int> ExecPrintChoice(QWidget* owner, bool electronic) {
    TUIP3TulvalTi dialog(owner);
    if (electronic)
        dialog.SetElectronic();
    if (dialog.exec() != kModalResultOk)
        return {0, 0};
    return {dialog.Kind(), dialog.Destination()};
}

// The saved document goes to the sales document print controller, made for
// this one run; electronic copies are RTF when the settings say so.
class ControllerPrintHandOff final : public OrderPrintHandOff {
public:
    explicit ControllerPrintHandOff(QWidget* owner) : owner_(owner) {}
    void Print(BC1Myyntila& order, int kind, int destination) override {
        // RTF needs both the setting and destination 2; any other destination ignores the setting.
        const bool rtf = PrintLayoutGroup().ElectronicPrintFormat == 1 && destination == 2;
        CUIQ2Myyntulo controller(owner_, rtf, &order);
        controller.Print(kind, destination, 0);
        if (const QString notice = controller.ExportNotice(); !notice.isEmpty())
            ShowNotice(kTextOnly, notice);
    }

private:
    QWidget* owner_;
};

// A loaded document passes without a look at its rows. Otherwise one row that is not a comment and
// has a product number other than blanks is enough.
bool HasProductData(const TEPxMyyntila& window) {
    if (window.DocumentLoaded != 0)
        return true;
    for (const std::unique_ptr<BC1Myynrivi>& row : window.Order().Rows)
        if (row->IsComment == 0 && !row->Tuotenumero.trimmed().isEmpty())
            return true;
    return false;
}

} // namespace

OrderSaveCommands::OrderSaveCommands(TEPxMyyntila& window)
    : QObject(&window), ChooseSaveTarget(ExecSaveTo), ChoosePrintKind(ExecPrintChoice), window_(window) {
    setObjectName(QStringLiteral("OrderSaveCommands"));
    // The procedure gets a bare pointer to the hand-off, so the hand-off is created first and
    // stays owned here.
    controllerPrint_ = std::make_unique<ControllerPrintHandOff>(&window);
    procedure_ = std::make_unique<OrderSaveProcedure>(*window.Source(), services_, controllerPrint_.get());

    // The frame's OK button and "&Taltioi" (F9) only close; here they save.
    for (QObject* sender : {static_cast<QObject*>(window.BtnOK), static_cast<QObject*>(window.MenuTaltioi)})
        QObject::disconnect(sender, nullptr, &window, nullptr);
    // The receiver is this object, so the disconnecting above, which is limited to the window as
    // receiver, does not concern these connections.
    connect(window.BtnOK, &QPushButton::clicked, this, [this] { SaveCommand(); });
    connect(window.MenuTaltioi, &QAction::triggered, this, [this] { SaveCommand(); });

    QMenu* menu = window.MenuToiminnot;
    MenuTalvalinta = AddMenuItem(menu, QStringLiteral("MenuTalvalinta"), QStringLiteral("T&altiointi valinta..."));
    MenuTulosta =
        AddMenuItem(menu, QStringLiteral("MenuTulosta"), QStringLiteral("T&ulosta"), QKeySequence(Qt::Key_F8));
    MenuTSahkoinen = AddMenuItem(menu, QStringLiteral("MenuTSahkoinen"), QStringLiteral("Tulosta sä&hköinen"));
    MenuPertilaus = AddMenuItem(menu, QStringLiteral("MenuPertilaus"), QStringLiteral("&Peruuta tilaus"));
    // Cancelling is for a document opened from a list.
    MenuPertilaus->setEnabled(window.CallerState() != 0);
    connect(MenuTalvalinta, &QAction::triggered, this, [this] { SaveToCommand(); });
    connect(MenuTulosta, &QAction::triggered, this, [this] { PrintCommand(false); });
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { PrintCommand(true); });
    connect(MenuPertilaus, &QAction::triggered, this, [this] { CancelCommand(); });
    window.BtnF8->setEnabled(true);
    connect(window.BtnF8, &QPushButton::clicked, this, [this] { PrintCommand(false); });
    // Periodic invoicing saves only into its own stage.
    if (window.CallerState() == SalesState::kPeriodic)
        for (QObject* item : {static_cast<QObject*>(MenuTalvalinta), static_cast<QObject*>(MenuTulosta),
                              static_cast<QObject*>(MenuTSahkoinen), static_cast<QObject*>(window.BtnF8)})
            item->setProperty("enabled", false);
}

OrderSaveCommands::~OrderSaveCommands() = default;

// This replaces the whole procedure, so anything the old one held, such as a pending After, is
// lost. Call it between commands. The hand-off stays the caller's and has to outlive its use here.
void OrderSaveCommands::SetPrintHandOff(OrderPrintHandOff* print) {
    procedure_ = std::make_unique<OrderSaveProcedure>(*window_.Source(), services_, print);
}

// Returns 0 when the save may go on and 1 when it may not. The current row and the fields are
// stored in the order only after all three checks have passed.
int OrderSaveCommands::CheckBeforeSave() {
    if (!CheckDateFields(&window_))
        return 1;
    if (window_.CheckMandatoryFields() != 1)
        return 1;
    if (!HasProductData(window_)) {
        ShowNotice(kNoticeNoProducts);
        return 1;
    }
    window_.StoreCurrentRow();
    window_.FieldsToOrder();
    return 0;
}

// Runs a save or cancel with the window's state lent to the procedure. If run throws, the lookup
// and Busy are restored and the exception passes on, but nothing is copied back, so the window
// keeps its earlier choices.
int OrderSaveCommands::RunWithWindowState(const std::function<int()>& run) {
    OrderSaveProcedure& save = *procedure_;
    BC1Myyntila& order = window_.Order();
    // The window keeps the choices and the return-to-stock question; its
    // ClearOrder forgets them.
    save.ChosenTarget = window_.TargetState;
    save.PrintKind = window_.PrintKind;
    save.ReturnToStockAsked = window_.ReturnToStockAsked != 0;
    save.ClearAfterSave = window_.CallerState() == 0;
    save.InterestInvoiceWindow = window_.CloseAfterSave != 0 && order.InterestInvoice != 0;
    save.InterestInvoiceSaved = false;
    // The row count and list number are noted beforehand because run may change the order in
    // place, and the comparison afterwards needs the old values.
    const std::size_t rowsBefore = order.Rows.size();
    const std::int32_t listBefore = order.Myyntilista;
    window_.Busy = 1;
    // The rows the save may replace (the back-ordered rest) are shown with
    // the product lookup off, so showing them looks nothing up.
    CUIP2Tuotehaku& lookup = window_.EntryEditor()->Lookup();
    // The previous setting is remembered, not assumed to be on, so a lookup that was already off
    // stays off afterwards.
    const std::uint8_t lookupWas = lookup.Active;
    lookup.Active = 0;
    int result = 1;
    try {
        result = run();
    } catch (...) {
        lookup.Active = lookupWas;
        window_.Busy = 0;
        throw;
    }
    // A changed row count or a list number that went from set to 0 counts as replaced rows; the
    // second catches a new set with as many rows as before.
    const bool replaced = order.Rows.size() != rowsBefore || (order.Myyntilista == 0 && listBefore != 0);
    // The current row is checked as well: with index 4 and 3 rows left, the window would point
    // past the end, so it starts again from the first row.
    if (replaced || window_.CurrentRow() >= static_cast<int>(order.Rows.size()))
        window_.ShowOrderFromFirstRow();
    // The lookup comes back on only after the rows have been shown, or showing them would trigger
    // it.
    lookup.Active = lookupWas;
    window_.Busy = 0;
    window_.TargetState = save.ChosenTarget;
    window_.PrintKind = save.PrintKind;
    window_.ReturnToStockAsked = save.ReturnToStockAsked ? 1 : 0;
    // The flag is raised here but not lowered, so a later run that saves no interest invoice does
    // not undo it.
    if (save.InterestInvoiceSaved)
        window_.InterestInvoiceSaved = 1;
    if (!save.InterestInvoiceWindow)
        window_.CloseAfterSave = 0;
    return result;
}

int OrderSaveCommands::SaveCommand() {
    OrderSaveProcedure& save = *procedure_;
    // An interest invoice skips the checks, and with them the storing of the fields, unless the
    // print kind is 2.
    if (window_.Order().InterestInvoice == 0 || window_.PrintKind == 2) {
        if (CheckBeforeSave() != 0)
            return 1;
    }
    const int result = RunWithWindowState([&] { return save.SaveCommand(window_.Order(), window_.CallerState()); });
    // The follow-up comes after the state has been copied back. ClearOrder forgets the choices,
    // and the copying would otherwise bring them back.
    FollowUp(result);
    return result;
}

// Clearing and redrawing need a successful result, while closing is done whatever the result was.
void OrderSaveCommands::FollowUp(int result) {
    OrderSaveProcedure& save = *procedure_;
    switch (save.After) {
    case AfterSave::Clear:
        if (result == 0)
            window_.ClearOrder(true);
        break;
    case AfterSave::Close:
        window_.Modified = 0;
        window_.close();
        break;
    case AfterSave::StayOpen:
        if (result == 0)
            window_.RedrawRows();
        break;
    }
    // The request is used up here, so a later command does not act on it again.
    save.After = AfterSave::StayOpen;
}

bool OrderSaveCommands::WindowModified() const {
    if (window_.Modified != 0)
        return true;
    // Fields hold typed text that may not have reached the order yet, so the editable ones are
    // searched for edits too, at any depth in the window.
    for (const QLineEdit* field : window_.findChildren<QLineEdit*>())
        if (!field->isReadOnly() && field->isModified())
            return true;
    return false;
}

// Returns true when the window may close. No closes without saving, Yes saves first, and any other
// answer keeps the window open, as does a failed check or a failed save.
bool OrderSaveCommands::CloseQuery() {
    OrderSaveProcedure& save = *procedure_;
    if (!save.AskOnClose || readOnly_ || !WindowModified())
        return true;
    switch (AskWarningCancel(kWarningCancelUnsavedChanges)) {
    case kResultNo:
        return true;
    case kResultYes:
        break;
    default:
        return false;
    }
    if (CheckBeforeSave() != 0)
        return false;
    BC1Myyntila& order = window_.Order();
    const int caller = window_.CallerState();
    // Closing saves to the caller's default target and does not go through SaveCommand, so
    // FollowUp is not run.
    const int result =
        RunWithWindowState([&] { return save.SaveWithBackOrders(order, caller, save.DefaultTarget(caller)); });
    // The window closes now whatever the save asked for.
    save.After = AfterSave::StayOpen;
    return result == 0;
}

void OrderSaveCommands::SetReadOnly() {
    readOnly_ = true;
    // Buttons and menu actions share no base class with setEnabled, so they are switched off
    // through the property they both have.
    for (QObject* item : {static_cast<QObject*>(window_.BtnOK), static_cast<QObject*>(window_.MenuTaltioi),
                          static_cast<QObject*>(MenuTalvalinta), static_cast<QObject*>(MenuTulosta),
                          static_cast<QObject*>(MenuTSahkoinen), static_cast<QObject*>(MenuPertilaus),
                          static_cast<QObject*>(window_.BtnF8)})
        item->setProperty("enabled", false);
}

// Any earlier target is dropped before the dialog opens, so cancelling it leaves no target chosen.
void OrderSaveCommands::SaveToCommand() {
    window_.TargetState = 0;
    const int target = ChooseSaveTarget(&window_);
    procedure_->ChosenTarget = 0;
    if (target == 0)
        return;
    if (procedure_->ChooseSaveTo(window_.Order(), target)) {
        // The target has to be put in the window first, because RunWithWindowState loads the
        // procedure from there.
        window_.TargetState = procedure_->ChosenTarget;
        SaveCommand();
    } else {
        window_.TargetState = 0;
    }
}

void OrderSaveCommands::PrintCommand(bool electronic) {
    window_.PrintKind = 0;
    const auto [kind, destination] = ChoosePrintKind(&window_, electronic);
    if (kind == 0)
        return;
    const bool save = procedure_->ChoosePrint(window_.Order(), kind, destination);
    // The choices are copied to the window even when ChoosePrint asks for no save, so they are
    // still there for a later save.
    window_.PrintKind = procedure_->PrintKind;
    window_.TargetState = procedure_->ChosenTarget;
    if (save)
        SaveCommand();
}

// Cancelling needs a document opened from a list and returns 1 without one. The current row is
// stored first, but the checks made before a save are not run.
int OrderSaveCommands::CancelCommand() {
    if (window_.CallerState() == 0)
        return 1;
    window_.StoreCurrentRow();
    const int result = RunWithWindowState([&] { return procedure_->Cancel(window_.Order(), window_.CallerState()); });
    FollowUp(result);
    return result;
}

} // namespace orvel
