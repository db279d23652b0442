#pragma once

#include <QString>

#include <span>

namespace orvel {

// The main window's menu bar and toolbar as data: every menu, submenu, item and
// separator in order, with what its command does. The main-form levels build
// their own rows from it, and every command runs through one dispatcher.

enum class MenuRowKind { Menu, Submenu, Item, Separator };

// What choosing an item does.
enum class CommandKind {
    Frame,    // a handler of the main-form class itself (quit, close windows, help, about)
    Window,   // a non-modal window in the slot of its window id
    Dialog,   // a modal settings dialog, shown and freed within the command
    EInvoice, // the dialog that opens a received e-invoice
    Login,    // the login again
    Nothing,  // an item whose handler does nothing
};

// How a command reports an exception from the opening of its window. A to E
// destroy the window in the command's slot afterwards; M catches nothing.
enum class FailureKind { None, A, B, C, D, E, M };

// The constructor arguments after the owner.
enum class Construction {
    Owner,         // (owner)
    OwnerDb1,      // (owner, the session's first older-store database module)
    OwnerFlag,     // (owner, number): picker flag 0 of the register lists, the full flag 1
    OwnerCaption,  // (owner, text, number): a new document with its caption and state 0
    OwnerOffer,    // (owner, "Tarjous", state 0, notify-owner flag 0, no business object)
    OwnerFileMask, // (owner, file mask)
};

// Steps of a command beyond the construction, as bits. The creation steps
// run once, right after the window is constructed, in the order listed here;
// the after-show steps run after the window has been shown.
namespace MenuStep {
inline constexpr unsigned Bank = 1u << 0;             // the bank-account precondition, before anything else
inline constexpr unsigned OpenSorted = 1u << 1;       // creation: OpenSorted()
inline constexpr unsigned OpenTable = 1u << 2;        // creation: OpenTable()
inline constexpr unsigned OpenWithIndex = 1u << 3;    // creation: OpenTableWithIndex(index)
inline constexpr unsigned ShowState = 1u << 4;        // creation: ShowState(state), after the index
inline constexpr unsigned OpenStateTable = 1u << 5;   // creation: OpenTable() of a purchase state list
inline constexpr unsigned CreateTotal = 1u << 6;      // creation: UpdateTotal()
inline constexpr unsigned LoadList = 1u << 7;         // creation: LoadList()
inline constexpr unsigned ShowInvoiceSum = 1u << 8;   // first show: ViewMyynsaat := SumInvoices()
inline constexpr unsigned FirstShowTotal = 1u << 9;   // first show: UpdateTotal()
inline constexpr unsigned EveryShowTotal = 1u << 10;  // every show: UpdateTotal(0)
inline constexpr unsigned CalculateValues = 1u << 11; // every show: CalculateValues(), 1 = cancelled
inline constexpr unsigned SalesOrderMenu = 1u << 12;  // first show: OpenedFromMenu, handler picker
inline constexpr unsigned PurchaseMenu = 1u << 13;    // every show: OpenedFromMenu := 1
inline constexpr unsigned LoginFollows = 1u << 14;    // after the dialog: "&Kirjaudu" follows UserRestrictionsOn

// The steps that a window class must offer; the bank check is the menu's own.
inline constexpr unsigned WindowSteps = ~Bank & ~LoginFollows;
} // namespace MenuStep

struct MenuRow {
    MenuRowKind kind;
    int formLevel; // the main-form level (1 to 5) that adds the row
    int depth;     // 0 a menu of the bar, 1 its items, 2 and 3 inside submenus
    const char* caption;
    const char* name;    // objectName of a menu or separator; items take it from the handler
    const char* handler; // the handler name; the item's name is this without "Click"
    CommandKind command = CommandKind::Frame;
    int requiredLevel = -1; // for the access check; -1 none
    const char* opens = nullptr;
    int windowId = 0;
    Construction construction = Construction::Owner;
    int constructNumber = 0;
    const char* constructText = nullptr;
    unsigned steps = 0;
    const char* indexName = nullptr;
    int offerState = 0;
    FailureKind failure = FailureKind::None;
    const char* failureTitle = nullptr;
    bool hidden = false;
    const char* shortcut = nullptr; // portable key text, "Alt+F4"
    int image = -1;                 // index into ImageListPaamenu
};

// Every row, menus left to right, each menu top to bottom.
std::span<const MenuRow> MainMenuRows();

// The row of an item by its handler name; null when there is none.
const MenuRow* FindMenuRow(const char* handler);

// The index of the row's parent menu or submenu; -1 for a menu of the bar.
int MenuRowParent(int index);

// The item's objectName: its handler without "Click"; a menu's or separator's
// own name otherwise (may be empty for a separator).
QString MenuRowObjectName(const MenuRow& row);

struct ToolbarButton {
    const char* name;
    const char* caption;
    const char* hint;
    int image;           // index into ImageListPaamenu
    const char* handler; // the menu item's handler; null for a button without one
    bool hidden = false;
};

// The buttons of the toolbar "TyokaluRivi", left to right; a null name is a
// separator.
std::span<const ToolbarButton> ToolbarButtons();

} // namespace orvel
