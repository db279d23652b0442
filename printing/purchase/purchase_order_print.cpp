/*
 * Prints a purchase order by lending the caller's records to a form and running it as a print job,
 * whose printer, copies, file name and PDF title come from the settings and the order number.
 * InstallPurchaseOrderPrint registers this as the print of the purchase order controller, where a
 * PrintError becomes a message and the result 1.
 */
#include "printing/purchase/purchase_order_print.h"

#include "core/message_catalogue.h"
#include "core/runs_at_start.h"
#include "core/settings_values.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "list_print/print_factory.h"
#include "platform/print/outputs.h"
#include "printing/documentform/order_print_run.h"
#include "printing/documentform/print_output.h"
#include "printing/purchase/purchase_order_form.h"
#include "purchasing/model/purchase_order.h"
#include "purchasing/model/purchase_order_window.h"

namespace orvel {

namespace {

// The number the order's copy and title carry: its order number, else the
// purchase list number.
QString PurchaseOrderPrintNumber(const QString& orderNumber, std::int32_t list) {
    // Blanks do not count as a number: " 12 " gives "12", and blanks alone give the list number.
    const QString trimmed = orderNumber.trimmed();
    return trimmed.isEmpty() ? QString::number(list) : trimmed;
}

} // namespace

QString PurchaseOrderFileBaseName(const QString& orderNumber, std::int32_t list) {
    return SafeFileNamePart(QStringLiteral("Order_") + PurchaseOrderPrintNumber(orderNumber, list));
}

QString PrintPurchaseOrder(QWidget* owner, const COB1Ostokeyt& key, const COV1Ostotila& header,
                           const std::vector<std::unique_ptr<COB1Ostorivi>>& rows, int mode) {
    // The form holds pointers to the arguments, so it is kept local and ends with the call.
    TUIQ3Ostotulo form;
    form.SetKeyRecord(&key);
    form.SetHeader(&header);
    form.SetSupplier(header.SupplierParty.get());
    form.SetRecipient(header.DeliveryParty.get());
    form.OpenRows(&rows);
    const SettingsValues& s = Settings();
    // Preview and paper never use the RTF layout, whatever the electronic format is.
    form.RtfLayout = mode == 2 && s.ElectronicPrintFormat == 1;
    const QString number = PurchaseOrderPrintNumber(header.Tilausnumero, key.Lista);
    OrderPrintJob job;
    job.printer = s.PurchaseOrderPrinter;
    job.copies = s.PurchaseOrderLayout.Copies;
    job.fileBaseName = PurchaseOrderFileBaseName(header.Tilausnumero, key.Lista);
    job.pdfTitle = QStringLiteral("Order ") + number;
    const QString path = RunOrderPrint(owner, form, mode, job);
    LetPrintMessagesThrough();
    return path;
}

ORVEL_RUNS_AT_START void InstallPurchaseOrderPrint() {
    SetPurchaseOrderPrint([](CLK1Ostotilaus& order, int mode) {
        // Only a PrintError is turned into a result; other exceptions pass on to the caller.
        try {
            PrintPurchaseOrder(nullptr, order.KeyRow, order.Header, order.Rows, mode);
        } catch (const PrintError& error) {
            ShowErrorMessage(kTextOnly, error.text());
            return 1;
        }
        return 0;
    });
}

} // namespace orvel
