#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// The current directory at program start. The directory defaults below and the
// settings-file path are formed from it, so a later change of the current
// directory (a file dialog) never moves them. Fixed by the first call; the
// program entry calls it before anything can change the current directory.
const QString& StartDirectory();

// The one process-wide set of settings. Every member starts at its start-up
// default; the settings file and the settings tables overwrite them at start-up.
// Units: lengths of print layouts are millimetres (one decimal), font sizes are
// points, percentages are percent (23.0 = 23 %), the three amounts of the
// constants group are markkas (divide by FimPerEur), dates are day numbers from
// 30 December 1899 (0 = no date). Radio choices hold the index of the choice.
struct SettingsValues {
    // Workstation: directories and aliases (settings file section HAKEMISTO).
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

    // Shared group 1: mandatory fields of cards and documents.
    bool RequireOrderSalesperson = false;
    bool RequireOrderReference = false;
    bool RequireOrderDeliveryMethod = false;
    bool RequireOrderDeliveryTerms = false;
    bool RequireOrderDeliveryCost = false;
    bool RequireProductName = false;
    bool RequireProductUnit = false;
    bool RequireProductAlarmLimit = false;
    bool RequireProductPrice1 = false;
    bool RequireProductShelf = false;
    bool RequireProductWeight = false;
    bool RequireProductVolume = false;
    bool RequireCustomerName = true;
    bool RequireCustomerStreet = false;
    bool RequireCustomerPostal = false;
    bool RequireCustomerPhone = false;
    bool RequireCustomerContact = false;
    bool RequireCustomerPaymentTerms = false;
    bool RequireCustomerCreditLimit = false;
    bool RequireCustomerBusinessId = false;
    bool RequireSalespersonLastName = true;
    bool RequireSalespersonFirstNames = false;
    bool RequireSalespersonPhone = false;
    bool RequireSalespersonCommission = false;

    // Shared group 2: the company's four bank accounts. IBANs are held without spaces.
    QString BankName1, BankName2, BankName3, BankName4;
    QString BankAccountNo1, BankAccountNo2, BankAccountNo3, BankAccountNo4;
    QString BankBic1, BankBic2, BankBic3, BankBic4;
    QString BankIban1, BankIban2, BankIban3, BankIban4;
    QString BankFileDirectory1, BankFileDirectory2, BankFileDirectory3, BankFileDirectory4;
    QString BankReferenceFile1, BankReferenceFile2, BankReferenceFile3, BankReferenceFile4;
    QString BankPaymentServiceId1, BankPaymentServiceId2, BankPaymentServiceId3, BankPaymentServiceId4;
    bool BankMakePaymentFile1 = false, BankMakePaymentFile2 = false, BankMakePaymentFile3 = false,
         BankMakePaymentFile4 = false;
    std::int32_t BankSpare1 = 0, BankSpare2 = 0, BankSpare3 = 0, BankSpare4 = 0;

    // Shared group 3: document texts.
    QString ReminderText1Line1, ReminderText1Line2, ReminderText1Line3, ReminderText1Line4, ReminderText1Line5;
    QString ReminderText2Line1, ReminderText2Line2, ReminderText2Line3, ReminderText2Line4, ReminderText2Line5;
    QString ClauseTextLine1, ClauseTextLine2, ClauseTextLine3;
    QString DeliveryNoteTextLine1, DeliveryNoteTextLine2, DeliveryNoteTextLine3, DeliveryNoteTextLine4,
        DeliveryNoteTextLine5, DeliveryNoteTextLine6, DeliveryNoteTextLine7, DeliveryNoteTextLine8;
    QString InvoiceTextLine1, InvoiceTextLine2, InvoiceTextLine3;
    QString ParcelContentText1, ParcelContentText2, ParcelContentText3, ParcelContentText4, ParcelContentText5,
        ParcelContentText6, ParcelContentText7, ParcelContentText8, ParcelContentText9, ParcelContentText10;
    QString PurchaseOrderTextLine1, PurchaseOrderTextLine2, PurchaseOrderTextLine3;
    QString CashDayExtraText;
    bool PrintCashDayExtraText = false;
    QString FactoringTextLine1, FactoringTextLine2, FactoringTextLine3, FactoringTextLine4, FactoringTextLine5,
        FactoringTextLine6;

