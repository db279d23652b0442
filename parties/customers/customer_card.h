/*
 * Declares the customer card as a class on top of PartyCard, which supplies the dialog and calls
 * back into it. The public overrides check the fields and carry data between widgets and customer;
 * the protected ones serve the reference fields and are told which field is meant by a Kind value.
 * The widgets are plain pointers that the three Build methods set during construction, so none of
 * them may be used before that.
 */
#pragma once

#include "parties/party_card.h"

#include <cstdint>
#include <memory>

namespace orvel {

// Pointers to these two are enough here; code that reaches into them must include their full
// declarations.
class CBUS3Asiakas;
class DO3Asiakas;

// The customer card: the role row, SIDOSDET, the mailing and delivery
// addresses and the customer's layouts, on three pages. It edits the list's
// current DO3Asiakas in place. Sixteen reference fields take a code or a row
// picked from their picker (see PartyCard).
class TUIE3Asiakas : public PartyCard {
    Q_OBJECT
public:
    // The reference kinds of the card's fields.
    enum Kind {
        KindSalesperson = 1,
        KindGroup = 2,
        KindInvoicingCustomer = 3,
        KindDistrict = 4,
        KindPaymentTerms = 5,
        KindCurrency = 6,
        KindDeliveryMethod = 7,
        KindDeliveryTerms = 8,
        KindVatCode = 9,
        KindAccount = 10,
        // The layout kinds must stay consecutive from here to KindParcelLabelLayout, because they
        // are recognised by range and used as a table index after subtracting this value.
        KindInvoiceLayout = 11,
        KindCashInvoiceLayout = 12,
        KindDeliveryNoteLayout = 13,
        KindConfirmationLayout = 14,
        KindOfferLayout = 15,
        KindParcelLabelLayout = 16,
    };

    // business: the list's business object (numbers of series 7).
    TUIE3Asiakas(QWidget* ownerList, DO3Asiakas* customer, std::uint8_t newMode, CBUS3Asiakas* business);
    ~TUIE3Asiakas() override;

    // Returns 1 when the card may be saved and 0 after showing what is missing.
    std::uint8_t ValidateFields() override;
    void ObjectToFields() override;
    void FieldsToObject() override;
    void PageFormChange() override;
    void MenuPopupCtrlDelClick() { ClearPartyField(); }

    // "&Asiakas"
    NumberEdit* NumAsnumero;
    QLineEdit* EditMyyja;
    QLabel* ViewMyyja;
    // A QLineEdit in spite of its prefix, like the other reference fields named this way;
    // NumAsnumero and the money fields are real NumberEdits.
    QLineEdit* NumAsryhma;
    QLabel* ViewAsryhma;
    QLineEdit* EditMaksehto;
    QLabel* ViewMaksehto;
    QLineEdit* EditValuutta;
    QLabel* ViewValuutta;
    QLineEdit* EditMyynpiiri;
    QLabel* ViewMyynpiiri;
    QLineEdit* EditLaslahios;
    QLineEdit* EditLaspostios;
    QLineEdit* EditLasmaa;
    QLineEdit* EditLasmaakoodi;
    // Shows the name of the invoicing customer itself, so it has no view label.
    QLineEdit* EditLaskutetas;
    QLineEdit* EditToimlahios;
    QLineEdit* EditToimpostios;
    QLineEdit* EditToimmaa;
    QLineEdit* EditPuhelin;
    QLineEdit* EditFaksi;
    QLineEdit* EditVATNum;
    NumberEdit* NumSaldo;
    NumberEdit* NumLuottoraja;
    QButtonGroup* RGAsiakaslaji;
    QCheckBox* CBPienlasku;
    // Checked means inactive.
    QCheckBox* CBAktiivi;
    // "&Lisätiedot"
    QLineEdit* LViewNimi;
    QLineEdit* LViewNimi2;
    QLineEdit* LViewNimi3;
    QLineEdit* EditRivial;
    NumberEdit* NumLaskual1;
    NumberEdit* NumLaskual2;
    QLineEdit* EditToimtapa;
    QLabel* ViewToimtapa;
    QLineEdit* EditToimehto;
    QLabel* ViewToimehto;
    QLineEdit* NumAlvkoodi;
    QLabel* ViewAlvkoodi;
    QLineEdit* NumMyyntitili;
    QLabel* ViewMyyntitili;
    QLineEdit* EditBIC;
    QLineEdit* EditIBAN;
    QLineEdit* EditVakioviite;
    QLineEdit* EditToimtunnus;
    QLineEdit* EditLisateksti;
    QButtonGroup* RGKausilas;
    QButtonGroup* RGHinta;
    QButtonGroup* RGTuotriviyhd;
    QCheckBox* CBELasku;
    QCheckBox* CBValittaja;
    QCheckBox* CBToimpiste;
    QCheckBox* CBBasware;
    QCheckBox* CBFactoring;
    // "&Osoite + Lomake"
    QLineEdit* OViewNimi;
    QLineEdit* OViewNimi2;
    QLineEdit* OViewNimi3;
    QLineEdit* EditWWW;
    QLineEdit* EditEmail;
    QLineEdit* EditPostlahiosoite;
    QLineEdit* EditPostpostiosoite;
    QLineEdit* EditPostmaa;
    QLineEdit* NumLaskulom;
    QLabel* ViewLaskulom;
    QLineEdit* NumKatlaskulom;
    QLabel* ViewKatlaskulom;
    QLineEdit* NumLahetelom;
    QLabel* ViewLahetelom;
    QLineEdit* NumKollitarlom;
    QLabel* ViewKollitarlom;
    QLineEdit* NumVahvislom;
    QLabel* ViewVahvislom;
    QLineEdit* NumTarjouslom;
    QLabel* ViewTarjouslom;
    QCheckBox* CBLahviivakoodi;
    QCheckBox* CBVahviivakoodi;

    QWidget* TabSivu2;
    QWidget* TabSivu3;
    QAction* MenuPopupCtrlDel;

protected:
    // Gives the code and the name to show; a part that does not apply stays empty.
    std::pair<QString, QString> ReferenceText(int kind) const override;
    // The caller owns the result, which is null for kinds not handled here.
    std::unique_ptr<DA3OrvelDbObj> LookUp(int kind, const QString& text) const override;
    QWidget* MakePicker(int kind, const QString& text) override;
    // A null source clears a layout reference.
    void TakeReference(int kind, const DA3OrvelDbObj* source) override;

private:
    void BuildCustomerPage();
    void BuildDetailsPage();
    void BuildAddressPage();

    // Not deleted by this class; the list's object must outlive the card.
    DO3Asiakas* customer_;
};

} // namespace orvel
