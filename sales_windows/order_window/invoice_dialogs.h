#pragma once

#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

#include <QStringList>

#include <cstdint>

class QLineEdit;
class QToolButton;

namespace orvel {

class DO3Valuutta;
class NumberEdit;
class RadioChoice;

// The invoice dialogs a sales order and a purchase order share: each works
// on references to the document's own fields, writes them back on OK and
// leaves them untouched on cancel.

// The invoice types by their stored number: domestic, EU, abroad.
const QStringList& InvoiceTypeCaptions();
// The invoice kinds by their stored number.
const QStringList& InvoiceKindCaptions();

// "Laskulaji": the key row's invoice type and kind, shown read only unless
// enabled is 1.
class InvoiceKindDialog : public TVEK3OK {
    Q_OBJECT
public:
    InvoiceKindDialog(QWidget* owner, const QString& objectName, std::uint8_t enabled, std::int16_t& invoiceType,
                      std::int16_t& invoiceKind);

    void done(int result) override;

    RadioChoice* RGLaskutyyppi;
    RadioChoice* RGLaskulaji;

private:
    std::int16_t& invoiceType_;
    std::int16_t& invoiceKind_;
};

// The fields of a document that its currency dialog shows. The rates are
// kept as markkas per unit of the currency.
struct OrderCurrencyFields {
    std::int16_t& invoiceType;
    QString& currency;
    double& documentRate; // the sales or purchase rate
    double& invoicingRate;
    double& paymentRate;
    double& tolerance;
    double& creditShare;
};

// "Valuuttatiedot": the invoice type, the currency and its three rates (shown
// as currency units per euro), the tolerance and the credit share.
class OrderCurrencyDialog : public TVEK3OK {
    Q_OBJECT
public:
    // The document's own rate field is named and captioned by the document
    // ("NumMyynkurs", "Myyntikurssi").
    OrderCurrencyDialog(QWidget* owner, const QString& objectName, const QString& rateName, const QString& rateCaption,
                        OrderCurrencyFields fields);
    ~OrderCurrencyDialog() override;

    void done(int result) override;

    // A currency picked from the register: its code, and its invoicing rate
    // into all three rate fields (1 for "EUR" in any case): the invoicing
    // rate is what the other party bills at.
    void TakeCurrency(const DO3Valuutta& currency);
    // SBValuutta and F5: the currency register as a picker on the typed code.
    void SBValuuttaClick();

    RadioChoice* RGLaskutyyppi;
    QLineEdit* EditValkoodi;
    QToolButton* SBValuutta;
    NumberEdit* NumLaskukurs;
    NumberEdit* NumMaksukurs;
    NumberEdit* NumVaihteluraja;
    NumberEdit* NumHyvitysosuus;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    NumberEdit* DocumentRateField() const { return documentRate_; }

private:
    NumberEdit* documentRate_;
    OrderCurrencyFields fields_;
    PickerReferences pickers_;
};

} // namespace orvel
