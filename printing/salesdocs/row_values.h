#pragma once

#include "printing/documentform/row_cells.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace orvel {

class BC1Myynrivi;
class DocumentFormLayout;
using SalesFormLayout = DocumentFormLayout;

// The print settings that decide a detail line.
struct RowPrintSettings {
    int kind = 0; // DocumentPrintKind
    bool patientMode = false;
    bool deliveryNotePrices = false;
    int deliveryNotePriceMode = 0; // 0 net excl. VAT, 1 net incl., 2 gross excl., 3 gross incl.
    int invoicePriceMode = 0;      // 0 excluding VAT, 1 including VAT
    bool deliveryNoteBarcode = false;
    bool orderConfirmationBarcode = false;
    bool workOrderDelivered = false;
    int priceDecimals = 2;
    QString currency; // the document's, printed beside delivery-note prices

    // The kind with the process's print settings.
    static RowPrintSettings FromSettings(int kind);
    // A delivery note printed with the columns of an invoice (patient mode).
    bool DeliveryNoteAsInvoice() const;
};

// The calculated values of one detail line (the fields of the row query).
struct RowFieldValues {
    QString Ryhma;
    QString Tuotenumero;
    QString Tuotenimi;
    QString Teksti;
    double Maara = 0;
    QString Yksikko;
    QString Hyllypaikka;
    double Jalktoim = 0;
    double AHinta = 0;
    double Alvpros = 0;
    QString Alennus;
    double Yhteialv = 0;
    double Alvyht = 0;
    double Riviyht = 0;
};

// What one detail line prints: which cells are on, the text of each, and the
// product bar code drawn under the line.
struct RowValues {
    RowFieldValues fields;
    std::array<bool, RowCell::Count> enabled{};
    std::array<QString, RowCell::Count> text;
    bool barcode = false;
    QString ean;
};

// The text of a VAT code for a row without VAT; empty for code 0 and for a
// code the register does not have.
using VatCodeTextFunction = std::function<QString(std::int16_t vatCode)>;

// The unit price (AHinta) and VAT percent (Alvpros) of a delivery-note row by
// its price mode; row holds its print prices.
void SetDeliveryNotePrice(const BC1Myynrivi& row, int priceMode, RowFieldValues& values);
// The unit price before discount of an invoice or order-confirmation row,
// excluding VAT in mode 0 and including it in mode 1.
void SetInvoicePrice(const BC1Myynrivi& row, int priceMode, RowFieldValues& values);

// The values and cells of the line of row. Every cell starts off, so a line
// never shows what an earlier line left; a cell is on only where its column is
// shown. The row's amounts and print prices are computed on a copy, so the
// document is not changed.
RowValues FillRowValues(const BC1Myynrivi& row, const RowPrintSettings& settings, const SalesFormLayout& layout,
                        const VatCodeTextFunction& vatCodeText);

} // namespace orvel
