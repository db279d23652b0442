#pragma once

#include "sales_windows/order_window/order_page_widgets.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QMenu;
class QMenuBar;
class QVBoxLayout;

namespace orvel {

struct AddressBoxNaming;

// Builders of the pages that the order windows (sales orders, purchase
// orders, offers) lay out alike. What differs between the windows (names,
// captions, which fields a line holds) comes in as data; every widget keeps
// the name its window gives it, and the widgets are made in the order the
// window's tab order follows.

// The first page of the tab widget named and captioned as the window's
// header page; returns it.
QWidget* NameHeaderPage(QTabWidget* pages, QWidget* page, const QString& name, const QString& caption);
// A new last page named "TabTuote" with the caption "T&uotesivu", kept in
// fields as the product page beside headerPage.
void AddProductPage(QTabWidget* pages, OrderRowPageWidgets& fields, QWidget* headerPage);

// One line of a caption column: the caption (its name, text and the field it
// takes the focus to) beside its widgets, packed to the left unless pack is
// off (a lone field then fills its cell). Without a caption the one widget
// stands in the field column as it is; keep receives the caption where the
// window changes it later.
struct OrderFieldLine {
    const char* label;
    const char* caption;
    QWidget* buddy;
    std::vector<QWidget*> widgets;
    QLabel** keep = nullptr;
    bool pack = true;
};
// The lines under one another from the grid's first row; returns the row after them.
int AddOrderFieldLines(QGridLayout* grid, QWidget* page, const std::vector<OrderFieldLine>& lines);

// The handler's code field, its picker and the view of the handler's name.
void MakeHandlerFields(QWidget* page, OrderTermWidgets& fields);
// The date and term fields of an order header, made in this order: the
// order and delivery dates with the delivery week between them, the order
// mark (with markPicker after it when given) and the order number, the
// delivery terms, the delivery method and the payment terms with their
// pickers.
void MakeOrderTermFields(QWidget* page, OrderTermWidgets& fields, QToolButton** markPicker);
// The left column of a header page: the staff lines above the two address
// boxes (made first, with boxLines receiving each box's five lines and phone
// view, the upper box first, and pickers their pickers).
QVBoxLayout* MakePartyColumn(QWidget* page, const std::array<QLineEdit**, 12>& boxLines,
                             const std::array<QToolButton**, 2>& pickers, const AddressBoxNaming& naming,
                             const std::vector<OrderFieldLine>& staff);
// A header page in two columns: the left column, a gap, then the right
// column of dates and terms.
void LayOutHeaderPage(QWidget* page, QLayout* left, QLayout* right);

// The six currency codes beside the row page's amounts ("EditVal1" to "EditVal6").
void MakeCurrencyViews(QWidget* page, OrderRowPageWidgets& fields);

// The product line in a grid: the "Tuote" caption, the group, product
// number and name fields and the picker side by side, the comment field over
// the product fields (a comment row shows it in their place), and any
// headings on a row above the fields, one a field from the group on.
QGridLayout* MakeProductLine(const OrderRowPageWidgets& fields, QWidget* number, const std::vector<QLabel*>& headings);

// One amount of the row page: the field, its caption and, when given, a
// currency code or a picker beside it; keep receives the caption where the
// window changes it later. The caption is named labelName, or "Lbl" and the
// field's name after its "Num" or "Edit". An amount without a field leaves
// its place empty.
struct RowAmount {
    QWidget* field = nullptr;
    const char* caption = nullptr;
    QWidget* beside = nullptr;
    QLabel** keep = nullptr;
    const char* labelName = nullptr;
};
// Where the widget beside an amount stands: in a column of its own, or
// packed beside the field in the field's cell.
enum class BesideAmount { OwnColumn, SameCell };
// The amounts in a grid, one line of the grid for each line given, the
// amounts of a line side by side; the column after the widest line takes
// the spare width.
QGridLayout* MakeAmountGrid(QWidget* page, const std::vector<std::vector<RowAmount>>& lines, BesideAmount beside);

// The row table's line height, the width of its row numbers or marks and
// the narrowest width of its text column, in pixels.
inline constexpr int kRowTableLineHeight = 17;
inline constexpr int kRowTableLeadWidth = 20;
inline constexpr int kRowTableTextWidth = 645;

// The row table "TableRivit": one line per row in a fixed-pitch font,
// kRowTableLineHeight pixels a line, selected a whole line at a time, never
// edited in place, its heading fixed and not clickable.
QTableView* MakeRowTable(QWidget* page);
// The table wide enough for lead pixels (row numbers or marks), the text
// column and the scroll bar, and tall enough for its heading and lines rows.
void FitRowTable(QTableView* table, int lead, int textWidth, int lines);

// "Edellinen" ("BtnF4") and "Seuraava" ("BtnF3") at the right of a line;
// a click runs previous or next. Returns the line.
QHBoxLayout* MakeRowMoveButtons(QWidget* page, OrderRowPageWidgets& fields, const std::function<void()>& next,
                                const std::function<void()>& previous);
// The product page from the top: the product line, the amounts, the row
// table (taking the spare height) and the row moves.
void StackProductPage(QWidget* page, QLayout* product, QLayout* amounts, QTableView* table, QLayout* moves);

// "Tuotesivu" ("BtnF2M"), the header page's button ("BtnF2T", captioned
// headerCaption) and "Tulosta" ("BtnF8") first in the frame's button row
// (the panel's second item); the page buttons run switchPage.
void AddPageButtons(QWidget* panel, OrderRowPageWidgets& fields, const QString& headerCaption,
                    const std::function<void()>& switchPage);
// The page buttons as the page asks: the header page's button on the
// product page, "Tuotesivu" on the header page.
void ShowPageButtons(const OrderRowPageWidgets& fields, bool productPage);

// The row moves to the first row (Ctrl+PgUp), to a row by its number
// (Ctrl+G) and to the last row (Ctrl+PgDn), added to the menu in that order.
struct RowMoveItems {
    QAction* first;
    QAction* pick;
    QAction* last;
};
RowMoveItems AddRowMoveItems(QMenu* menu);

// "&Summatiedot...", "&Valuuttatiedot...", "&Lähete- ja laskutiedot...",
// "L&askulaji..." and "P&rojekti..." added to an order's further-information
// menu in that order, named names and kept in items.
void AddOrderInfoItems(QMenu* menu, const std::array<QAction**, 5>& items, const std::array<const char*, 5>& names);

} // namespace orvel
