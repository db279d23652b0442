#pragma once

#include "shell/edit_dialog.h"
#include "shell/picker_references.h"

#include <array>
#include <cstdint>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace orvel {

class CBUS3Toimitta;
class DA3OrvelDbObj;
class DO3Toimitta;
class NumberEdit;

// The supplier card: the role row, SIDOSDET, the mailing and warehouse
// addresses and the purchase-order layout, on two pages. It edits the list's
// current DO3Toimitta in place.
class TUIE3Toimitta : public TVEK3Editdb {
    Q_OBJECT
public:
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
    void ShowReferences(int kind);
    void ResolveCodeField(int kind);
    void AssignReference(int kind, std::unique_ptr<DA3OrvelDbObj> object, bool focus);
    void BrowseReference(int kind);
    void PageFormChange();
    void MenuF5Click();
    void MenuCtrlDelClick();

    QLineEdit* ReferenceField(int kind) const;
    int KindOfField(const QWidget* field) const;
    QWidget* OpenPicker(int pickId) const { return pickers_.Get(pickId); }

    QString AlphaKey;
    std::int32_t TakenNumber = 0;

    QLineEdit* EditNimi;
    QLineEdit* EditNimi2;
    QLineEdit* EditNimi3;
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
    QAction* MenuF5;
    QAction* MenuCtrlDel;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddReferenceRow(QWidget* page, QGridLayout* grid, int kind, const QString& name, const QString& caption,
                               const QString& mask, int length, QLabel** view, const QString& viewName,
                               const QString& buttonName);
    void ShowReference(int kind);
    int PickIdOfKind(int kind) const;
    void FlushPendingExit();

    DO3Toimitta* supplier_;
    CBUS3Toimitta* business_;
    PickerReferences pickers_;
    std::array<QLineEdit*, 9> fields_{};
    std::array<QLabel*, 9> views_{};
    QLineEdit* enteredField_ = nullptr;
    QString enteredText_;
    int partyPickerKind_ = 0;
    QString loadedChoices_;
};

} // namespace orvel
