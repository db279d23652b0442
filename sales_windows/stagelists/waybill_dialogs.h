#pragma once

#include "sales/stagelists/waybill_defaults.h"
#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

#include <QString>

#include <map>

class QLineEdit;
class QSpinBox;
class QLabel;

namespace orvel {

class COB1Myyntila;
class DO3Asiakas;
class TVEK3Database;

// The waybill data dialog: parties, stations, clauses, instructions, parcel
// rows and totals of one freight waybill. Forty of its texts are remembered
// as company settings (waybill_defaults.h); the print runs read the fields
// and never save them, the print settings' "Oletustiedot" saves them.
class TUIP3Rahtikirja : public TVEK3OK {
    Q_OBJECT
public:
    // database: where the remembered texts are (null: the session's).
    explicit TUIP3Rahtikirja(QWidget* owner, TVEK3Database* database = nullptr);
    ~TUIP3Rahtikirja() override;

    // The remembered texts into their fields (empty without settings tables).
    void LoadDefaults();
    // The forty remembered fields, written in one transaction; 0 written.
    int SaveDefaults();
    // The receiver, destination and references of the order, over the remembered values.
    void SetOrder(const COB1Myyntila& order);

    // A waybill without an order: the receiver is typed or, with F5 in its
    // name or department, picked from the customers into the caller's
    // customer and header.
    void SetBlankMode(DO3Asiakas* customer, COB1Myyntila* header);
    bool BlankMode() const { return blank_; }
    // F5 "&Valitse kenttään": the customer picker, in blank mode only.
    void MenuF5Click();
    // The picked customer into the receiver's fields, the customer and the header.
    void TakeCustomer(const DO3Asiakas& picked);
    QWidget* CustomerPicker() const { return pickers_.Get(kCustomerPick); }

    // Every field by its name (EditLahasnro, NumMyynlista, ...).
    QLineEdit* Field(const QString& name) const;
    WaybillTexts RememberedTexts() const;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    static constexpr int kCustomerPick = 37;

    TVEK3Database* database_;
    bool blank_ = false;
    DO3Asiakas* customer_ = nullptr;
    COB1Myyntila* header_ = nullptr;
    PickerReferences pickers_;
    std::map<QString, QLineEdit*> fields_;
    std::array<QLineEdit*, kWaybillRememberedTexts> remembered_{};
};

// How many parcels, how many labels and the first label position of the sheet.
class TUIP3Kollitarra : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Kollitarra(QWidget* owner);

    QSpinBox* NumKolleja;
    QSpinBox* NumTarroja;
    QSpinBox* NumEnsitarra;
    QLabel* LblNimi;
    QLabel* LblOsasto;
};

} // namespace orvel
