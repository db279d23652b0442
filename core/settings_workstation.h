#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// The current directory at program start. The directory defaults below and the
// settings-file path are formed from it, so a later change of the current
// directory (a file dialog) never moves them. Fixed by the first call; the
// program entry calls it before anything can change the current directory.
const QString& StartDirectory();

// The data directory a new installation starts with.
QString DefaultDataDirectory();

// Settings of this workstation, kept in the settings file (one section per
// comment below); the other groups are shared through the settings tables.
struct WorkstationSettings {
    // Directories and aliases (settings file section HAKEMISTO).
    QString SalesDirectory = DefaultDataDirectory();
    QString WarehouseDirectory = DefaultDataDirectory();
    QString CustomerDirectory = DefaultDataDirectory();
    QString WorkDirectory = StartDirectory() + "/RAPORTTI";
    QString NetworkDirectory = "/"; // the root of the drive of the start directory
    QString SalesAlias = "OrvDataDB";
    QString WarehouseAlias = "OrvVarastoDB";
    QString CustomerAlias = "OrvAsiakasDB";
    QString WorkAlias = "OrvRaporttiDB";
    QString DocumentDirectory = StartDirectory() + "/RAPORTTI";
    QString FinvoiceDirectory = StartDirectory() + "/RAPORTTI";
    QString PaytrailDirectory = "./";

    // Workstation operating conditions (TOIMINTAEHTO).
    bool AutoShowPaymentTerms = false;
    bool AutoShowDeliveryTerms = false;
    bool AutoShowDeliveryMethods = false;
    bool AutoAskHandler = false;
    bool AutoAskSalesperson = false;
    bool AutoAskSalesBackorder = false;
    bool AutoAskPurchaseBackorder = false;
    bool AutoShowGroupWindow = false;
    bool CheckStockBalance = false;
    bool HideDiscounts = false;
    bool EnterActsAsTab = true;
    bool AutoNotifyContractPrice = false;
    bool AutoAskProductSorting = false;
    // 0 group + product number, 1 product number, 2 product name, 3 barcode
    std::int16_t ProductRowSearchMode = 0;
    bool SearchByCustomerNoInLists = false;
    bool SaveNewOrderToInvoicing = false;

    // Workstation printers (TULOSTIMET); empty = the default printer.
    QString CashInvoicePrinter;
    QString ParcelLabelPrinter;
    QString InvoicePrinter;
    QString DeliveryNotePrinter;
    QString ParcelCardPrinter;
    QString WaybillPrinter;
    QString OrderConfirmationPrinter;
    QString WorkOrderPrinter;
    QString PurchaseOrderPrinter;
    QString OfferPrinter;
    QString ElectronicPrinter;

    // Workstation list prints (RAPORTTI).
    QString ReportTitleFontName = "Arial";
    std::int16_t ReportTitleFontSize = 14;
    QString ReportHeadingFontName = "Arial";
    std::int16_t ReportHeadingFontSize = 12;
    QString ReportDataFontName = "Arial";
    std::int16_t ReportDataFontSize = 10;
    double ReportLeftMargin = 10.0;
    double ReportRightMargin = 10.0;
    double ReportTopMargin = 10.0;
    double ReportBottomMargin = 10.0;
    std::int16_t ReportCopies = 1;

    // Workstation address labels (TARRA) and receipts (LISATEKSTI).
    QString LabelFontName = "Arial";
    std::int16_t LabelFontSize = 10;
    double LabelLeftMargin = 10.0;
    double LabelRightMargin = 10.0;
    double LabelTopMargin = 10.0;
    double LabelBottomMargin = 10.0;
    double LabelTopEdge = 5.0;
    double LabelLeftEdge = 5.0;
    std::int16_t LabelsAcross = 4;
    std::int16_t LabelsDown = 8;
    std::int16_t ReceiptFontSize = 10;

    // Workstation order-terminal import (TALDEK).
    bool OrderTerminalEnabled = false;
    QString OrderTerminalFile = StartDirectory() + "/tilauspaate.txt";
    QString OrderTerminalOrderTag = "...";
    QString OrderTerminalCommentTag = "???";
    QString OrderTerminalPurchaseTag = "%%%";
    bool DeliveryNoteEan = false;
    bool WorkOrderEan = false;

    // Workstation cash-sale terminal (KASSAMYYNTI): kept in the settings file only.
    bool CashTerminalEnabled = false;
    std::int16_t CashTerminalComPort = 0;
    std::int16_t CashTerminalDeviceType = 0;
    bool CashTerminalPrintOn = true;
    bool CashLunchVoucherPayment = false;
    std::int16_t CashProductSearchMode = 0;
    bool CashDiscountOn = false;
    QString CashCardDirectory;
};

// This group of the process-wide settings (Settings()).
WorkstationSettings& WorkstationGroup();

} // namespace orvel
