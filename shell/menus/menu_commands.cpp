/*
 * Carries out one menu row: RunMenuCommand picks the path by command kind, and the registries
 * supply the window class by id or the dialog class by name. A window stays in its slot of the
 * form and is shown again while the slot is filled; a dialog lives only for its command. A failure
 * while a window opens is reported here according to the row and empties the slot. Exceptions from
 * the checks before that, and from dialogs, pass on to the caller.
 */
#include "shell/menus/menu_commands.h"

#include "core/bank_accounts.h"
#include "core/helper_errors.h"
#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/frames/repeated_fault.h"
#include "data/registers/register_tables_base.h"
#include "data/session.h"
#include "platform/store/store_error.h"
#include "shell/menus/menu_access.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/startup/shell_logging.h"

#include <QAction>
#include <QPointer>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace orvel {
namespace {

// What the user reads of an exception: a store error in Finnish (its engine
// text goes to the log where it is caught), any other as its text.
QString Message(const std::exception& error) {
    if (const auto* storeError = dynamic_cast<const store::StoreError*>(&error))
        return storeError->Describe();
    return QString::fromUtf8(error.what());
}

// The steps of one command in the order they run.
constexpr unsigned kCreationSteps[] = {MenuStep::OpenSorted, MenuStep::OpenTable,      MenuStep::OpenWithIndex,
                                       MenuStep::ShowState,  MenuStep::OpenStateTable, MenuStep::CreateTotal,
                                       MenuStep::LoadList};
constexpr unsigned kFirstShowSteps[] = {MenuStep::SalesOrderMenu, MenuStep::ShowInvoiceSum, MenuStep::FirstShowTotal};
constexpr unsigned kEveryShowSteps[] = {MenuStep::PurchaseMenu, MenuStep::EveryShowTotal, MenuStep::CalculateValues};

// Runs the steps whose bits the row has, in array order and not in bit order: PurchaseMenu, bit
// 13, runs before EveryShowTotal, bit 10. A new window step has to be entered in one of the three
// arrays, or it never runs.
template <std::size_t N>
void RunSteps(const MenuWindowClass& windowClass, QWidget* window, const MenuRow& row, const unsigned (&steps)[N]) {
    for (unsigned step : steps)
        if (row.steps & step)
            windowClass.run(window, step, row);
}

void OpenWindow(TVEK3Asetmenu& form, const MenuRow& row) {
    const MenuWindowClass* windowClass = FindMenuWindowClass(row.windowId);
    if (windowClass == nullptr)
        return; // not built yet: its item is disabled
    if (!form.CheckMenuAccess(row.requiredLevel))
        return;
    // Thrown outside the try block below, so the row's failure kind does not apply and a window
    // already open in the slot survives.
    if ((row.steps & MenuStep::Bank) && !AnyBankAccountConfigured())
        throw HelperError(QString::fromUtf8(kBankAccountsMissing));

    try {
        bool created = false;
        // A filled slot skips construction and the creation steps; the existing window is only
        // shown and raised again.
        if (form.GetChildWindow(row.windowId) == nullptr) {
            WindowOrder order{row, &form, nullptr, {}};
            if (row.construction == Construction::OwnerDb1)
                order.database1 = GetSession()->GetParadoxDatabase1();
            if (row.constructText != nullptr)
                order.text = QString::fromUtf8(row.constructText);
            QWidget* window = windowClass->create(order);
            // Every window of a slot is a top-level window of its own.
            if (!window->isWindow())
                window->setWindowFlag(Qt::Window, true);
            // The slot is filled before the creation steps run, so that when one of them throws,
            // the handler below finds the window there and can delete it.
            form.SetChildWindow(row.windowId, window);
            created = true;
            RunSteps(*windowClass, window, row, kCreationSteps);
        }
        QWidget* window = form.GetChildWindow(row.windowId);
        window->show();
        window->raise();
        window->activateWindow();
        // These steps run after show() and only for a window made by this very command; choosing
        // the item again runs just the every-show steps.
        if (created)
            RunSteps(*windowClass, window, row, kFirstShowSteps);
        RunSteps(*windowClass, window, row, kEveryShowSteps);
    } catch (const std::exception& error) {
        qCWarning(lcShell) << row.handler << "failed:" << ExceptionClassName(error) << Message(error);
        ReportCommandFailure(row, error);
        // When create itself threw, the slot is still empty and deleting null does nothing. A
        // window left from an earlier command is destroyed too if showing it again fails.
        delete form.GetChildWindow(row.windowId);
        form.SetChildWindow(row.windowId, nullptr);
    }
}

void OpenDialog(TVEK3Asetmenu& form, const MenuRow& row) {
    const MenuDialogClass* dialogClass = FindMenuDialogClass(QString::fromLatin1(row.opens));
    if (dialogClass == nullptr)
        return;
    // Only Dialog rows are checked here; for an EInvoice row requiredLevel has no effect.
    if (row.command == CommandKind::Dialog && !form.CheckMenuAccess(row.requiredLevel))
        return;
    WindowOrder order{row, &form, nullptr, {}};
    if (row.construction == Construction::OwnerFileMask)
        order.text = Settings().FinvoiceDirectory + QStringLiteral("/*.xml");
    // The dialog is freed on every way out, also when an exception passes.
    std::unique_ptr<QDialog> dialog = dialogClass->create(order);
    const int result = dialog->exec();
    // The callback receives the dialog itself, so it has to run before the reset below.
    if (row.command == CommandKind::EInvoice && result == QDialog::Accepted && dialogClass->afterOk)
        dialogClass->afterOk(dialog.get());
    // Freed here and not at the end of the function, so that the dialog is gone before the form
    // refreshes itself.
    dialog.reset();
    // The result is not tested, so this runs after a cancelled dialog and after an e-invoice as
    // well.
    form.SettingsDialogClosed();
    // Read only now, because the dialog may just have changed the setting.
    if (row.steps & MenuStep::LoginFollows)
        form.MenuTLogin->setEnabled(Settings().UserRestrictionsOn);
}

} // namespace

