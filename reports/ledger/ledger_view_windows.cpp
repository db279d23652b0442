/*
 * Gives the four bookkeeping views their windows. Each window owns its rows and hands their ledger
 * out through Ledger(), so titling and showing are written once in the base class; rows and titles
 * are to be in place before ShowRows passes the ledger on.
 */
#include "reports/ledger/ledger_view_windows.h"

#include "reports/framework/ledger_report_view.h"

namespace orvel {

namespace {

constexpr int kLedgerViewWidth = 760;  // pixels
constexpr int kLedgerViewHeight = 480; // pixels

} // namespace

LedgerViewWindow::LedgerViewWindow(QWidget* owner) : TVEK3ReportView(owner) {
    resize(kLedgerViewWidth, kLedgerViewHeight);
}

void LedgerViewWindow::SetTitles(const QString& title, const QString& period) {
    Ledger().SetTitles(title, period);
}

void LedgerViewWindow::ShowRows() {
    ShowLedgerInReportView(*this, Ledger());
}

// The title is set here and not in the base constructor, because Rows does not exist until the
// base part is built.
TUIR3Paivakirja::TUIR3Paivakirja(QWidget* owner) : LedgerViewWindow(owner) {
    setObjectName(QStringLiteral("TUIR3Paivakirja"));
    setWindowTitle(Rows.View().Caption());
}

TUIR3Paakirja::TUIR3Paakirja(QWidget* owner) : LedgerViewWindow(owner) {
    setObjectName(QStringLiteral("TUIR3Paakirja"));
    setWindowTitle(Rows.View().Caption());
}

TUIR3Kptosite::TUIR3Kptosite(QWidget* owner) : LedgerViewWindow(owner) {
    setObjectName(QStringLiteral("TUIR3Kptosite"));
    setWindowTitle(Rows.View().Caption());
}

TUIR3Alverit::TUIR3Alverit(QWidget* owner) : LedgerViewWindow(owner) {
    setObjectName(QStringLiteral("TUIR3Alverit"));
    setWindowTitle(Rows.View().Caption());
}

} // namespace orvel
