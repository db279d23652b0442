#pragma once

#include "core/runs_at_start.h"
#include "shell/menus/main_menu_table.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace orvel {

class TVEK1Database;

// The windows that the main menu can open. A subsystem library registers each
// of its window classes once, from its init function, which the program calls
// before it creates the main window:
//
//     RegisterMenuWindow<TUIL4Maksehto>(ListWindowId::TUIL4Maksehto);
//     RegisterMenuDialog<TUIA4Yritys>("TUIA4Yritys");
//
// A menu command whose window is not registered is shown disabled. The menu
// constructs the class with the arguments its command gives (owner, the
// older-store module, a flag, a caption...) and runs its steps by the names
// the windows carry (OpenSorted, OpenTableWithIndex, UpdateTotal...); a class
// that lacks a constructor or step that one of its commands needs is refused
// at registration with a logged error, and its commands stay disabled.

// The arguments of one construction, as the command's row gives them.
struct WindowOrder {
    const MenuRow& row;
    QWidget* owner;
    TVEK1Database* database1 = nullptr; // for Construction::OwnerDb1
    QString text;                       // the caption or the file mask
};

// A registered non-modal window class. create returns a new window (never
// null; throws on failure); run carries out the named creation or after-show
// step (one MenuStep bit) on a window that create made.
struct MenuWindowClass {
    unsigned constructions = 0; // bit per Construction value that create supports
    unsigned steps = 0;         // the MenuStep bits that run supports
    std::function<QWidget*(const WindowOrder& order)> create;
    std::function<void(QWidget* window, unsigned step, const MenuRow& row)> run;
};

// A registered modal dialog class. afterOk runs when the dialog was accepted
// (the e-invoice dialog's OpenInvoice); may be empty.
struct MenuDialogClass {
    unsigned constructions = 0;
    std::function<std::unique_ptr<QDialog>(const WindowOrder& order)> create;
    std::function<void(QDialog* dialog)> afterOk;
};

// Registers the class that the menu opens in the slot of the window id. false,
// with a logged error, when a command of that id needs a construction or step
// the class lacks; the slot's commands then stay disabled. A second
// registration of an id replaces the first.
bool RegisterMenuWindowClass(int windowId, MenuWindowClass windowClass);
void UnregisterMenuWindow(int windowId);
const MenuWindowClass* FindMenuWindowClass(int windowId);

// Registers a modal dialog under the class name that the menu's row names
// ("TUIA4Yritys"). false, with a logged error, for a name no command opens or
// a missing constructor.
bool RegisterMenuDialogClass(const QString& className, MenuDialogClass dialogClass);
void UnregisterMenuDialog(const QString& className);
const MenuDialogClass* FindMenuDialogClass(const QString& className);

// Every registration of both kinds, for the process-state snapshot: replaces
// them all and returns those it replaced.
struct MenuRegistrations {
    std::map<int, MenuWindowClass> windows;
    std::map<QString, MenuDialogClass> dialogs;
};
MenuRegistrations SetMenuRegistrations(MenuRegistrations registrations);

