/*
 * Turns the invoices an invoice list shows into bookkeeping views and a posting list. For the
 * journal, the ledger and the summary, the work table is read into an object list, posting rules
 * chosen by side turn it into rows of a view, and the view gets its titles and goes to ShowView.
 * The posting list is instead one lasting window that follows the current row until ChildClosed
 * drops it. A refused voucher leads from those views to the posting list, which counts on
 * ShownInvoices having put the table back at its first row.
 */
#include "reports/ledger/invoice_list_bookkeeping.h"

#include "core/message_catalogue.h"
#include "core/wait_cursor.h"
#include "data/frames/cursor_scan.h"
#include "data/frames/database.h"
#include "data/frames/object_list.h"
#include "data/frames/older_table.h"
#include "data/reports/report_row.h"
#include "data/reports/report_work_table.h"
#include "finance/ledger_posting_loop.h"
#include "finance/posting_rules.h"
#include "platform/store/store_error.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/invoice_list_menus.h"
#include "reports/framework/report_window.h"
#include "reports/ledger/ledger_view_windows.h"
#include "reports/ledger/posting_list_window.h"
#include "shell/lists/grid_frames.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QEventLoop>

namespace orvel {

namespace {

// The hourglass for the life of the scope, taken away also when the work throws.
class BookkeepingWaitCursor {
public:
    BookkeepingWaitCursor() { ShowWaitCursor(true); }
    ~BookkeepingWaitCursor() { ShowWaitCursor(false); }
    // A copy would take the hourglass away a second time when it was destroyed.
    BookkeepingWaitCursor(const BookkeepingWaitCursor&) = delete;
    BookkeepingWaitCursor& operator=(const BookkeepingWaitCursor&) = delete;
};

} // namespace

void ShowLedgerViewModally(LedgerViewWindow& view) {
    view.setWindowModality(Qt::ApplicationModal);
    view.show();
    QEventLoop loop;
    // The nested loop returns once the view is hidden, so a view that is a local of the caller
    // stays alive while it is on screen. WaitForMoreEvents sleeps between events instead of
    // spinning.
    while (view.isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

InvoiceListBookkeeping::InvoiceListBookkeeping(TVEK3Rapoform& window, const InvoiceListMenus& menus,
                                               InvoicePostingSide side, TVEK1Database* older,
                                               std::function<QString()> periodText)
    : QObject(&window), ShowView(ShowLedgerViewModally), window_(window), side_(side), older_(older),
      periodText_(std::move(periodText)) {
    const std::pair<QAction*, void (InvoiceListBookkeeping::*)()> commands[] = {
        {menus.MenuKAlv, &InvoiceListBookkeeping::ShowVatBreakdown},
        {menus.MenuKTiliointi, &InvoiceListBookkeeping::ShowPostings},
        {menus.MenuKPaivakirja, &InvoiceListBookkeeping::ShowJournal},
        {menus.MenuKPaakirja, &InvoiceListBookkeeping::ShowLedger},
        {menus.MenuKTosite, &InvoiceListBookkeeping::ShowSummaryVoucher}};
    for (const auto& [action, handler] : commands) {
        // A menu set may leave a command null; enabling it would dereference the null pointer.
        if (action == nullptr)
            continue;
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    }
    // The posting list follows the list's current row while it is open.
    connect(window_.GridForm->source(), &GridModel::currentRowChanged, this, [this] {
        if (postingList_)
            RowChanged();
    });
}

InvoiceListBookkeeping::~InvoiceListBookkeeping() = default;

QString InvoiceListBookkeeping::Caption() const {
    return window_.windowTitle();
}

// Out of line: the posting list's class is complete only here.
TUIL1Tilirivi* InvoiceListBookkeeping::PostingList() const {
    return postingList_;
}

std::unique_ptr<CVEK3Oblist> InvoiceListBookkeeping::ShownInvoices() {
    TDR3Raportti* table = window_.WorkTable();
    if (table == nullptr || !table->Ready)
        return nullptr;
    std::unique_ptr<CVEK3Oblist> rows;
    {
        CursorScan scan(table->VEKTable, table);
        rows = table->ReadAllObjects();
        scan.Release();
    }
    // The first row becomes current whether or not the reading succeeded. After a refusal
    // ShowPostings takes its invoice from the current row, so without this step it would open on
    // wherever the scan had stopped.
    table->VEKTable.First();
    window_.GridForm->FollowCursor();
    return rows;
}

// Null stands for a list not built, an empty list and a row that could not be read alike, so
// callers need a single test.
std::unique_ptr<DO3Raportti> InvoiceListBookkeeping::CurrentInvoice() {
    TDR3Raportti* table = window_.WorkTable();
    if (table == nullptr || !table->Ready || window_.IsEmpty())
        return nullptr;
    auto row = std::make_unique<DO3Raportti>();
    if (table->ReadInto(row.get()) != 0)
        return nullptr;
    return row;
}

// A fresh set of rules for one run, owned by RunPostingView. The posting list does not use it:
// that window makes its own rules over its own accumulator.
std::unique_ptr<CBS1Tilirivi> InvoiceListBookkeeping::MakeRules() {
    if (side_ == InvoicePostingSide::Sales)
        return std::make_unique<CBS1Mylatiliointi>(older_);
    return std::make_unique<CBS1Oslatiliointi>(older_);
}

void InvoiceListBookkeeping::ShowVatBreakdown() {
    if (side_ != InvoicePostingSide::Sales)
        return;
    std::unique_ptr<CVEK3Oblist> invoices = ShownInvoices();
    if (!invoices)
        return;
    TUIR3Alverit view(&window_);
    {
        // The inner scope takes the hourglass away before ShowView, which by default does not
        // return until the user closes the window.
        BookkeepingWaitCursor busy;
        view.SetTitles(Caption(), periodText_());
        view.AddInvoices(*invoices, older_);
        view.ShowRows();
    }
    ShowView(view);
}

// The window is built on the first call; later calls bring the same one to the front without
// loading a voucher, since RowChanged keeps it up to date.
void InvoiceListBookkeeping::ShowPostings() {
    if (!postingList_) {
        const std::unique_ptr<DO3Raportti> invoice = CurrentInvoice();
        if (!invoice)
            return;
        QPointer<TUIL1Tilirivi> list;
        try {
            if (side_ == InvoicePostingSide::Sales)
                list = new TUIL1Mylatili(&window_, older_);
            else
                list = new TUIL1Oslatili(&window_, older_);
            list->OpenTable();
        } catch (const SilentAbort&) {
            // If the constructor threw, list is still null and the delete does nothing; if
            // OpenTable threw, the half-opened window goes here.
            delete list.data();
            return;
        }
        // Stored only after the table is open, so RowChanged cannot reach a list whose opening
        // failed.
        postingList_ = list;
        postingList_->ShowVoucher(*invoice);
    }
    postingList_->show();
    postingList_->raise();
    postingList_->activateWindow();
}

void InvoiceListBookkeeping::RowChanged() {
    if (!postingList_)
        return;
    // With no readable current invoice the list keeps the voucher it had.
    if (const std::unique_ptr<DO3Raportti> invoice = CurrentInvoice())
        postingList_->ShowVoucher(*invoice);
}

bool InvoiceListBookkeeping::ChildClosed(int windowId) {
    // The id must be the one the posting list's constructor puts in PostingWindowId for the same
    // side.
    const int postingId =
        side_ == InvoicePostingSide::Sales ? ListWindowId::TUIL1Mylatili : ListWindowId::TUIL1Oslatili;
    if (windowId != postingId || !postingList_)
        return false;
    // The closing window may still be running its own code, so its deletion waits for the event
    // loop. The pointer is cleared at once, and a ShowPostings in between builds a new window.
    postingList_->deleteLater();
    postingList_ = nullptr;
    return true;
}

// An empty string from fill means that all vouchers were accepted; other text is the message of
// the refusal. On a refusal or an error the view is dropped unshown, with whatever rows it had
// received.
void InvoiceListBookkeeping::RunPostingView(LedgerViewWindow& view, const QString& title,
                                            const std::function<QString(CBS1Tilirivi&, const CVEK3Oblist&)>& fill) {
    std::unique_ptr<CVEK3Oblist> invoices = ShownInvoices();
    if (!invoices)
        return;
    QString refusal;
    try {
        // The hourglass and the rules end with the try block, so neither is left when a handler,
        // the refusal message or the modal view runs.
        BookkeepingWaitCursor busy;
        std::unique_ptr<CBS1Tilirivi> rules = MakeRules();
        refusal = fill(*rules, *invoices);
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return;
    } catch (const SilentAbort&) {
        return;
    }
    if (!refusal.isEmpty()) {
        ShowErrorMessage(kTextOnly, refusal);
        ShowPostings();
        return;
    }
    // The title passed in ends with a space: a list captioned "Laskut" gives "Päiväkirja Laskut".
    view.SetTitles(title + Caption(), periodText_());
    view.ShowRows();
    ShowView(view);
}

// The view lives in this stack frame and the lambda refers to it. Both stay valid because fill is
// called inside RunPostingView and the default ShowView waits for the closing.
void InvoiceListBookkeeping::ShowJournal() {
    TUIR3Paivakirja view(&window_);
    RunPostingView(view, QStringLiteral("Päiväkirja "), [&view](CBS1Tilirivi& rules, const CVEK3Oblist& invoices) {
        return FillJournal(rules, invoices, view.Rows);
    });
}

void InvoiceListBookkeeping::ShowLedger() {
    TUIR3Paakirja view(&window_);
    RunPostingView(view, QStringLiteral("Pääkirja "), [&view](CBS1Tilirivi& rules, const CVEK3Oblist& invoices) {
        return FillGeneralLedger(rules, invoices, view.Rows);
    });
}

void InvoiceListBookkeeping::ShowSummaryVoucher() {
    TUIR3Kptosite view(&window_);
    RunPostingView(view, QStringLiteral("Yhteenveto tosite "),
                   [&view](CBS1Tilirivi& rules, const CVEK3Oblist& invoices) {
                       return FillSummaryVoucher(rules, invoices, view.Rows);
                   });
}

} // namespace orvel