    // Shared group 4: operating conditions of the whole company.
    bool CheckCustomerBalance = false;
    bool UseCentRounding = false;
    bool UpdateAveragePriceOnArrival = true;
    bool VatOnDeliveryCosts = false;
    bool RemindBackup = false;
    bool UserRestrictionsOn = false;
    bool OperatingFlag40 = false;
    bool OperatingFlag80 = false;
    bool RecyclingFeeInPrice = false;
    bool CountOrderedQuantity = true;
    bool PriceRoundingByCode = false;
    bool UseFactoryPriceAsPurchasePrice = false;
    std::int16_t BackupIntervalDays = 7;
    std::int32_t LastBackupDate = 0;
    std::int16_t InvoiceDateMode = 0;       // 0 today, 1 delivery date
    std::int16_t ReferenceMode = 0;         // 0 to 6, 6 = no references
    std::int32_t ReferenceFileLowLimit = 0; // 0 in either limit = no range
    std::int32_t ReferenceFileHighLimit = 0;
    std::int16_t FinanceCompanyNo = 0;
    std::int16_t RowPickingMode = 0; // 0 to 4
    QString RowPickingText;          // empty prints "TOIMITUSPÄIVÄ"
    std::int16_t SalesAccountCount = 0;
    std::int16_t BarcodeKind = 1; // 0 EAN 8, 1 EAN 13, 2 Code 128
    std::int16_t ProductNumberLength = 24;
    std::int16_t ProductNameLength = 24;
    std::int16_t SalesPriceDecimals = 2;
    std::int16_t PurchasePriceDecimals = 2;
    std::int16_t DeliveryNoteDateMode = 0; // 0 delivery-note date, 1 delivery date

    // Shared group 5: voucher series of bookkeeping vouchers.
    std::int16_t SalesInvoiceVoucherSeries = 0;
    std::int16_t SalesLedgerVoucherSeries = 0;
    std::int16_t PurchaseInvoiceVoucherSeries = 0;
    std::int16_t PurchaseLedgerVoucherSeries = 0;
    std::int16_t CashBookVoucherSeries = 0;

    // Shared group 6: print layouts. Font styles are bit words: 1 bold, 2 italic, 4 underline.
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

    // Document layouts. HeaderHeight and FooterHeight change the size of the
    // upper and lower part of the layout and may be negative. PriceMode:
    // 0 without VAT, 1 with VAT; for delivery notes 0 net without VAT, 1 net
    // with VAT, 2 gross without VAT, 3 gross with VAT.
    std::int16_t CashInvoiceFormNo = 0;
    std::int16_t CashInvoiceCopies = 1;
    double CashInvoiceLeftMargin = 10.0;
    double CashInvoiceTopMargin = 10.0;
    double CashInvoiceHeaderHeight = 0.0;
    double CashInvoiceFooterHeight = 0.0;
    double CashInvoiceBottomMargin = 10.0;
    std::int16_t CashInvoicePriceMode = 0;
    bool CashInvoicePreprinted = false;
    bool CashInvoiceInvoiceText = false;
    bool CashInvoiceIbanBic = false;
    bool CashInvoiceFlag4 = false;

    std::int16_t DeliveryNoteFormNo = 0;
    std::int16_t DeliveryNoteCopies = 1;
    double DeliveryNoteLeftMargin = 10.0;
    double DeliveryNoteTopMargin = 10.0;
    double DeliveryNoteHeaderHeight = 0.0;
    double DeliveryNoteFooterHeight = 0.0;
    double DeliveryNoteBottomMargin = 10.0;
    std::int16_t DeliveryNotePriceMode = 0;
    bool DeliveryNotePreprinted = false;
    bool DeliveryNoteText = false;
    bool DeliveryNotePrices = false;
    bool DeliveryNoteBarcode = false;
    bool DeliveryNoteBankAccount = false;
    bool DeliveryNoteFlag10 = false;

    std::int16_t InvoiceFormNo = 0;
    std::int16_t InvoiceCopies = 1;
    double InvoiceLeftMargin = 10.0;
    double InvoiceTopMargin = 10.0;
    double InvoiceHeaderHeight = 0.0;
    double InvoiceFooterHeight = 0.0;
    double InvoiceBottomMargin = 10.0;
    std::int16_t InvoicePriceMode = 0;
    bool InvoicePreprinted = false;
    bool InvoiceText = false;
    bool InvoiceBankBarcode = false;
    bool InvoiceFlag8 = false;
    // 0 plain paper, 1 pre-printed bank transfer form, 2 bank transfer form printed by us
    std::int16_t InvoiceBaseLayout = 0;

    std::int16_t PurchaseOrderFormNo = 0;
    std::int16_t PurchaseOrderCopies = 1;
    double PurchaseOrderLeftMargin = 10.0;
    double PurchaseOrderTopMargin = 10.0;
    double PurchaseOrderHeaderHeight = 0.0;
    double PurchaseOrderFooterHeight = 0.0;
    double PurchaseOrderBottomMargin = 10.0;
    std::int16_t PurchaseOrderPriceMode = 0;
    bool PurchaseOrderPreprinted = false;
    bool PurchaseOrderText = false;
    bool PurchaseOrderBankAccount = false;

    std::int16_t ParcelCardFormNo = 0;
    std::int16_t ParcelCardCopies = 1;
    double ParcelCardLeftMargin = 10.0;
    double ParcelCardTopMargin = 10.0;
    double ParcelCardHeaderHeight = 0.0;
    double ParcelCardFooterHeight = 0.0;
    double ParcelCardBottomMargin = 10.0;
    bool ParcelCardPreprinted = false;
    bool ParcelCardFlag2 = false;

