/*
 * Drives a Finvoice writer through a whole invoice, from the seller's details to the trailer.
 * WriteFinvoiceMessage picks the writer class from the settings, has the sections written, saves
 * the file and returns its path. The WriteFinvoiceSections overloads run the same sections on a
 * writer the caller owns and do not save. The sequence of calls fixes the element order of the
 * message, so a new section must go in at its place.
 */
#include "finance/finvoice_output.h"

#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_objects_staff.h"
#include "finance/finvoice13_writer.h"
#include "finance/finvoice30_writer.h"
#include "finance/finvoice_values.h"
#include "sales/model/sales_order.h"

#include <type_traits>

namespace orvel {

namespace {

// As a template it calls each method on the concrete writer type, so the sections a writer class
// declares itself are the ones that run. The order needs its invoicing customer, delivery customer
// and salesperson set, since all three are dereferenced without a test.
template <typename Writer> void WriteSections(Writer& writer, BC1Myyntila& order, int reminderTextSet) {
    const DO3Asiakas& invoicing = *order.InvoicingCustomer;
    const DO3Asiakas& delivery = *order.DeliveryCustomer;
    const bool factoring = IsFactoringInvoice(invoicing.Flags.FactoringCustomer);
    writer.WriteSellerPartyDetails();
    writer.WriteSellerOrganisationUnitNumber();
    writer.WriteSellerContactPersonName(*order.Salesperson);
    writer.WriteSellerCommunicationDetails(*order.Salesperson);
    writer.WriteSellerInformationDetails(factoring);
    writer.WriteSellerExtension1();
    writer.WriteSellerExtension2();
    writer.WriteSellerExtension3();
    writer.WriteSellerExtension4();
    writer.WriteBuyerPartyDetails(order);
    writer.WriteBuyerOrganisationUnitNumber(invoicing);
    writer.WriteBuyerContactPersonName(invoicing, delivery);
    writer.WriteBuyerExtension();
    writer.WriteDeliveryPartyDetails(order, delivery);
    writer.WriteDeliveryOrganisationUnitNumber(delivery);
    writer.WriteDeliveryExtension1();
    writer.WriteDeliveryExtension2();
    writer.WriteDeliveryDetails(order);
    writer.WriteInvoiceDetails(order, factoring, reminderTextSet);
    writer.WritePaymentStatusDetails(order);
    writer.WritePaymentExtension();
    writer.WriteVirtualBankBarcode(order, factoring);
    // Must come before the loop, because WriteInvoiceRow relies on the row's order number. This is
    // why the order is not const.
    SetRowOrderNumbers(order);
    for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows)
        writer.WriteInvoiceRow(*row, order, invoicing);
    // The branch not chosen is never compiled for that writer, so neither class needs the other's
    // method.
    if constexpr (std::is_same_v<Writer, TUIX4Finvoice13>)
        writer.WriteSpecificationDetails(order, invoicing);
    else
        writer.WriteRowsExtension();
    writer.WriteEpiDetails(order, factoring);
    writer.WriteTrailerExtension1();
    writer.WriteTrailerExtension2();
}

template <typename Writer>
QString WriteMessage(BC1Myyntila& order, int reminderTextSet, const FinvoiceVatCodeReader& readVatCode) {
    Writer writer;
    // An empty reader leaves the writer's own ReadVatCode in place.
    if (readVatCode)
        writer.ReadVatCode = readVatCode;
    WriteSections(writer, order, reminderTextSet);
    writer.SaveToFile(order.Laskunumero);
    return writer.OutputPath;
}

} // namespace

void WriteFinvoiceSections(TUIX4Finvoice30& writer, BC1Myyntila& order, int reminderTextSet) {
    WriteSections(writer, order, reminderTextSet);
}

void WriteFinvoiceSections(TUIX4Finvoice13& writer, BC1Myyntila& order, int reminderTextSet) {
    WriteSections(writer, order, reminderTextSet);
}

QString WriteFinvoiceMessage(BC1Myyntila& order, int reminderTextSet, const FinvoiceVatCodeReader& readVatCode) {
    // Only 0 selects the 1.3 writer; any other value of the setting gives 3.0.
    if (Settings().FinvoiceVersion == 0)
        return WriteMessage<TUIX4Finvoice13>(order, reminderTextSet, readVatCode);
    return WriteMessage<TUIX4Finvoice30>(order, reminderTextSet, readVatCode);
}

} // namespace orvel
