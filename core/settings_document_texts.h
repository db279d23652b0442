/*
 * Holds the text lines printed on documents as one plain struct, which SettingsValues takes as a
 * base; DocumentTextGroup() returns that part of the single shared object. Texts start empty.
 */
#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// Settings group 3: document texts.
struct DocumentTextSettings {
    // Each line is a member of its own, not an array element, so code cannot loop over them by
    // index.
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
    // Off by default, so a filled CashDayExtraText alone does not turn this on.
    bool PrintCashDayExtraText = false;
    QString FactoringTextLine1, FactoringTextLine2, FactoringTextLine3, FactoringTextLine4, FactoringTextLine5,
        FactoringTextLine6;
};

// This group of the process-wide settings (Settings()).
DocumentTextSettings& DocumentTextGroup();

} // namespace orvel
