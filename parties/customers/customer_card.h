#pragma once

#include "shell/edit_dialog.h"
#include "shell/picker_references.h"

#include <QHash>

#include <array>
#include <cstdint>
#include <memory>

class QButtonGroup;
class QGridLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace orvel {

class CBUS3Asiakas;
class DA3OrvelDbObj;
class DO3Asiakas;
class NumberEdit;

// The customer card: the role row, SIDOSDET, the mailing and delivery
// addresses and the customer's layouts, on three pages. It edits the list's
// current DO3Asiakas in place. Sixteen reference fields take a code (looked
// up without a message; an unknown code opens the field's picker) or a row
// picked from their picker.
class TUIE3Asiakas : public TVEK3Editdb {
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

    void ResetRecord(std::uint8_t clearObject) override;
    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    // Before every save: 0 go on, 1 refuse.
    int ConfirmKeyAndNumber();
    // Records the number taken in the prompt as used, once.
    void StoreTakenNumber();
    // Shows the references of a kind (0: all) in their fields.
    void ShowReferences(int kind);
    // On leaving a changed code field: clears, looks up or opens the picker.
    void ResolveCodeField(int kind);
    // The object (freed here) into the reference of the kind.
    void AssignReference(int kind, std::unique_ptr<DA3OrvelDbObj> object, bool focus);
    // The browse button of the kind.
    void BrowseReference(int kind);
    void OpenLayoutPicker(std::int16_t type, std::int16_t number);
    void PageFormChange();
    void MenuF5Click();
    void MenuPopupCtrlDelClick();

    // The alphabetisation key being edited and the number to record.
    QString AlphaKey;
    std::int32_t TakenNumber = 0;

    // "&Asiakas"
    QLineEdit* EditNimi;
    QLineEdit* EditNimi2;
    QLineEdit* EditNimi3;
    NumberEdit* NumAsnumero;
    QLineEdit* EditMyyja;
    QLabel* ViewMyyja;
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
    QAction* MenuF5;
    QAction* MenuPopupCtrlDel;

    // The reference field of a kind, and the kind of a field (0 for none).
    QLineEdit* ReferenceField(int kind) const;
    int KindOfField(const QWidget* field) const;
    // The open picker of a pick id, or null.
    QWidget* OpenPicker(int pickId) const { return pickers_.Get(pickId); }

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCustomerPage();
    void BuildDetailsPage();
    void BuildAddressPage();
    QLineEdit* AddReferenceRow(QWidget* page, QGridLayout* grid, int kind, const QString& editName,
                               const QString& caption, const QString& mask, int maxLength, const QString& viewName,
                               QLabel** view, const QString& buttonName, const QString& hint);
    void ShowReference(int kind);
    std::unique_ptr<DA3OrvelDbObj> LookUp(int kind, const QString& text) const;
    QWidget* MakePicker(int kind);
    int PickIdOfKind(int kind) const;
    std::int16_t LayoutTypeOfKind(int kind) const;
    void FlushPendingExit();
    QString RadioState() const;

    DO3Asiakas* customer_;
    CBUS3Asiakas* business_;
    PickerReferences pickers_;
    std::array<QLineEdit*, 17> referenceFields_{};
    std::array<QLabel*, 17> referenceViews_{};
    // The code field entered last and its text then.
    QLineEdit* enteredField_ = nullptr;
    QString enteredText_;
    // The layout kind whose picker is open.
    int layoutPickerKind_ = 0;
    // Check boxes and radio groups as shown from the object.
    QString loadedChoices_;
    QHash<QLineEdit*, bool> modified_;
};

} // namespace orvel
