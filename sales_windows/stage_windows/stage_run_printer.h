#pragma once

#include "sales_windows/stage_windows/stage_runs.h"

#include <memory>

class QWidget;

namespace orvel {

class TUIP3Rahtikirja;
struct WaybillData;

// The program's printing of the runs: the sales document print controller
// for kinds 1 to 5, the waybill and the parcel labels on their own printers
// (WaybillPrinter, ParcelLabelPrinter; the default printer when unset or not
// installed) after their dialogs.
std::unique_ptr<StageRunPrinter> MakeStageRunPrinter(QWidget* owner);

// A waybill that belongs to no order: the dialog in its blank mode, a new
// waybill number every time, nothing stored.
void PrintBlankWaybillFor(QWidget* owner);

// The waybill dialog's values for the report.
WaybillData WaybillDataOf(const TUIP3Rahtikirja& dialog);

} // namespace orvel
