#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace orvel {

class CBS1Tilirivi;
class CVEK3Oblist;
class DO3Raportti;
class LedgerViewWindow;
class TUIL1Tilirivi;
class TVEK1Database;
class TVEK3Rapoform;
struct InvoiceListMenus;

// Which invoices an invoice list posts: sales invoices into MYLATILI with the
// posting list 234, purchase invoices into OSLATILI with the posting list 236.
enum class InvoicePostingSide { Sales, Purchases };

// The "&Kirjanpito" commands of an invoice list over the invoices it shows
// (its view and group filters in force), each only once the list is built:
// the VAT breakdown view (sales), the posting list of the current invoice,
// which follows the list's current row while open, and the journal, the
// general ledger and the summary voucher of the shown invoices' vouchers. A
// voucher that cannot stand stops those three with its message (the view is
// not shown), and the posting list opens on the list's first invoice.
class InvoiceListBookkeeping : public QObject {
    Q_OBJECT
public:
    // The commands of menus connected and enabled; older null: the session's.
    // periodText gives the list's period text for the views' titles.
    InvoiceListBookkeeping(TVEK3Rapoform& window, const InvoiceListMenus& menus, InvoicePostingSide side,
                           TVEK1Database* older, std::function<QString()> periodText);
    ~InvoiceListBookkeeping() override;

    void ShowVatBreakdown();
    void ShowPostings();
    void ShowJournal();
    void ShowLedger();
    void ShowSummaryVoucher();
    // The list's current row changed: the open posting list shows its voucher.
    void RowChanged();
    // The window with the id closed: true when it was the posting list, which
    // is then forgotten and deleted once its closing is through.
    bool ChildClosed(int windowId);

    // The open posting list; null when none.
    TUIL1Tilirivi* PostingList() const;

    // How a filled view is shown: modally, until it is closed. Tests look
    // at the view instead.
    std::function<void(LedgerViewWindow&)> ShowView;

private:
    // The shown rows of the work table, the table back at its first row; null
    // when the list is not built or a row could not be read.
    std::unique_ptr<CVEK3Oblist> ShownInvoices();
    std::unique_ptr<DO3Raportti> CurrentInvoice();
    std::unique_ptr<CBS1Tilirivi> MakeRules();
    // The posting loop into view by fill; a refusal shows its message and
    // opens the posting list instead of the view.
    void RunPostingView(LedgerViewWindow& view, const QString& title,
                        const std::function<QString(CBS1Tilirivi&, const CVEK3Oblist&)>& fill);
    QString Caption() const;

    TVEK3Rapoform& window_;
    InvoicePostingSide side_;
    TVEK1Database* older_;
    std::function<QString()> periodText_;
    QPointer<TUIL1Tilirivi> postingList_;
};

// A ledger view shown modally: the call returns when it is closed.
void ShowLedgerViewModally(LedgerViewWindow& view);

} // namespace orvel
