#pragma once

#include "shell/lists/older_form_editor.h"
#include "shell/lists/picker_references.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QGridLayout;
class QLineEdit;
class QToolButton;

namespace orvel {

class CUIP2Tuotehaku;
class CalendarDateEdit;
class DocumentProductLookup;
class NumberEdit;

// What the order-list and arrival row editors share: the product found by
// the row lookup from group, number and name (read only unless new), the
// supplier picked from the supplier list, a date whose modified mark follows
// only a changed date, and the caption "Tuote : " with group and number. The
// subclass builds its fields in between with the Add* helpers and calls
// FinishFields; its product handover comes through ProductFound.
class PurchaseRowEditorBase : public TVEKEditdb {
    Q_OBJECT
public:
    // The lookup's next control, after the three product fields, is the
    // subclass's; it is given to FinishFields.
    PurchaseRowEditorBase(QWidget* ownerList, std::uint8_t newMode, const QString& tabCaption);
    ~PurchaseRowEditorBase() override;

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;

    // SBToimitta: the supplier list as a picker (made once).
    void SBToimittaClick();
    // "&Valitse kenttään" (F5): the product list, the calendar or the
    // supplier list by the field that has the focus.
    void MenuF5Click();
    // "&Hae tuote" (Ctrl+F): the lookup's product search form.
    void MenuCtrlFClick();
    // Leaving the product number: the lookup looks the typed product up.
    void EditTuotenumeroExit();
    void EditPaivaEnter();
    void EditPaivaExit();
    // A supplier chosen in the supplier list: its name and department into
    // the fields (marked changed), its id kept, the focus to the quantity.
    void TakeSupplier(std::int32_t partyId, const QString& name, const QString& department);

    CUIP2Tuotehaku& Lookup();
    std::int32_t ProductId() const { return productId_; }
    std::int32_t SupplierId() const { return supplierId_; }

    QLineEdit* EditRyhma;
    QLineEdit* EditTuotenumero;
    QLineEdit* EditTuotenimi;
    QToolButton* SBTuote;
    NumberEdit* NumMaara;
    QLineEdit* EditYksikko;
    CalendarDateEdit* EditPaiva;
    QLineEdit* EditToimittaja;
    QLineEdit* EditOsasto;
    QToolButton* SBToimitta;
    QAction* MenuF5;
    QAction* MenuCtrlF;

protected:
    // UM_PRODUCTLOOKUP 27: the lookup found a product (CurrentProduct).
    virtual void ProductFound();
    // Hidden ids and the lookup's remembering, as a new row starts.
    virtual void InitDefaults();

    // The fields of the page, in a two-column grid.
    QGridLayout* Grid() const { return grid_; }
    QLineEdit* AddTextField(const QString& name, const QString& caption, int length);
    NumberEdit* AddNumberField(const QString& name, const QString& caption, int integerDigits, int decimals);
    void AddProductFields();
    void AddDateField(const QString& caption);
    void AddSupplierFields();
    // The lookup over the product fields with nextControl after them; the
    // handlers connected. The fields are those IsModified and ClearModified
    // go over.
    void FinishFields(QWidget* nextControl, std::vector<QLineEdit*> fields);

    // The fields emptied, the defaults set, the marks cleared, the caption
    // updated; 1, or 0 when that failed.
    std::uint8_t ResetFields(bool dateToday);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

    std::int32_t productId_ = 0;
    std::int32_t supplierId_ = 0;

private:
    QGridLayout* grid_;
    std::unique_ptr<DocumentProductLookup> lookup_;
    PickerReferences pickers_;
    std::vector<QLineEdit*> fields_;
    int heldDate_ = 0;
    QString numberOnEnter_;
};

} // namespace orvel
