/*
 * Turns one sales row into what its printed line shows: raw numbers in the fields, formatted text
 * and an on/off flag for each cell, and the product barcode. FillRowValues drives it, using a
 * settings snapshot that names the document kind and a layout that says which columns are shown. A
 * comment row returns early; a product row is recalculated on a local object and then takes the
 * delivery note branch, the priced branch or neither. Fields are filled even where the layout
 * hides the cell.
 */
#include "printing/salesdocs/row_values.h"

#include "core/format_masks.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "printing/salesdocs/sales_form_layout.h"
#include "sales/model/sales_row.h"

namespace orvel {

// Copies the global settings once, so that filling a row depends only on its arguments. The
// currency is not among the copied values; a delivery note with prices prints whatever the caller
// has put there.
RowPrintSettings RowPrintSettings::FromSettings(int kind) {
    const SettingsValues& s = Settings();
    RowPrintSettings out;
    out.kind = kind;
    out.patientMode = s.PatientMode;
    out.deliveryNotePrices = s.DeliveryNotePrices;
    out.deliveryNotePriceMode = s.DeliveryNoteLayout.PriceMode;
    out.invoicePriceMode = s.InvoiceLayout.PriceMode;
    out.deliveryNoteBarcode = s.DeliveryNoteBarcode;
    out.orderConfirmationBarcode = s.OrderConfirmationBarcode;
    out.workOrderDelivered = s.WorkOrderDelivered;
    out.priceDecimals = s.SalesPriceDecimals;
    return out;
}

bool RowPrintSettings::DeliveryNoteAsInvoice() const {
    return kind == DocumentPrintKind::DeliveryNote && patientMode;
}

// Modes 1 and 3 give a price with VAT together with its rate; mode 2 and any other value give a
// price without VAT and a rate of 0. The stored rate is in tenths of a percent, so 255 becomes
// 25.5.
void SetDeliveryNotePrice(const BC1Myynrivi& row, int priceMode, RowFieldValues& values) {
    const double rate = row.Maksalvpros * 0.1;
    switch (priceMode) {
    case 1:
        values.AHinta = row.DiscountedPriceInclVat;
        values.Alvpros = rate;
        break;
    case 2:
        values.AHinta = row.PriceExclVat;
        values.Alvpros = 0;
        break;
    case 3:
        values.AHinta = row.PriceInclVat;
        values.Alvpros = rate;
        break;
    default:
        values.AHinta = row.DiscountedPriceExclVat;
        values.Alvpros = 0;
        break;
    }
}

// The mode changes only the unit price; the net, VAT and gross amounts of the line are the same in
// either mode.
void SetInvoicePrice(const BC1Myynrivi& row, int priceMode, RowFieldValues& values) {
    values.AHinta = priceMode == 1 ? row.PriceInclVat : row.PriceExclVat;
}

namespace {

// Holds the layout by reference, so it must not outlive the layout passed to FillRowValues.
class LineBuilder {
public:
    LineBuilder(const SalesFormLayout& layout, bool hasProduct) : layout_(layout), hasProduct_(hasProduct) {}

    // On exactly when the row has a product and the column is shown.
    void EnableAsCell(int cell, const QString& text) {
        out.enabled[static_cast<std::size_t>(cell)] = hasProduct_ && layout_.ColumnShown(cell);
        out.text[static_cast<std::size_t>(cell)] = text;
    }
    // Must come after EnableAsCell for the same cell, which would otherwise set the flag again.
    void Disable(int cell) { out.enabled[static_cast<std::size_t>(cell)] = false; }

