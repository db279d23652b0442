#pragma once

#include "finance/finvoice_writer.h"

#include <QString>

namespace orvel {

class BC1Myyntila;
class TUIX4Finvoice13;
class TUIX4Finvoice30;

// The e-invoice step of invoice printing: the order's sections in document
// order, from the seller to the trailer. The factoring flag comes from
// FactoringBankAccount and the invoicing customer; every row gets its order
// number first (SetRowOrderNumbers). reminderTextSet chooses the reminder
// texts of a reminder invoice (0 first, 1 second, other none).
void WriteFinvoiceSections(TUIX4Finvoice30& writer, BC1Myyntila& order, int reminderTextSet);
void WriteFinvoiceSections(TUIX4Finvoice13& writer, BC1Myyntila& order, int reminderTextSet);

// Writes the order as a Finvoice file in the version that FinvoiceVersion
// chooses (0 version 1.3, otherwise 3.0), named by Laskunumero in
// DocumentDirectory, and returns its path for the finishing step
// (FinishEInvoiceFiles). readVatCode replaces the VAT-code register when set.
// Throws XmlFileError when the file cannot be written.
QString WriteFinvoiceMessage(BC1Myyntila& order, int reminderTextSet, const FinvoiceVatCodeReader& readVatCode = {});

} // namespace orvel
