#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// The layout of one printed document. Lengths are millimetres (one decimal).
// HeaderHeight and FooterHeight change the size of the upper and lower part of
// the layout and may be negative. PriceMode: 0 without VAT, 1 with VAT; for
// delivery notes 0 net without VAT, 1 net with VAT, 2 gross without VAT, 3
// gross with VAT.
struct DocumentPrintLayout {
    std::int16_t FormNo = 0;
    std::int16_t Copies = 1;
    double LeftMargin = 10.0;
    double TopMargin = 10.0;
    double HeaderHeight = 0.0;
    double FooterHeight = 0.0;
    double BottomMargin = 10.0;
    std::int16_t PriceMode = 0;
    // Printed on a pre-printed form.
    bool Preprinted = false;
};

// Settings group 6: print layouts. Font styles are bit words: 1 bold, 2 italic, 4 underline.
struct PrintLayoutSettings {
    QString DocCompanyFontName = "Arial";
    std::int16_t DocCompanyFontSize = 14;
    std::int16_t DocCompanyFontStyle = 0;
    QString DocHeadingFontName = "Arial";
    std::int16_t DocHeadingFontSize = 12;
    std::int16_t DocHeadingFontStyle = 0;
    QString DocNormalFontName = "Arial";
    std::int16_t DocNormalFontSize = 10;
    std::int16_t DocNormalFontStyle = 0;
    QString DocSmallFontName = "Arial";
    std::int16_t DocSmallFontSize = 8;
    std::int16_t DocSmallFontStyle = 0;
    QString DocRowFontName = "Arial";
    std::int16_t DocRowFontSize = 8;
    std::int16_t DocRowFontStyle = 0;
    QString DocCustomerFontName = "Arial";
    std::int16_t DocCustomerFontSize = 10;
    std::int16_t DocCustomerFontStyle = 0;

    std::int16_t ElectronicPrintFormat = 0; // 0 PDF, 1 RTF
    std::int32_t LogoWidth = 0;
    std::int32_t LogoHeight = 0;
    std::int16_t ProductBarcodePosition = 0; // 0 after product number, 1 after product name
    std::int32_t ProductBarcodeWidth = 0;
    std::int32_t ProductBarcodeHeight = 0;
    std::int16_t EInvoiceCopies = 1;
    std::int16_t FinvoiceVersion = 0; // 0 Finvoice 1.3, 1 Finvoice 3.0
    std::int16_t InvoiceSetting135 = 0;
    std::int16_t WaybillSystemNo = 0;

    // Parcel labels.
    double ParcelLabelLeftMargin = 10.0;
    double ParcelLabelRightMargin = 10.0;
    double ParcelLabelTopMargin = 10.0;
    double ParcelLabelBottomMargin = 10.0;
    double ParcelLabelTopEdge = 5.0;
    double ParcelLabelLeftEdge = 5.0;
    std::int16_t ParcelLabelsAcross = 2;
    std::int16_t ParcelLabelsDown = 4;
    double ParcelLabelWidth = 0.0;
    double ParcelLabelHeight = 0.0;
    bool ParcelLabelBarcode = false;
    bool ParcelLabelDeliveryMethod = false;
    bool ParcelLabelFlag1 = false;

    // Document layouts, one per printed document, with each document's own
    // option flags beside it.
    DocumentPrintLayout CashInvoiceLayout;
    bool CashInvoiceInvoiceText = false;
    bool CashInvoiceIbanBic = false;
    bool CashInvoiceFlag4 = false;

    DocumentPrintLayout DeliveryNoteLayout;
    bool DeliveryNoteText = false;
    bool DeliveryNotePrices = false;
    bool DeliveryNoteBarcode = false;
    bool DeliveryNoteBankAccount = false;
    bool DeliveryNoteFlag10 = false;

    DocumentPrintLayout InvoiceLayout;
    bool InvoiceText = false;
    bool InvoiceBankBarcode = false;
    bool InvoiceFlag8 = false;
    // 0 plain paper, 1 pre-printed bank transfer form, 2 bank transfer form printed by us
    std::int16_t InvoiceBaseLayout = 0;

    DocumentPrintLayout PurchaseOrderLayout;
    bool PurchaseOrderText = false;
    bool PurchaseOrderBankAccount = false;

    // Parcel cards, waybills and work orders have no price mode (kept 0).
    DocumentPrintLayout ParcelCardLayout;
    bool ParcelCardFlag2 = false;

    DocumentPrintLayout WaybillLayout;
    bool WaybillDeliveryNoteNo = false;
    bool WaybillFlag2 = false;

    DocumentPrintLayout OfferLayout;
    bool OfferClause = false;
    bool OfferBankAccount = false;

    DocumentPrintLayout WorkOrderLayout;
    bool WorkOrderDelivered = false;
    bool WorkOrderBankAccount = false;

    DocumentPrintLayout OrderConfirmationLayout;
    bool OrderConfirmationClause = false;
    bool OrderConfirmationBarcode = false;
    bool OrderConfirmationBankAccount = false;
};

// This group of the process-wide settings (Settings()).
PrintLayoutSettings& PrintLayoutGroup();

} // namespace orvel
