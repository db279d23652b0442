/*
 * Prints what the stage runs ask for: sales documents through the print controller, waybills and
 * parcel labels after a dialog each. For a waybill the report is filled from the order first, the
 * dialog then lets the user change the values, and WaybillDataOf carries them back into the report
 * before the number is assigned and the pages are built. A cancelled dialog ends the call with
 * false before anything is numbered or printed. A waybill without an order takes the same path
 * from empty objects and handles its own print errors, while those of an order's waybill go up to
 * the caller.
 */
#include "sales_windows/stage_windows/stage_run_printer.h"

#include "core/message_catalogue.h"
#include "core/settings_print_layouts.h"
#include "core/settings_workstation.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_minor_objects.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_lookups.h"
#include "platform/print/outputs.h"
#include "printing/salesdocs/sales_print_controller.h"
#include "printing/waybills/parcel_label_form.h"
#include "printing/waybills/waybill_form.h"
#include "sales/model/sales_order.h"
#include "sales_windows/stage_windows/stage_windows_logging.h"
#include "sales_windows/stagelists/waybill_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <stdexcept>

namespace orvel {

namespace {

// The form kind under which a customer's own parcel label layout is looked up.
constexpr std::int16_t kParcelLabelForm = 7;

// A field the dialog does not have reads as empty text, so a missing name gives a blank on the
// report rather than a crash.
QString Text(const TUIP3Rahtikirja& dialog, const QString& name) {
    const QLineEdit* field = dialog.Field(name);
    return field != nullptr ? field->text() : QString();
}

// Accepts a decimal comma: "12,5" becomes "12.5" and reads as 12.5. Empty text, or text that is no
// number after the replacement, such as "1,234,5", gives 0.
double Number(const TUIP3Rahtikirja& dialog, const QString& name) {
    return Text(dialog, name).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Empty when there is no customer or the customer has no delivery address; callers may therefore
// pass a null pointer.
QString DeliveryCountry(DO3Asiakas* customer) {
    if (customer == nullptr)
        return {};
    const DO3Sidososoite* address = customer->GetDeliveryAddress();
    return address != nullptr ? address->MAA : QString();
}

// A number of the parcel-label form of the customer: 900 chooses the
// terminal-delivery layout.
int ParcelLabelFormOf(std::int32_t customerId) {
    if (customerId == 0)
        return 0;
    // Two steps: the customer's link gives the id of a layout, and the layout gives its number. 0
    // is returned wherever the chain breaks.
    std::unique_ptr<DO3Sidoslomake> form = CDAO3Sidoslomake::FindForParty(customerId, kParcelLabelForm);
    if (!form || form->LOMAKEID == 0)
        return 0;
    std::unique_ptr<DO3Lomake> layout = ReadLomakeById(form->LOMAKEID, 1);
    return layout ? layout->LOMAKENO : 0;
}

// A setting of 3 sends three jobs of one copy; 0 or a negative setting still prints one.
void PrintCopies(const PreparedDocument& document, const QString& printer, int copies) {
    // Each copy of a waybill is a print job of its own.
    for (int i = 0; i < std::max(1, copies); ++i)
        PrintDocument(document, printer, 1);
}

// Keeps only the owner pointer, as parent of the dialogs, so the widget has to outlive the
// printer.
class ProgramStagePrinter final : public StageRunPrinter {
public:
    explicit ProgramStagePrinter(QWidget* owner) : owner_(owner) {}

    void PrintDocument(BC1Myyntila& order, int kind, int mode) override {
        // RTF is chosen only when both hold: mode 2 and the electronic format setting 1. The
        // controller needs to know this when it is made, before Print.
        const bool rtf = mode == 2 && PrintLayoutGroup().ElectronicPrintFormat == 1;
        CUIQ2Myyntulo controller(owner_, rtf, &order);
        controller.Print(kind, mode, 0);
        if (const QString notice = controller.ExportNotice(); !notice.isEmpty())
            ShowNotice(kTextOnly, notice);
    }

    bool PrintWaybill(BC1Myyntila& order, bool cashOnDelivery) override {
        TUIQ3Rahtikirja report;
        report.SetSenderCountryAndReference(order.Key, cashOnDelivery);
        if (order.DeliveryCustomer)
            report.SetReceiver(*order.DeliveryCustomer, DeliveryCountry(order.DeliveryCustomer.get()));
        report.SetOrder(order);
        TUIP3Rahtikirja dialog(owner_);
        dialog.SetOrder(order);
        if (order.DeliveryCustomer) {
            if (QLineEdit* phone = dialog.Field(QStringLiteral("EditVastotpuh")))
                phone->setText(order.DeliveryCustomer->PUHELIN);
            // The station field is preset with the delivery country only for customers whose
            // MYYNTYYPPI is not 0; for others the dialog keeps what SetOrder gave it.
            if (order.DeliveryCustomer->MYYNTYYPPI != 0)
                if (QLineEdit* station = dialog.Field(QStringLiteral("EditMaaraasema2")))
                    station->setText(DeliveryCountry(order.DeliveryCustomer.get()));
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The dialog's values come after SetOrder so that the user's changes reach the paper. The
        // number is assigned after acceptance, so cancelling asks for none.
        report.SetFromDialog(WaybillDataOf(dialog));
        if (report.AssignWaybillNumber(order.Myyntilista) != 0)
            return false;
        PrintCopies(report.BuildLayout(), WorkstationGroup().WaybillPrinter, PrintLayoutGroup().WaybillLayout.Copies);
        return true;
    }

    bool PrintParcelLabels(BC1Myyntila& order) override {
        std::unique_ptr<TUIQ3Kollitarr> labels;
        // The report's constructor can refuse with invalid_argument. Its text is shown here and
        // the call ends with false, so the caller gets no exception for this case.
        try {
            labels = std::make_unique<TUIQ3Kollitarr>();
        } catch (const std::invalid_argument& refused) {
            ShowErrorMessage(kTextOnly, QString::fromUtf8(refused.what()));
            return false;
        }
        labels->SelectLayout(ParcelLabelFormOf(order.Key.ToimasID));
        labels->SetSenderCountry(order.Key);
        labels->SetReceiverCountry(DeliveryCountry(order.DeliveryCustomer.get()));
        labels->SetOrder(order);
        TUIP3Kollitarra dialog(owner_);
        dialog.LblNimi->setText(order.Toimnimi);
        dialog.LblOsasto->setText(order.Toimosasto);
        // Zero parcels or zero labels counts as cancelling, even when the dialog was accepted.
        if (dialog.exec() != QDialog::Accepted || dialog.NumKolleja->value() == 0 || dialog.NumTarroja->value() == 0)
            return false;
        labels->PrepareLabels(dialog.NumEnsitarra->value(), dialog.NumKolleja->value(), order.Myyntilista,
                              dialog.NumTarroja->value());
        const PreparedDocument document = labels->Build();
        PrintDocument(document, WorkstationGroup().ParcelLabelPrinter, labels->Copies());
        return true;
    }

private:
    // Inside the class the name PrintDocument finds the members and hides the namespace function.
    // This overload passes the call on; without it the call in PrintParcelLabels would not
    // compile.
    static void PrintDocument(const PreparedDocument& document, const QString& printer, int copies) {
        orvel::PrintDocument(document, printer, copies);
    }

    QWidget* owner_;
};

} // namespace

WaybillData WaybillDataOf(const TUIP3Rahtikirja& d) {
    WaybillData data;
    const auto t = [&d](const char* name) { return Text(d, QString::fromLatin1(name)); };
    data.senderCustomerNo = t("EditLahasnro");
    data.senderContractNo = t("EditLahsopnro");
    data.senderReference = t("EditLahettajaviite");
    data.receiverCustomerNo = t("EditVastasnro");
    data.receiverContractNo = t("EditVastsopnro");
    data.receiverReference = {t("EditVastotviite1"), t("EditVastotviite2")};
    data.carrier = {t("EditRahkulj1"), t("EditRahkulj2"), t("EditRahkulj3"), t("EditRahkulj4")};
    data.departure = {t("EditLahtoasema1"), t("EditLahtoasema2")};
    data.destination = {t("EditMaaraasema1"), t("EditMaaraasema2")};
    data.payer = {t("EditRahdmaks1"), t("EditRahdmaks2")};
    data.deliveryClause = {t("EditToimlause1"), t("EditToimlause2")};
    data.payerCustomerNo = t("EditRahdmaksasnro");
    data.payerContractNo = t("EditRahdmakssopnro");
    data.transportInstructions = {t("EditKuljohj1"), t("EditKuljohj2"), t("EditKuljohj3"), t("EditKuljohj4"),
                                  t("EditKuljohj5")};
    data.otherInformation = {t("EditMuuttiedot1"), t("EditMuuttiedot2"), t("EditMuuttiedot3")};
    data.reservations = {t("EditVaraumat1"), t("EditVaraumat2"), t("EditVaraumat3"), t("EditVaraumat4")};
    data.date = t("EditTilauspv");
    // Dialog fields are numbered from 1 and the rows from 0: row 0 takes EditMerkki1, NumBrutto1
    // and so on.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        WaybillData::ParcelRow& row = data.rows[static_cast<std::size_t>(i)];
        row.mark = Text(d, QStringLiteral("EditMerkki") + n);
        row.kind = Text(d, QStringLiteral("EditLaji") + n);
        row.contents = Text(d, QStringLiteral("EditSisalto") + n);
        // The cast drops decimals: "2,7" parcels become 2. Weight and volume keep theirs.
        row.parcels = static_cast<int>(Number(d, QStringLiteral("NumKolliluku") + n));
        row.grossKg = Number(d, QStringLiteral("NumBrutto") + n);
        row.volumeM3 = Number(d, QStringLiteral("NumTilavuus") + n);
    }
    data.pallets = static_cast<int>(Number(d, QStringLiteral("NumFinvaihto")));
    data.parcelsTotal = static_cast<int>(Number(d, QStringLiteral("NumKolliyht")));
    data.palletMetres = Number(d, QStringLiteral("NumLavametri"));
    data.grossTotal = Number(d, QStringLiteral("NumBruttoyht"));
    data.volumeTotal = Number(d, QStringLiteral("NumTilavuusyht"));
    return data;
}

std::unique_ptr<StageRunPrinter> MakeStageRunPrinter(QWidget* owner) {
    return std::make_unique<ProgramStagePrinter>(owner);
}

void PrintBlankWaybillFor(QWidget* owner) {
    // Both objects are lent to the dialog by pointer, so they are declared before it and outlive
    // it.
    DO3Asiakas customer;
    COB1Myyntila header;
    TUIP3Rahtikirja dialog(owner);
    dialog.SetBlankMode(&customer, &header);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The receiver as it stands in the dialog, picked or typed.
    header.Toimnimi = Text(dialog, QStringLiteral("EditVastotnimi"));
    header.Toimosasto = Text(dialog, QStringLiteral("EditVastotos"));
    customer.PUHELIN = Text(dialog, QStringLiteral("EditVastotpuh"));
    TUIQ3Rahtikirja report;
    report.SetSenderCountryAndReference(SalesKeyRecord{}, false);
    report.SetReceiver(customer, DeliveryCountry(&customer));
    report.SetOrder(header);
    report.SetFromDialog(WaybillDataOf(dialog));
    if (report.AssignWaybillNumber(0) != 0)
        return;
    // No run stands around this call to catch a failed print, so the error is shown here. The
    // waybill number has been assigned by then.
    try {
        PrintCopies(report.BuildLayout(), WorkstationGroup().WaybillPrinter, PrintLayoutGroup().WaybillLayout.Copies);
    } catch (const PrintError& error) {
        ShowErrorMessage(kTextOnly, error.text());
    }
}

} // namespace orvel
