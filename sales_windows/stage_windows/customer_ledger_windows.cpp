/*
 * Provides two list windows that show the sales documents of one customer: a statement of
 * receivables with its sum, and a list of open or paid invoices from which a new order can be
 * made. Both open with no rows and are filled by ShowCustomer, which may be called again for
 * another customer. The invoice list takes its sums and currencies from order headers that are
 * read page by page and kept in headerValues_. It also holds the one order window opened from it,
 * until that window closes or the list itself is destroyed.
 */
#include "sales_windows/stage_windows/customer_ledger_windows.h"

#include "core/message_catalogue.h"
#include "core/runs_at_start.h"
#include "data/frames/older_table_component.h"
#include "data/parties/party_objects.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/cursor_view.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "sales/model/sales_order.h"
#include "sales/receivables/customer_ledger_views.h"
#include "sales/sales_logging.h"
#include "sales/store/sales_document_store.h"
#include "sales_windows/order_window/order_earlier_documents.h"
#include "sales_windows/order_window/sales_order_window_la.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvel {

namespace {

const Qt::Alignment kTitleRight = Qt::AlignRight;

// A read-only name field wide enough for its characters.
QLineEdit* NameView(QWidget* parent, int characters) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("ViewAsiakas"));
    field->setReadOnly(true);
    // Counts half the width of a capital X for each character. If X is 8 pixels wide, 61
    // characters give 8 * 61 / 2 + 12 = 256 pixels.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('X')) * characters / 2 + 12);
    return field;
}

// The window's grid between a top row and an optional bottom row.
QVBoxLayout* WrapCentral(QMainWindow* window, QWidget** central) {
    // The split has to be taken out before the new central widget is set, or Qt would delete it as
    // the old one. The caller gets the layout with the grid as its only item: index 0 places a row
    // above it, and adding at the end places one below.
    QWidget* split = window->takeCentralWidget();
    *central = new QWidget(window);
    (*central)->setObjectName(QStringLiteral("PanelAsiakas"));
    auto* layout = new QVBoxLayout(*central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split, 1);
    window->setCentralWidget(*central);
    return layout;
}

// The row has no parent yet; the caller must put it into a layout, which then owns it.
QHBoxLayout* LabelledRow(QWidget* parent, const char* labelName, const QString& caption, QWidget* field) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 4, 8, 4);
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setBuddy(field);
    row->addWidget(label);
    row->addWidget(field);
    return row;
}

} // namespace

TLPxAstiliot::TLPxAstiliot(QWidget* owner, TVEK1Database* database)
    : TLPxMyynkeytG(owner, CustomerLedgerWindowId::kStatement, database, QStringLiteral("MYYNSAAT"),
                    SalesState::kReceivables) {
    setWindowTitle(QStringLiteral("Tiliote"));
    QWidget* central = nullptr;
    QVBoxLayout* layout = WrapCentral(this, &central);
    ViewAsiakas = NameView(central, 61);
    QHBoxLayout* top = LabelledRow(central, "LblAsiakas", QStringLiteral("Asiakas"), ViewAsiakas);
    top->addStretch(1);
    layout->insertLayout(0, top);
    ViewMyynsaat = new DecimalSpinBox(central);
    ViewMyynsaat->setObjectName(QStringLiteral("ViewMyynsaat"));
    ViewMyynsaat->setReadOnly(true);
    ViewMyynsaat->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ViewMyynsaat->setDecimals(2);
    ViewMyynsaat->setRange(-9999999999.99, 9999999999.99);
    ViewMyynsaat->setAlignment(Qt::AlignRight);
    QHBoxLayout* bottom = LabelledRow(central, "LblMyynsaat", QStringLiteral("Myyntisaatavat yhteensä"), ViewMyynsaat);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    // Hae offers the invoice number alone; no selection, no print choice.
    for (QAction* item : {MenuHLista, MenuHLahete, MenuHToimasno, MenuHLaskasno, MenuHToimnimi, MenuHLasknimi})
        item->setVisible(false);
    // The invoice search is the only one left visible here, so it gets the usual find shortcut.
    MenuHLasku->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    MenuTEsikatselu->setText(QStringLiteral("Esikatselu"));
    MenuTEsikatselu->setVisible(true);
    MenuTTulosta->setText(QStringLiteral("Tulosta"));
    // Hiding the menu's action takes the whole menu off the menu bar; hiding the QMenu itself
    // would only close its popup.
    MenuNayta->menuAction()->setVisible(false);

    GridColumn sum = KeyColumn("Laskusumma", QStringLiteral("Laskusumma"), 90, kTitleRight);
    sum.format = ColumnFormat::Fixed(2);
    GridColumn days = DaysColumn();
    days.caption = QStringLiteral("+/-");
    SetKeyColumns({
        KeyColumn("Lasku", QStringLiteral("Lasku"), 50, kTitleRight),
        KeyColumn("Laskupaiva", QStringLiteral("Laskupäivä"), 84),
        KeyColumn("Tilapaiva", QStringLiteral("Eräpäivä"), 84),
        KeyColumn("Laskuasnum", QStringLiteral("Asiakasno"), 60, kTitleRight),
        KeyColumn("Laskunimi", QStringLiteral("Laskunimi"), 217),
        sum,
        days,
    });
    OpenTableForm();
    // No rows until a customer is shown.
    ShowStatementRows(*TableForm, 0);
    ReloadRows();
}

