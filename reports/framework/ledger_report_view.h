#pragma once

#include <QStringList>

class QStandardItemModel;

namespace orvel {

class LedgerView;
class TVEK3ReportView;

// The model of a ledger view: the column captions, a group row per heading
// with the heading in the first column, and under it the group's rows with
// the first column empty; columns marked so align to the right.
void FillLedgerModel(QStandardItemModel& model, const LedgerView& view);

// The print header lines of a ledger view: the company name, the title and
// the period text.
QStringList LedgerHeaderLines(const LedgerView& view);

// Puts a ledger view into a tree report window: its caption, column widths,
// rows and header lines, every group expanded.
void ShowLedgerInReportView(TVEK3ReportView& window, const LedgerView& view);

} // namespace orvel