// Thrown by create or run for a construction or step the class does not offer;
// registration refuses such classes, so it means a fault of the program.
class MissingWindowStep : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {

constexpr unsigned ConstructionBit(Construction c) {
    return 1u << static_cast<unsigned>(c);
}

template <class W> QWidget* Construct(const WindowOrder& order) {
    switch (order.row.construction) {
    case Construction::Owner:
        if constexpr (std::constructible_from<W, QWidget*>)
            return new W(order.owner);
        break;
    case Construction::OwnerDb1:
        if constexpr (std::constructible_from<W, QWidget*, TVEK1Database*>)
            return new W(order.owner, order.database1);
        break;
    case Construction::OwnerFlag:
        if constexpr (std::constructible_from<W, QWidget*, int>)
            return new W(order.owner, order.row.constructNumber);
        break;
    case Construction::OwnerCaption:
        if constexpr (std::constructible_from<W, QWidget*, QString, int>)
            return new W(order.owner, order.text, order.row.constructNumber);
        break;
    case Construction::OwnerOffer:
        if constexpr (std::constructible_from<W, QWidget*, QString, int, int, std::nullptr_t>)
            return new W(order.owner, order.text, 0, 0, nullptr);
        break;
    case Construction::OwnerFileMask:
        if constexpr (std::constructible_from<W, QWidget*, QString>)
            return new W(order.owner, order.text);
        break;
    }
    throw MissingWindowStep("no constructor for the command");
}

template <class W> constexpr unsigned Constructions() {
    unsigned bits = 0;
    if constexpr (std::constructible_from<W, QWidget*>)
        bits |= ConstructionBit(Construction::Owner);
    if constexpr (std::constructible_from<W, QWidget*, TVEK1Database*>)
        bits |= ConstructionBit(Construction::OwnerDb1);
    if constexpr (std::constructible_from<W, QWidget*, int>)
        bits |= ConstructionBit(Construction::OwnerFlag);
    if constexpr (std::constructible_from<W, QWidget*, QString, int>)
        bits |= ConstructionBit(Construction::OwnerCaption);
    if constexpr (std::constructible_from<W, QWidget*, QString, int, int, std::nullptr_t>)
        bits |= ConstructionBit(Construction::OwnerOffer);
    if constexpr (std::constructible_from<W, QWidget*, QString>)
        bits |= ConstructionBit(Construction::OwnerFileMask);
    return bits;
}

// The steps, by the names the window classes carry.
template <class W> constexpr unsigned Steps() {
    using namespace MenuStep;
    unsigned bits = 0;
    if constexpr (requires(W & w) { w.OpenSorted(); })
        bits |= OpenSorted;
    if constexpr (requires(W & w) { w.OpenTable(); })
        bits |= OpenTable | OpenStateTable;
    if constexpr (requires(W & w) { w.OpenTableWithIndex(QString()); })
        bits |= OpenWithIndex;
    if constexpr (requires(W & w) { w.ShowState(0); })
        bits |= ShowState;
    if constexpr (requires(W & w) { w.UpdateTotal(); })
        bits |= CreateTotal | FirstShowTotal;
    if constexpr (requires(W & w) { w.UpdateTotal(0); })
        bits |= EveryShowTotal;
    if constexpr (requires(W & w) { w.LoadList(); })
        bits |= LoadList;
    if constexpr (requires(W & w) { w.ViewMyynsaat->setValue(w.SumInvoices()); })
        bits |= ShowInvoiceSum;
    if constexpr (requires(W & w) {
                      { w.CalculateValues() } -> std::convertible_to<int>;
                  })
        bits |= CalculateValues;
    if constexpr (requires(W & w) {
                      w.OpenedFromMenu = true;
                      w.EditKasittelijaEnter(nullptr);
                  })
        bits |= SalesOrderMenu;
    if constexpr (requires(W & w) { w.OpenedFromMenu = true; })
        bits |= PurchaseMenu;
    return bits;
}

// Thrown when the stock-value calculation was cancelled: the command then
// destroys the window like any failure.
[[noreturn]] void ThrowCalculationCancelled();
bool AutoAskHandlerOn();

template <class W> void RunStep(QWidget* window, unsigned step, const MenuRow& row) {
    using namespace MenuStep;
    W& w = *static_cast<W*>(window);
    if constexpr (requires { w.OpenSorted(); })
        if (step == OpenSorted)
            return void(w.OpenSorted());
    if constexpr (requires { w.OpenTable(); })
        if (step == OpenTable || step == OpenStateTable)
            return void(w.OpenTable());
    if constexpr (requires { w.OpenTableWithIndex(QString()); })
        if (step == OpenWithIndex)
            return void(w.OpenTableWithIndex(QString::fromLatin1(row.indexName)));
    if constexpr (requires { w.ShowState(0); })
        if (step == ShowState)
            return void(w.ShowState(row.offerState));
    if constexpr (requires { w.UpdateTotal(); })
        if (step == CreateTotal || step == FirstShowTotal)
            return void(w.UpdateTotal());
    if constexpr (requires { w.UpdateTotal(0); })
        if (step == EveryShowTotal)
            return void(w.UpdateTotal(0));
    if constexpr (requires { w.LoadList(); })
        if (step == LoadList)
            return void(w.LoadList());
    if constexpr (requires { w.ViewMyynsaat->setValue(w.SumInvoices()); })
        if (step == ShowInvoiceSum)
            return void(w.ViewMyynsaat->setValue(w.SumInvoices()));
    if constexpr (requires { w.CalculateValues(); })
        if (step == CalculateValues) {
            if (w.CalculateValues() == 1)
                ThrowCalculationCancelled();
            return;
        }
    if constexpr (requires {
                      w.OpenedFromMenu = true;
                      w.EditKasittelijaEnter(nullptr);
                  })
        if (step == SalesOrderMenu) {
            w.OpenedFromMenu = true;
            if (AutoAskHandlerOn())
                w.EditKasittelijaEnter(nullptr);
            return;
        }
    if constexpr (requires { w.OpenedFromMenu = true; })
        if (step == PurchaseMenu)
            return void(w.OpenedFromMenu = true);
    throw MissingWindowStep("the window class has no such step");
}

template <class W> std::unique_ptr<QDialog> ConstructDialog(const WindowOrder& order) {
    return std::unique_ptr<QDialog>(static_cast<W*>(Construct<W>(order)));
}

} // namespace detail

template <class W>
requires std::derived_from<W, QWidget> ORVEL_RUNS_AT_START bool RegisterMenuWindow(int windowId) {
    MenuWindowClass windowClass;
    windowClass.constructions = detail::Constructions<W>();
    windowClass.steps = detail::Steps<W>();
    windowClass.create = &detail::Construct<W>;
    windowClass.run = &detail::RunStep<W>;
    return RegisterMenuWindowClass(windowId, std::move(windowClass));
}

template <class W>
requires std::derived_from<W, QDialog> ORVEL_RUNS_AT_START bool RegisterMenuDialog(const QString& className) {
    MenuDialogClass dialogClass;
    dialogClass.constructions = detail::Constructions<W>();
    dialogClass.create = &detail::ConstructDialog<W>;
    if constexpr (requires(W & w) { w.OpenInvoice(); })
        dialogClass.afterOk = [](QDialog* dialog) { static_cast<W*>(dialog)->OpenInvoice(); };
    return RegisterMenuDialogClass(className, std::move(dialogClass));
}

} // namespace orvel