// A null customer leaves the window showing what it did before. The rows are limited to the
// customer and reloaded before the sum is taken, so that the total never belongs to the previous
// customer.
void TLPxAstiliot::ShowCustomer(DO3Asiakas* customer) {
    if (customer == nullptr)
        return;
    const CustomerLedgerView view = StatementView(*customer);
    setWindowTitle(view.caption);
    Subtitle = view.subtitle;
    ViewAsiakas->setText(view.name);
    ShowStatementRows(*TableForm, customer->RecordId);
    ReloadRows();
    ViewMyynsaat->setValue(SumInvoices());
    UpdateMenuState();
}

// One class serves both lists: windowId picks the table, the sales state and the title. Any id
// other than kOpenInvoices gets the title for paid invoices.
TLPxAsvalask::TLPxAsvalask(QWidget* owner, TVEK1Database* database, int windowId)
    : TLPxMyynkeytS(owner, windowId, database, CustomerInvoicesTable(windowId), CustomerInvoicesState(windowId)) {
    setWindowTitle(windowId == CustomerLedgerWindowId::kOpenInvoices ? QStringLiteral("Avoimet myyntilaskut : ")
                                                                     : QStringLiteral("Maksetut myyntilaskut : "));
    QWidget* central = nullptr;
    QVBoxLayout* layout = WrapCentral(this, &central);
    ViewAsiakas = NameView(central, 61);
    QHBoxLayout* top = LabelledRow(central, "LblAsiakas", QStringLiteral("Asiakas"), ViewAsiakas);
    top->addStretch(1);
    layout->insertLayout(0, top);

    MenuTUusitil = new QAction(QStringLiteral("Taltioi &uutena myyntitilauksena"), this);
    MenuTUusitil->setObjectName(QStringLiteral("MenuTUusitil"));
    // Both inserts go before MenuTEsikat, so the separator ends up between the new item and the
    // preview.
    MenuTiedosto->insertAction(MenuTEsikat, MenuTUusitil);
    MenuTiedosto->insertSeparator(MenuTEsikat);
    connect(MenuTUusitil, &QAction::triggered, this, [this] { MenuTUusitilClick(); });
    SetSelectionSwitch(false);
    MenuTTulosta->setVisible(false);
    MenuTTulosta->setShortcut({});
    MenuTN1->setVisible(false);
    TBTulosta->setVisible(false);
    MenuHLasku->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    MenuHMyyntila->setVisible(true);
    MenuNayta->menuAction()->setVisible(false);

    // The invoiced sum and currency are the order header's.
    GridColumn invoiced = KeyColumn("Laskutettu", QStringLiteral("Laskusumma"), 80, kTitleRight);
    invoiced.format = ColumnFormat::Fixed(2);
    // Looks the sum up by the row's list number. A header that has not been read gives an empty
    // value, which keeps it apart from a true sum of zero. The column names Lista in reads because
    // compute needs that field and not its own.
    invoiced.compute = [this](const GridRowValues& row) {
        const auto found = headerValues_.find(row.Field(QStringLiteral("Lista")).ToInt());
        return found == headerValues_.end() ? store::Value() : store::Value(found->second.first);
    };
    invoiced.reads = QStringList{QStringLiteral("Lista")};
    GridColumn currency = KeyColumn("Valuutta", QStringLiteral("Val."), 30);
    currency.compute = [this](const GridRowValues& row) {
        const auto found = headerValues_.find(row.Field(QStringLiteral("Lista")).ToInt());
        return found == headerValues_.end() ? store::Value(QString()) : store::Value(found->second.second);
    };
    currency.reads = QStringList{QStringLiteral("Lista")};
    GridColumn note = KeyColumn("Lahete", QStringLiteral("Lähete"), 55, kTitleRight);
    note.format = ColumnFormat::ZeroBlank(0);
    SetKeyColumns({
        KeyColumn("Lasku", QStringLiteral("Lasku"), 55, kTitleRight),
        KeyColumn("Laskupaiva", QStringLiteral("Laskupäivä"), 84),
        KeyColumn("Toimasnum", QStringLiteral("Toim.asno"), 55, kTitleRight),
        KeyColumn("Toimnimi", QStringLiteral("Toimitusnimi"), 217),
        invoiced,
        currency,
        note,
        KeyColumn("Lista", QStringLiteral("Lista"), 55, kTitleRight),
    });
    // The first function tells whether a list number is already known, the second stores what was
    // read. The pair holds the order total first and the currency second, which is the order the
    // two computed columns above rely on. Both functions use this window's map, so they must not
    // be called after it is gone.
    ReadHeadersOfEachPage([this](std::int32_t list) { return headerValues_.count(list) != 0; },
                          [this](std::int32_t list, const COB1Myyntila& header) {
                              headerValues_[list] = {header.Tilausyht, header.Valuutta};
                          });
    OpenTableForm();
    // Customer id 0 keeps the list empty until ShowCustomer chooses the rows.
    TableForm->SetFilter(store::FilterExpr::Where(QStringLiteral("LaskuasID"), store::CompareOp::Equal, 0));
    TableForm->SetFiltered(true);
    ReloadRows();
}

