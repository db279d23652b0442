#pragma once

#include "printing/documentform/form_layout.h"

namespace orvel {

// DocumentPrintKind, what the sales document form lays out.
namespace DocumentPrintKind {
inline constexpr int DeliveryNote = 1;
inline constexpr int Invoice = 2; // also cash invoices and reminders
inline constexpr int OrderConfirmation = 3;
inline constexpr int WorkOrder = 4;
} // namespace DocumentPrintKind

// A sales document's layout is the layout of every printed document.
using SalesFormLayout = DocumentFormLayout;

// Every column hidden, then the columns of the kind (DocumentPrintKind).
void SetDefaultSalesColumns(SalesFormLayout& layout, int kind, bool workOrderDelivered);

} // namespace orvel
