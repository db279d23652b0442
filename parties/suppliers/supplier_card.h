/*
 * Declares the form in which one supplier is edited. The list's CreateEditor builds it from the
 * mode byte, the supplier obtained from the business object and the business object itself, so
 * form and list work on the same DO3Toimitta. ObjectToFields and FieldsToObject are the two
 * directions between the widgets and that object, while the coded fields go through the overrides
 * that take a kind.
 */
#pragma once

#include "parties/party_card.h"

#include <cstdint>
#include <memory>

namespace orvel {

class CBUS3Toimitta;
class DO3Toimitta;

// The supplier card: the role row, SIDOSDET, the mailing and warehouse
// addresses and the purchase-order layout, on two pages. It edits the list's
// current DO3Toimitta in place; its reference fields are those of PartyCard.
class TUIE3Toimitta : public PartyCard {
    Q_OBJECT
public:
    // Unscoped, so a value converts to the int kind that the reference overrides take; the
    // compiler will not notice a number from some other enumeration there.
    enum Kind {
        KindGroup = 1,
        KindPaymentTerms = 2,
        KindCurrency = 3,
        KindDeliveryMethod = 4,
        KindDeliveryTerms = 5,
        KindLayout = 6,
        KindForwarder = 7,
        KindCarrier = 8,
    };

    TUIE3Toimitta(QWidget* ownerList, std::uint8_t newMode, DO3Toimitta* supplier, CBUS3Toimitta* business);
    ~TUIE3Toimitta() override;

    std::uint8_t ValidateFields() override;
    void ObjectToFields() override;
    void FieldsToObject() override;
    void PageFormChange() override;
    void MenuCtrlDelClick() { ClearPartyField(); }

    NumberEdit* NumToimno;
    QLineEdit* EditLahios;
    QLineEdit* EditPostiosoite;
    QLineEdit* EditMaa;
    QLineEdit* EditMaakoodi;
    QLineEdit* EditPuhelin;
    QLineEdit* EditFaksi;
    QLineEdit* EditVAT;
    QLineEdit* EditIBAN;
    QLineEdit* EditBIC;
    QLineEdit* EditVakioviite;
    QLineEdit* EditMaksehto;
    QLabel* ViewMaksehto;
    QLineEdit* EditValuutta;
    QLabel* ViewValuutta;
    QLineEdit* NumToimryhma;
    QLabel* ViewToimryhma;
    QLineEdit* EditToimtapa;
    QLabel* ViewToimtapa;
    QLineEdit* EditToimehto;
    QLabel* ViewToimehto;
    QButtonGroup* RGToimitlaji;
    NumberEdit* NumSaldo;
    QCheckBox* CBAktiivi;
    QLineEdit* EditWWW;
    QLineEdit* EditEmail;
    QLineEdit* OViewNimi;
    QLineEdit* OViewNimi2;
    QLineEdit* OViewNimi3;
    QLineEdit* NumOstolomake;
    QLabel* ViewOstolomake;
    QLineEdit* EditPostlahiosoite;
    QLineEdit* EditPostpostiosoite;
    QLineEdit* EditPostmaa;
    QLineEdit* EditVarlahiosoite;
    QLineEdit* EditVarpostiosoite;
    QLineEdit* EditVarmaa;
    QLineEdit* EditHuolitsija;
    QLineEdit* EditKuljliike;
    QWidget* TabSivu2;
    QAction* MenuCtrlDel;

protected:
    // The purchase-order layout, the forwarder and the carrier.
    std::pair<QString, QString> ReferenceText(int kind) const override;
    void TakeReference(int kind, const DA3OrvelDbObj* source) override;
    // Ownership of the returned object passes to the caller, whereas TakeReference is only lent
    // its source.
    std::unique_ptr<DA3OrvelDbObj> LookUp(int kind, const QString& text) const override;
    QWidget* MakePicker(int kind, const QString& text) override;

private:
    // Points at the object CreateEditor took from the business object, so that object must stay
    // alive as long as the card uses it.
    DO3Toimitta* supplier_;
};

} // namespace orvel