// The order window is deleted here explicitly, while this list and its members are still whole,
// and not left to the base class's destructor. Deleting a null pointer does nothing, so a window
// already closed needs no test.
TLPxAsvalask::~TLPxAsvalask() {
    delete orderWindow_.data();
}

QWidget* TLPxAsvalask::OrderWindow() const {
    return orderWindow_.data();
}

void TLPxAsvalask::ShowCustomer(DO3Asiakas* customer) {
    if (customer == nullptr)
        return;
    const CustomerLedgerView view = CustomerInvoicesView(WindowId, *customer);
    setWindowTitle(view.caption);
    ViewAsiakas->setText(view.name);
    // Emptied before the reload, so that the headers of the new rows are read again and the map
    // does not grow from customer to customer.
    headerValues_.clear();
    ShowCustomerInvoiceRows(*TableForm, *customer);
    ReloadRows();
    UpdateMenuState();
}

// deleteLater waits for the event loop, so the order window can finish its own closing first. The
// pointer is cleared at once, which lets MenuTUusitilClick open another order right away. Other
// children go to the base class.
void TLPxAsvalask::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TEPxMyyntilaLA && orderWindow_ != nullptr) {
        orderWindow_->deleteLater();
        orderWindow_ = nullptr;
        return;
    }
    TLPxMyynkeytS::ChildClosed(windowId);
}

// Makes a new order from the current invoice, after a question, and shows it in its own window.
// Without a readable row it does nothing. Only one such order may be open at a time.
void TLPxAsvalask::MenuTUusitilClick() {
    SalesKeyRecord key;
    const bool read = !IsEmpty() && ReadKeyRecordOfTable(TableForm.get(), &key) == 0;
    if (!read)
        return;
    {
        // The scope covers just the question and the error message, and ends before the order
        // window is created.
        OwnWindowScope scope(this);
        const QString question = QStringLiteral("Muodostetaan uusi tilaus laskusta ") + QString::number(key.Lasku) +
                                 QLatin1Char('\n') + KeyToimnimi(key);
        if (AskQuestion(kTextOnly, question) != kResultYes)
            return;
        // An order that is still open is brought to the front and not replaced, so that work in it
        // is not lost.
        if (orderWindow_ != nullptr) {
            ShowErrorMessage(kErrorCloseOrderFirst);
            orderWindow_->show();
            orderWindow_->raise();
            orderWindow_->activateWindow();
            return;
        }
    }
    // Held by a unique_ptr until the document has loaded, so that each early return frees the
    // window even though this list is already its owner.
    auto window = std::make_unique<TEPxMyyntilaLA>(this, QStringLiteral("Myyntitilaus"), ListState());
    window->setWindowFlag(Qt::Window, true);
    // A window whose document could not be loaded is freed at once.
    if (window->LoadOrder(key) != 0)
        return;
    // The part may be absent, and then both steps are skipped. They come before the totals, so
    // that the sums are counted from the order as it stands after them.
    if (auto* earlier = window->findChild<OrderEarlierDocuments*>()) {
        earlier->ForgetListNumber();
        earlier->PrepareCopyAsNewOrder();
    }
    // The totals are counted before ShowHeader, which would otherwise put the old sums on screen.
    window->Order().CalcTotals(0, 0);
    window->ShowHeader();
    window->FromInvoiceList[0] = 1;
    // From here orderWindow_ keeps track of the window; ChildClosed or the destructor frees it.
    orderWindow_ = window.release();
    orderWindow_->show();
    orderWindow_->raise();
    orderWindow_->activateWindow();
}

// The session's database is fetched each time a window is made and not at registration, which runs
// at program start. The window belongs to owner, and any id other than kStatement gives an invoice
// list.
ORVEL_RUNS_AT_START void RegisterCustomerLedgerWindowMaker() {
    RegisterCustomerLedgerWindows([](QWidget* owner, int windowId) -> QWidget* {
        TVEK1Database* database = GetSession()->GetParadoxDatabase3();
        if (windowId == CustomerLedgerWindowId::kStatement)
            return new TLPxAstiliot(owner, database);
        return new TLPxAsvalask(owner, database, windowId);
    });
}

} // namespace orvel
