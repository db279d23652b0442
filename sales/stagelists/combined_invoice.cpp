/*
 * Builds one invoice from several orders by emptying the first as a shell, appending each source's
 * rows and delivery costs, then clearing the identity that ties the result to stored data.
 */
#include "sales/stagelists/combined_invoice.h"

#include "sales/earlier_documents/earlier_document_operations.h"
#include "sales/model/sales_order.h"
#include "sales/model/sales_row.h"

namespace orvel {

void StartCombinedInvoice(BC1Myyntila& invoice) {
    // The first document can also be among the sources, so its own rows and costs go first: costs
    // of 10 and 15 then add up to 25, not 35.
    invoice.Rows.clear();
    CopyInvoicingToDelivery(invoice);
    invoice.Key.ToimasID = invoice.Key.LaskuasID;
    invoice.Toimkulut = 0;
}

void AddToCombinedInvoice(BC1Myyntila& invoice, const BC1Myyntila& source, int mode) {
    source.AppendRowsForCombining(invoice.Rows, mode);
    invoice.Toimkulut += source.Toimkulut;
}

void FinishCombinedInvoice(BC1Myyntila& invoice) {
    for (const std::unique_ptr<BC1Myynrivi>& row : invoice.Rows) {
        // Row 512 with no origin gets origin 512; a row already copied from 300 keeps 300.
        if (row->MyynriviIDOrg == 0)
            row->MyynriviIDOrg = row->MyynriviID;
        row->MyynriviID = 0;
        row->Lista = 0;
    }
    ForgetListNumber(invoice);
    invoice.Myyntilista = 0;
    invoice.OriginalKey = SalesKeyRecord{};
    invoice.LogRows = 0;
}

std::unique_ptr<BC1Myyntila> BuildCombinedInvoice(std::unique_ptr<BC1Myyntila> first,
                                                  const std::vector<std::unique_ptr<BC1Myyntila>>& sources, int mode) {
    StartCombinedInvoice(*first);
    for (const std::unique_ptr<BC1Myyntila>& source : sources)
        AddToCombinedInvoice(*first, *source, mode);
    FinishCombinedInvoice(*first);
    return first;
}

} // namespace orvel