    std::int16_t WaybillFormNo = 0;
    std::int16_t WaybillCopies = 1;
    double WaybillLeftMargin = 10.0;
    double WaybillTopMargin = 10.0;
    double WaybillHeaderHeight = 0.0;
    double WaybillFooterHeight = 0.0;
    double WaybillBottomMargin = 10.0;
    bool WaybillPreprinted = false;
    bool WaybillDeliveryNoteNo = false;
    bool WaybillFlag2 = false;

    std::int16_t OfferFormNo = 0;
    std::int16_t OfferCopies = 1;
    double OfferLeftMargin = 10.0;
    double OfferTopMargin = 10.0;
    double OfferHeaderHeight = 0.0;
    double OfferFooterHeight = 0.0;
    double OfferBottomMargin = 10.0;
    std::int16_t OfferPriceMode = 0;
    bool OfferPreprinted = false;
    bool OfferClause = false;
    bool OfferBankAccount = false;

    std::int16_t WorkOrderFormNo = 0;
    std::int16_t WorkOrderCopies = 1;
    double WorkOrderLeftMargin = 10.0;
    double WorkOrderTopMargin = 10.0;
    double WorkOrderHeaderHeight = 0.0;
    double WorkOrderFooterHeight = 0.0;
    double WorkOrderBottomMargin = 10.0;
    bool WorkOrderPreprinted = false;
    bool WorkOrderDelivered = false;
    bool WorkOrderBankAccount = false;

    std::int16_t OrderConfirmationFormNo = 0;
    std::int16_t OrderConfirmationCopies = 1;
    double OrderConfirmationLeftMargin = 10.0;
    double OrderConfirmationTopMargin = 10.0;
    double OrderConfirmationHeaderHeight = 0.0;
    double OrderConfirmationFooterHeight = 0.0;
    double OrderConfirmationBottomMargin = 10.0;
    std::int16_t OrderConfirmationPriceMode = 0;
    bool OrderConfirmationPreprinted = false;
    bool OrderConfirmationClause = false;
    bool OrderConfirmationBarcode = false;
    bool OrderConfirmationBankAccount = false;

    // Shared group 7: constants. SmallInvoiceLimit, SmallInvoiceSurcharge and
    // ReminderFee are markkas; divide by FimPerEur for euros.
    double DefaultVatPercent = 23.0;
    double PenaltyInterestPercent = 13.0;
    double TransportInsurancePercent = 0.0;
    double MarginLimitPercent = 0.0;
    double SmallInvoiceLimit = 0.0;
    double SmallInvoiceSurcharge = 0.0;
    double ReminderFee = 0.0;
    std::int16_t ReminderDays = 8;
    std::int16_t AdvanceDays = 0;
    std::int16_t AllowedPaymentDelayDays = 0;
    std::int16_t ReservationNoticeDays = 0;

    // Shared group 8: company.
    QString InvoicingName; // up to 45 characters
    QString CompanyName;   // up to 45 characters
    QString CompanyStreet;
    QString CompanyPostal;
    QString CompanyPhone;
    QString CompanyFax;
    QString CompanyBusinessId;
    QString CompanyVatNo;
    QString CompanyDomicile;
    QString CompanyOrgUnit;
    QString CompanyHomepage;
    QString CompanyEmail;
    QString FactoringContractNo;
    QString FactoringCompanyCode;
    QString FactoringApplicationId;
    QString FactoringContractId;
    QString EInvoiceAddress;
    QString EInvoiceOperator;
    std::int16_t FactoringBankAccount = 0; // 0 none, 1 to 4 the company's bank account
    // Patient mode of row picking and printouts; no stored key carries it yet,
    // so it stays off.
    bool PatientMode = false;

    // Version of the stored database, loaded with group 8 and never saved; 0
    // when the store holds none. Start-up accepts exactly kRequiredDatabaseVersion.
    int DatabaseVersion = 0;

    // Shared group 10: miscellaneous.
    QString MiscText1, MiscText2, MiscText3, MiscText4, MiscText5, MiscText6;
    std::int16_t CashQuantityDecimals = 2;

private:
    static QString DefaultDataDirectory();
};

// The database version this program works with.
inline constexpr int kRequiredDatabaseVersion = 4517;

// Fixed values, never stored and never changed.
inline constexpr std::int16_t QuantityDecimals = 2;
inline constexpr double FimPerEur = 5.94573; // markkas per euro
inline constexpr std::int32_t AccountingPeriodId = 0;

// The process-wide settings. Only the GUI thread reads and writes them.
SettingsValues& Settings();

// Sets every value back to its start-up default (tests, and nothing else).
void ResetSettings();

// Fixes the start directory anew and then resets every value, so the defaults
// that name the start directory follow it. For tests that simulate a start.
void ResetSettings(const QString& startDirectory);

} // namespace orvel
