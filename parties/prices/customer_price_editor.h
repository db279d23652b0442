#pragma once

#include "data/parties/party_objects.h"
#include "data/products/stock_records.h"
#include "shell/dialogs/ok_dialog.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace orvel {

class TAsiahintView;

// "Asiakashinta": the editor of one contract price. The product fields work
// only for a new price; a change keeps its product.
class TAsiahintEdit : public QDialog {
    Q_OBJECT
public:
    TAsiahintEdit(TAsiahintView* list, bool isNew, const COB1Asiahint& record);

    bool IsModified() const;
    // Group and product number given, and the product found.
    bool ValidateFields();
    void UpdateCaption();
    void InitNewRecord();
    void ObjectToFields();
    void FieldsToObject();
    // Finds the product of the typed group and number; false when none.
    bool LookUpProduct();
    void BtnTaltClick();
    void NumAlvkoodiExit();

    QLineEdit* EditRyhma;
    QLineEdit* EditTuotenumero;
    QLineEdit* EditTuotenimi;
    QLineEdit* NumHinta;
    QLineEdit* NumAlennus;
    QLineEdit* NumAlvkoodi;
    QLineEdit* ViewAlvpros;
    QLineEdit* EditValuutta;
    QLineEdit* NumValkurssi;
    QPushButton* BtnTalt;
    QPushButton* BtnPer;

    COB1Asiahint Record;

private:
    void reject() override;

    TAsiahintView* list_;
    bool isNew_;
};

// "Kopio hinnat asiakkaalle": the customer the prices are copied to.
class TUIP3AsiahintKop : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3AsiahintKop(QWidget* owner);
    ~TUIP3AsiahintKop() override;

    const DO3Asiakas& Target() const { return target_; }
    void TakeTarget(const DO3Asiakas& customer);
    void SBAsiakasClick();

    // Asked before a copied price replaces the target's: the product's group,
    // number and name, each on a line of its own; the box adds the empty line,
    // "Asiakkaalla on jo hinta tuotteelle." and "Korvataanko hinta ?".
    // kResultYes, kResultNo or kResultCancel.
    static int ConfirmReplace(const QString& group, const QString& number, const QString& name);

    QLineEdit* ViewNimi;
    QLineEdit* ViewNimi2;
    QToolButton* SBAsiakas;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    DO3Asiakas target_;
    QPointer<QWidget> picker_;
};

} // namespace orvel