    RowValues out;

private:
    const SalesFormLayout& layout_;
    bool hasProduct_;
};

QString Amount(double value) {
    return FormatDecimals(value, 2);
}

} // namespace

RowValues FillRowValues(const BC1Myynrivi& stored, const RowPrintSettings& settings, const SalesFormLayout& layout,
                        const VatCodeTextFunction& vatCodeText) {
    if (stored.IsComment != 0) {
        RowValues comment;
        comment.fields.Teksti = stored.CommentText;
        comment.enabled[RowCell::Comment] = layout.ColumnShown(RowCell::Comment);
        comment.text[RowCell::Comment] = stored.CommentText;
        return comment;
    }

    // The calculations run on a local row built from the stored one, so printing leaves the
    // document's own row unchanged.
    BC1Myynrivi row(&stored);
    row.CalcRowTotals();
    row.CalcPrintPrices();

    const bool hasProduct = !row.Ryhma.isEmpty() || !row.Tuotenumero.isEmpty() || !row.Tuotenimi.isEmpty();
    LineBuilder line(layout, hasProduct);
    RowFieldValues& f = line.out.fields;
    const int kind = settings.kind;
    // A patient's delivery note is false here and true in priced, so the two never hold together.
    // A work order is neither and gets no prices.
    const bool deliveryNote = kind == DocumentPrintKind::DeliveryNote && !settings.patientMode;
    const bool priced = kind == DocumentPrintKind::Invoice || kind == DocumentPrintKind::OrderConfirmation ||
                        settings.DeliveryNoteAsInvoice();

    f.Ryhma = row.Ryhma;
    f.Tuotenumero = row.Tuotenumero;
    f.Tuotenimi = row.Tuotenimi;
    line.EnableAsCell(RowCell::Group, f.Ryhma);
    line.EnableAsCell(RowCell::ProductNumber, f.Tuotenumero);
    line.EnableAsCell(RowCell::ProductName, f.Tuotenimi);

    // A delivery note lists what was ordered: the delivered and the
    // back-ordered quantity together.
    f.Maara = deliveryNote ? row.Maara + row.BackorderQuantity : row.Maara;
    line.EnableAsCell(RowCell::Quantity, FormatDecimals(f.Maara, QuantityDecimals));
    if (priced && IsZeroAt(f.Maara, QuantityDecimals))
        line.Disable(RowCell::Quantity);

    f.Yksikko = row.Yksikko;
    line.EnableAsCell(RowCell::Unit, f.Yksikko);

    const QString blank = QStringLiteral("______");
    if (deliveryNote) {
        f.Hyllypaikka = row.Product.Hyllypaikka;
        line.EnableAsCell(6, f.Hyllypaikka);
        line.EnableAsCell(RowCell::Fixed1, blank);
        // The blank and the back-ordered quantity share one place on the paper, so only one of the
        // two cells is filled.
        if (IsZeroAt(row.BackorderQuantity, 2)) {
            line.EnableAsCell(RowCell::Fixed2, blank);
        } else {
            f.Jalktoim = row.BackorderQuantity;
            line.EnableAsCell(7, FormatDecimals(f.Jalktoim, 2));
        }
        if (settings.deliveryNotePrices) {
            SetDeliveryNotePrice(row, settings.deliveryNotePriceMode, f);
            line.EnableAsCell(8, FormatDecimals(f.AHinta, settings.priceDecimals));
            line.EnableAsCell(9, FormatDecimals(f.Alvpros, 1));
            line.EnableAsCell(RowCell::Fixed3, settings.currency);
        }
        if (settings.deliveryNoteBarcode && !row.Product.Viivakoodi.isEmpty()) {
            line.out.barcode = true;
            line.out.ean = row.Product.Viivakoodi;
        }
    } else if (priced && !IsZeroAt(row.Maara, 2)) {
        SetInvoicePrice(row, settings.invoicePriceMode, f);
        f.Alennus = row.Alennus;
        f.Yhteialv = row.NetTotal;
        line.EnableAsCell(6, FormatDecimals(f.AHinta, settings.priceDecimals));
        line.EnableAsCell(7, f.Alennus);
        line.EnableAsCell(8, Amount(f.Yhteialv));
        // With a rate of 0, cells 9 to 11 are not filled, which leaves their room to the VAT code
        // text.
        if (row.Maksalvpros != 0) {
            f.Alvyht = row.VatTotal;
            f.Riviyht = row.GrossTotal;
            f.Alvpros = row.Maksalvpros * 0.1;
            line.EnableAsCell(9, Amount(f.Alvyht));
            line.EnableAsCell(10, Amount(f.Riviyht));
            line.EnableAsCell(11, FormatDecimals(f.Alvpros, 1));
        } else if (hasProduct && layout.ColumnShown(RowCell::Fixed1)) {
            // A row without VAT names its VAT code in place of the amounts.
            line.out.enabled[RowCell::Fixed1] = true;
            // Without a lookup function the cell stays on with an empty text.
            line.out.text[RowCell::Fixed1] = vatCodeText ? vatCodeText(row.Alvkoodi) : QString();
        }
        if (kind == DocumentPrintKind::OrderConfirmation && settings.orderConfirmationBarcode &&
            !row.Product.Viivakoodi.isEmpty()) {
            line.out.barcode = true;
            line.out.ean = row.Product.Viivakoodi;
        }
    }

    // This cannot overwrite a VAT code text in the same cell, because a work order never enters
    // the priced branch.
    if (kind == DocumentPrintKind::WorkOrder && settings.workOrderDelivered)
        line.EnableAsCell(RowCell::Fixed1, blank);
    return line.out;
}

} // namespace orvel