// Uses the same registry lookups as OpenWindow and OpenDialog, so both sides agree on which rows
// have something to open.
bool MenuCommandAvailable(const MenuRow& row) {
    switch (row.command) {
    case CommandKind::Window:
        return FindMenuWindowClass(row.windowId) != nullptr;
    case CommandKind::Dialog:
    case CommandKind::EInvoice:
        return FindMenuDialogClass(QString::fromLatin1(row.opens)) != nullptr;
    case CommandKind::Frame:
    case CommandKind::Login:
    case CommandKind::Nothing:
        return true;
    }
    // Reached only by a value outside the enum; without a default label the compiler can warn when
    // a new kind is not handled.
    return false;
}

void RunMenuCommand(TVEK3Asetmenu& form, const MenuRow& row) {
    switch (row.command) {
    case CommandKind::Window:
        OpenWindow(form, row);
        return;
    case CommandKind::Dialog:
    case CommandKind::EInvoice:
        OpenDialog(form, row);
        return;
    case CommandKind::Login:
        form.MenuTLoginClick();
        return;
    case CommandKind::Frame:
    case CommandKind::Nothing:
        return;
    }
}

// typeid on the reference gives the type of the object actually thrown, not std::exception. The
// qualifier is then cut at the last "::": in "std::out_of_range" it is found at 3, and the text
// from 5 on is "out_of_range". If demangling fails, the raw name is used.
QString ExceptionClassName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? name.mid(colon + 2) : name;
}

// Store errors are settled in the first block and never reach the switch, so the class name is
// shown only for other exceptions.
void ReportCommandFailure(const MenuRow& row, const std::exception& error) {
    const QString message = Message(error);
    const QString title = QString::fromUtf8(row.failureTitle != nullptr ? row.failureTitle : "");
    const auto* databaseError = dynamic_cast<const store::StoreError*>(&error);
    if (databaseError != nullptr) {
        // The class name and the engine's English text say nothing to the
        // user; a fault of the disk or the network is told once.
        if (row.failure == FailureKind::E || row.failure == FailureKind::M || row.failure == FailureKind::None ||
            !ShowFaultBoxNow(databaseError->code()))
            return;
        // Kind C has a catalogue message of its own, with title and text as its detail; for the
        // others an empty title is left out so that the box does not begin with a blank line.
        if (row.failure == FailureKind::C)
            ShowErrorMessage(kErrorCannotOpenDatabase, title + QLatin1Char('\n') + message);
        else
            ShowErrorMessage(kTextOnly, title.isEmpty() ? message : title + QLatin1Char('\n') + message);
        return;
    }
    const QString classAndMessage = ExceptionClassName(error) + QLatin1Char(' ') + message;
    switch (row.failure) {
    // With an empty message kind A shows nothing, while B and C still show the class name.
    case FailureKind::A:
        if (!message.isEmpty())
            ShowPlainMessage(classAndMessage);
        return;
    case FailureKind::B:
        ShowPlainMessage(classAndMessage);
        return;
    case FailureKind::C:
        ShowPlainMessage(classAndMessage);
        return;
    case FailureKind::D:
        // Kind D shows the row's title in place of the class name.
        ShowPlainMessage(title + QLatin1Char('\n') + message);
        return;
    case FailureKind::E:
    case FailureKind::M:
    case FailureKind::None:
        return;
    }
}

// A store error is shown only when ShowFaultBoxNow allows its code; any other exception is shown
// unless its text is empty.
void ShowEscapedException(const std::exception& error) {
    if (const auto* databaseError = dynamic_cast<const store::StoreError*>(&error);
        databaseError != nullptr && !ShowFaultBoxNow(databaseError->code()))
        return;
    const QString message = Message(error);
    if (!message.isEmpty())
        ShowErrorMessage(kTextOnly, message);
}

} // namespace orvel
