#pragma once

#include "shell/dialogs/ok_dialog.h"

#include <QString>

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace orvel {

class CalendarDateEdit;
class DO3Maksehto;
class NumberEdit;

// What the arrival dialog shows and gives back, for callers that fill and
// read it in one step. Dates are day numbers, 0 for none.
struct PurchaseInvoiceArrival {
    QString supplierName;
    QString supplierDepartment;
    QString iban;
    QString orderNumber;
    std::int32_t ownInvoiceNumber = 0;
    QString supplierInvoiceNumber;
    int invoiceDate = 0;
    int cashDate = 0;
    int netDate = 0;
    double total = 0;
    double vatTotal = 0;
    // Given back without blanks.
    QString reference;
};

// "Ostolaskutiedot": the data of a supplier's invoice as it arrives for a
// purchase order. The caller fills the fields, shows the dialog and reads
// them back after OK; the dialog stores nothing itself. The due dates follow
// the invoice date by the order's payment terms until the user says they are
// typed by hand, and terms without net days (or without terms) leave the net
// date to be typed; an invoice date far ahead is questioned; the payment
// reference must pass the Finnish check (blanks between its groups allowed);
// a bank barcode can fill the reference and the net date.
class TUIP3Ostolasksaap : public TVEK3OK {
    Q_OBJECT
public:
    // terms: the order's payment terms, borrowed for the dialog's life.
    TUIP3Ostolasksaap(QWidget* owner, const DO3Maksehto& terms);
    ~TUIP3Ostolasksaap() override;

    // Every field from the arrival, the IBAN in groups of four.
    void ShowArrival(const PurchaseInvoiceArrival& arrival);
    // What the user confirmed; read after OK.
    PurchaseInvoiceArrival Arrival() const;

    // The supplier's IBAN, shown in groups of four.
    void SetIban(const QString& iban);
    // The reference as the caller stores it: without blanks.
    QString Reference() const;

    // OK closes only with an invoice date, derivable due dates and a valid
    // reference; Cancel always closes.
    void done(int result) override;

    // Due dates from the invoice date and the terms; false when no net date
    // results: the invoice date missing (focus there), or terms that give no
    // net date and none typed (focus on the net date).
    bool ComputeDueDates();
    // The reference check; false (error, focus on the reference) when it fails.
    bool CheckReference();

    // Entering and leaving the fields.
    void EditLaskupaivaEnter();
    void EditLaskupaivaExit();
    void EditLaskupaivaPopupOpen();
    void EditKassapaivaEnter() { heldDueDate_ = DayOf(EditKassapaiva); }
    void EditNettopaivaEnter() { heldDueDate_ = DayOf(EditNettopaiva); }
    void EditKassapaivaExit() { DueDateExit(EditKassapaiva); }
    void EditNettopaivaExit() { DueDateExit(EditNettopaiva); }
    void EditPankkiviiteEnter();
    void EditPankkiviiteExit();
    // "Lue pankkiviivakoodi": the barcode prompt, then ApplyBankBarcode.
    void BtnPankkieanClick();
    // The reference and net date of a typed or scanned bank barcode.
    void ApplyBankBarcode(const QString& barcode);

    // 1 once the user confirmed typing the due dates by hand.
    int ManualDueDates() const { return manual_; }

    QLineEdit* ViewToimittaja;
    QLineEdit* ViewOsasto;
    QLineEdit* ViewIban;
    QLineEdit* ViewTilausno;
    NumberEdit* ViewOmalasku;
    QLineEdit* EditToimlasku;
    CalendarDateEdit* EditLaskupaiva;
    CalendarDateEdit* EditKassapaiva;
    CalendarDateEdit* EditNettopaiva;
    NumberEdit* NumLaskusumma;
    NumberEdit* NumAlvyht;
    QLineEdit* EditPankkiviite;
    QPushButton* BtnPankkiean;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int DayOf(const CalendarDateEdit* field);
    void DueDateExit(CalendarDateEdit* field);
    void FocusField(QWidget* field);

    const DO3Maksehto& terms_;
    int manual_ = 0;
    int heldInvoiceDate_ = 0;
    int heldDueDate_ = 0;
    QString heldReference_;
    // While the dialog moves the focus itself, leaving a field is no edit
    // (entering one still holds its value).
    bool deriving_ = false;
};

} // namespace orvel
