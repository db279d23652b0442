#include "data/finance/finvoice_extras.h"
#include "finance/finvoice_dialog.h"
#include "platform/ui/form_building.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/order_dialog_rules.h"
#include "sales_windows/order_window/order_header_dialogs.h"
#include "sales_windows/order_window/order_row_dialogs.h"
#include "sales_windows/order_window/order_rows_model.h"
#include "sales_windows/order_window/sales_order_window.h"
#include "shell/dialogs/dialog_keys.h"

namespace orvel {

// The row dialogs work on the row as the fields show it: the fields are
// stored first, and the row is shown again after an OK.

void TEPxMyyntila::MenuLToimaikaClick() {
    StoreCurrentRow();
    BC1Myynrivi& row = Row();
    row.UpdateWeekText();
    TUIP3RiviToimaika dialog(this, row.Paiva, row.WeekText);
    if (dialog.exec() != kModalResultOk)
        return;
    row.WeekText = dialog.WeekText();
    row.Paiva = dialog.Date();
    Modified = 1;
}

void TEPxMyyntila::MenuLJalktoimClick() {
    // Storing the row computes its total from what it held before the
    // fields: the total that the shown order total counts.
    StoreCurrentRow();
    BC1Myynrivi& row = Row();
    const double shown = row.GrossTotal;
    SplitBackorder(row.BackorderQuantity, row.Maara);
    // The quantity exit that follows sees no change, so the shown total
    // follows the row here, whether its quantity field was left or not.
    row.CalcRowTotals();
    AddToShownTotal(row.GrossTotal - shown);
}

void TEPxMyyntila::AddToShownTotal(double amount) {
    const double total = NumTilausyhtT->Value() + amount;
    NumTilausyhtT->SetValue(total);
    NumTilausyhtM->SetValue(total);
}

void TEPxMyyntila::SplitBackorder(double backorder, double deliveredNow) {
    TUIP3RiviJalktoim dialog(this, backorder, deliveredNow);
    if (dialog.exec() != kModalResultOk)
        return;
    const BackorderSplit split = dialog.Split();
    BC1Myynrivi& row = Row();
    row.Maara = split.deliveredNow;
    row.BackorderQuantity = split.backorder;
    NumMaara->SetValue(row.Maara);
    NumMaara->setModified(true);
    RedrawRows();
}

void TEPxMyyntila::MenuLKiermaksuClick() {
    BC1Myynrivi& row = Row();
    TUIP3Kiermaksu dialog(this);
    dialog.NumKiermaksu->SetValue(row.Kiermaksu);
    if (dialog.exec() != kModalResultOk)
        return;
    row.Kiermaksu = dialog.NumKiermaksu->Value();
    Modified = 1;
}

void TEPxMyyntila::MenuLMyynprovClick() {
    TUIP3Myynprov dialog(this, *order_);
    if (dialog.exec() == kModalResultOk)
        Modified = 1;
}

void TEPxMyyntila::MenuLOstohintaClick() {
    TUIP3Myynosto dialog(this, Row());
    if (dialog.exec() == kModalResultOk)
        Modified = 1;
}

void TEPxMyyntila::MenuLSummaClick() {
    TUIP3Myynsumm dialog(this, *order_);
    dialog.exec();
}

void TEPxMyyntila::MenuLTiliointiClick() {
    BC1Myynrivi& row = Row();
    TUIP3RiviTiliointi dialog(this, row.Kptili, QStringLiteral("Myyntitili"));
    if (dialog.exec() != kModalResultOk)
        return;
    row.Kptili = dialog.Account();
    Modified = 1;
}

void TEPxMyyntila::MenuLValtietoClick() {
    TUIP3Myynvalu dialog(this, order_->Key, *order_);
    if (dialog.exec() != kModalResultOk)
        return;
    Modified = 1;
    ShowCurrency();
}

void TEPxMyyntila::MenuLLaheteClick() {
    TUIP3Myynlahe dialog(this, order_->Key, *order_);
    if (dialog.exec() == kModalResultOk)
        Modified = 1;
}

void TEPxMyyntila::MenuLLajiClick() {
    TUIP3Myynlaji dialog(this, 0, order_->Key);
    dialog.exec();
}

void TEPxMyyntila::MenuLProjektiClick() {
    TUIP3TilausProjekti dialog(this, order_->Kustpaikka, order_->Projekti);
    if (dialog.exec() != kModalResultOk)
        return;
    order_->Projekti = dialog.EditProjekti->text();
    order_->Kustpaikka = dialog.EditKustpaikka->text();
    Modified = 1;
}

void TEPxMyyntila::MenuLFinvoiceClick() {
    FinvoiceExtraTexts texts = order_->FinvoiceTexts;
    TUIP3Finvoice dialog(this, texts);
    if (dialog.exec() != kModalResultOk)
        return;
    order_->FinvoiceTexts = texts;
    Modified = 1;
}

} // namespace orvel
