#pragma once

#include "core/message_presenter.h"

#include <QString>

namespace orvel {

// The five numbered message boxes every window uses. The code picks a fixed
// Finnish text of the box's catalogue; some texts take the caller's extra text
// before, after or inside them. Code 0, a negative code and any code the box
// does not list show the extra text alone, so callers with a text of their own
// use the same boxes. All boxes go through CurrentPresenter().

enum class MessageBoxKind { Error, Warning, WarningCancel, Question, Notice };

// The codes of each box, named for what they say: a call names its message
// (ShowErrorMessage(kErrorOrderNotFound)), never a bare number; the
// catalogue's tables (message_catalogue.cpp) pair each name with its text.
// kTextOnly shows the caller's extra text alone in any box.
inline constexpr int kTextOnly = 0;

// Errors (ShowErrorMessage).
inline constexpr int kErrorWrongPassword = 1;
inline constexpr int kErrorWrongUserName = 2;
inline constexpr int kErrorBarcodeNotFound = 3;
inline constexpr int kErrorEuroMissing = 4;
inline constexpr int kErrorMandatoryFields = 5;
inline constexpr int kErrorPasswordsDiffer = 6;
inline constexpr int kErrorAlreadyExists = 7;
inline constexpr int kErrorSortKeyExists = 8;
inline constexpr int kErrorCustomerNumberTaken = 9;
inline constexpr int kErrorNothingFound = 10;
inline constexpr int kErrorMarginFault = 11;
inline constexpr int kErrorCheckBankReference = 12;
inline constexpr int kErrorCannotOpenDatabase = 13;
inline constexpr int kErrorCannotMoveDatabase = 14;
inline constexpr int kErrorCustomerNotFound = 15;
inline constexpr int kErrorDatabaseTooOld = 16;
inline constexpr int kErrorConfigurationMissing = 18;
inline constexpr int kErrorProductNotFound = 19;
inline constexpr int kErrorVatCodesMissing = 20;
inline constexpr int kErrorSettingsNotSaved = 21;
inline constexpr int kErrorOrderNotFound = 22;
inline constexpr int kErrorNotPossible = 23;
inline constexpr int kErrorCloseWindowsFirst = 24;
inline constexpr int kErrorCloseOrderFirst = 25;
inline constexpr int kErrorInvoiceNotFound = 26;
inline constexpr int kErrorBankReferenceNotFound = 27;
inline constexpr int kErrorChooseEmptyRow = 28;
inline constexpr int kErrorRestartProgram = 29;
inline constexpr int kErrorEntriesUnbalanced = 30;
inline constexpr int kErrorOpenAmountNegative = 31;
inline constexpr int kErrorInvoiceHasEntry = 32;
inline constexpr int kErrorSellerNotFound = 33;
inline constexpr int kErrorUserNotFound = 34;
inline constexpr int kErrorPeriodicInvoicing = 35;
inline constexpr int kErrorInvoicesOfOtherCustomers = 36;
inline constexpr int kErrorJoiningInvoices = 37;
inline constexpr int kErrorEmailMissing = 38;
inline constexpr int kErrorPaymentTermNotFound = 39;
inline constexpr int kErrorDeliveryTermNotFound = 40;
inline constexpr int kErrorDeliveryMethodNotFound = 41;
inline constexpr int kErrorPaymentTermMissing = 42;
inline constexpr int kErrorStockGroupNotFound = 43;
inline constexpr int kErrorPaymentNotInLedgerCurrency = 44;
inline constexpr int kErrorUpdateStockFirst = 45;
inline constexpr int kErrorSupplierNumberTaken = 46;
inline constexpr int kErrorInvoiceDateMissing = 47;
inline constexpr int kErrorLoginFailed = 48;
inline constexpr int kErrorNamedNotFound = 49;
inline constexpr int kErrorDueDateMissing = 50;
inline constexpr int kErrorCustomerNameMissing = 51;
inline constexpr int kErrorReadingSettings = 52;
inline constexpr int kErrorOneBankAccountOnly = 53;
inline constexpr int kErrorSupplierNotFound = 54;
inline constexpr int kErrorOneCurrencyOnly = 55;
inline constexpr int kErrorDomesticOnly = 56;
inline constexpr int kErrorTransferFileFirst = 57;
inline constexpr int kErrorInvoiceAlreadyTransferred = 58;
inline constexpr int kErrorRoundingNotAccepted = 59;
inline constexpr int kErrorUnknownBarcodeVersion = 60;
inline constexpr int kErrorOpenAmountPositive = 61;
inline constexpr int kErrorProgramTooOld = 62;

// Warnings (AskWarning).
// Asked before a record is deleted: "<title> ollaan poistamassa\nOletko varma ?"
inline constexpr int kWarningDeleting = 1;
inline constexpr int kWarningDeleteStockGroup = 2;
inline constexpr int kWarningDeleteProduct = 3;
inline constexpr int kWarningUnsavedChanges = 4;
inline constexpr int kWarningStockUpdateFailed = 5;
inline constexpr int kWarningInvoiceDate = 6;

// Warnings with Cancel (AskWarningCancel).
inline constexpr int kWarningCancelUnsavedChanges = 1;
inline constexpr int kWarningCancelReplacePrice = 2;

// Questions (AskQuestion).
inline constexpr int kQuestionQuit = 1;
inline constexpr int kQuestionSaveOrder = 2;
inline constexpr int kQuestionWorkDone = 3;
inline constexpr int kQuestionRestToBackorder = 4;
inline constexpr int kQuestionPrintDeliveryNote = 5;
inline constexpr int kQuestionPrintInvoice = 6;
inline constexpr int kQuestionPrintCashInvoice = 7;
inline constexpr int kQuestionPrintOrderConfirmation = 8;
inline constexpr int kQuestionPrintWorkOrder = 9;
inline constexpr int kQuestionPrintWaybill = 10;
inline constexpr int kQuestionPrintParcelLabels = 11;
inline constexpr int kQuestionPrintPackageCard = 12;
inline constexpr int kQuestionCancelOrder = 13;
inline constexpr int kQuestionRemoveFromOriginal = 14;
inline constexpr int kQuestionCreateFolder = 15;
inline constexpr int kQuestionCashDiscountShortfall = 16;
inline constexpr int kQuestionLeaveOpen = 17;
inline constexpr int kQuestionInterestInvoice = 18;
inline constexpr int kQuestionLateCashDiscount = 19;
inline constexpr int kQuestionExcessCashDiscount = 20;
inline constexpr int kQuestionPrintOrderList = 21;
inline constexpr int kQuestionPrintArrivalList = 22;
inline constexpr int kQuestionUpdateStockValue = 23;
inline constexpr int kQuestionReuseLabelList = 24;
inline constexpr int kQuestionOpenAsCashDiscount = 25;
inline constexpr int kQuestionPaidZero = 26;
inline constexpr int kQuestionSavePurchaseOrder = 27;
inline constexpr int kQuestionPrintPurchaseOrder = 28;
inline constexpr int kQuestionUpdateContractPrice = 29;
inline constexpr int kQuestionReturnToStock = 30;
inline constexpr int kQuestionStopConversion = 31;
inline constexpr int kQuestionCloseCashSale = 32;
inline constexpr int kQuestionClearSale = 33;
inline constexpr int kQuestionManualDueDates = 34;
inline constexpr int kQuestionSaveForInvoicing = 35;
inline constexpr int kQuestionMoveToPaid = 36;
inline constexpr int kQuestionMoveToReceivables = 37;
inline constexpr int kQuestionCreditLimit = 38;
inline constexpr int kQuestionDeleteTerminalFile = 39;
inline constexpr int kQuestionSaveOffer = 40;
inline constexpr int kQuestionPrintOffer = 41;
inline constexpr int kQuestionDeleteOffers = 42;
inline constexpr int kQuestionSaveOfferTemplate = 43;
// The question asked before printing a sales document of print kind 1
// (delivery note) to 8 (package card): the print questions follow the kinds.
constexpr int PrintQuestionOf(int printKind) {
    return kQuestionPrintDeliveryNote - 1 + printKind;
}

// Notices (ShowNotice).
inline constexpr int kNoticeContractPrice = 1;
inline constexpr int kNoticeNoProducts = 2;
inline constexpr int kNoticeCheckStock = 3;
inline constexpr int kNoticeNoRights = 4;
inline constexpr int kNoticeInvoiceNumberChanged = 6;
inline constexpr int kNoticeContractPriceStored = 7;
inline constexpr int kNoticeNoPaymentDifferences = 8;

// The text the box of that kind shows for the code and extra text. Pure.
QString ComposeMessage(MessageBoxKind kind, int code, const QString& text = {});

// The box's caption: "Virhe", "Varoitus", "Kysymys" or "Ilmoitus".
QString MessageCaption(MessageBoxKind kind);

// "Virhe", OK, error icon.
void ShowErrorMessage(int code, const QString& text = {});

// "Varoitus", Yes/No, warning icon. Returns kResultYes (6) or kResultNo (7).
int AskWarning(int code, const QString& text = {});

// "Varoitus", Yes/No/Cancel, warning icon. Returns kResultYes (6), kResultNo (7)
// or kResultCancel (2); Escape gives Cancel.
int AskWarningCancel(int code, const QString& text = {});

// "Kysymys", Yes/No, question icon. Returns kResultYes (6) or kResultNo (7).
int AskQuestion(int code, const QString& text = {});

// "Ilmoitus", OK, information icon.
void ShowNotice(int code, const QString& text = {});

} // namespace orvel
