#pragma once

#include "finance/finvoice_writer.h"
#include "sales/model/sales_order.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace orvel::test {

// Invoices built in memory as the print controller holds them, and the
// settings and VAT codes they are written with.

// The company, its two complete bank accounts and a third without a BIC,
// the documents directory; Finvoice 3.0.
void SetFinvoiceCompany(const QString& documentDirectory);

// VAT codes 1 (24 %, "S"), 2 (14 %, "S"), 3 (0 %, "Z", "Veroton myynti") and
// 4 (0 %, no VATCODE); any other code is missing.
FinvoiceVatCodeReader FixtureVatCodes();

// A plain invoice 123 (list 501) to a customer with one delivery party and a
// salesperson: no rows yet.
std::unique_ptr<BC1Myyntila> FixtureInvoice();
// A product row; vatKey is the rate x 10 (240 = 24 %), prices exclude VAT.
BC1Myynrivi& AddProductRow(BC1Myyntila& order, const QString& code, const QString& name, double quantity, double price,
                           std::int16_t vatCode, std::int16_t vatKey);
void AddCommentRow(BC1Myyntila& order, const QString& text);
// Totals and VAT breakdown as saving the invoice leaves them.
void Calculate(BC1Myyntila& order);

// The file the writer chosen by FinvoiceVersion makes of the order.
QByteArray WriteInvoiceFile(BC1Myyntila& order, int reminderTextSet = 0);

} // namespace orvel::test
