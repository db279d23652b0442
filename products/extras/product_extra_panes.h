#pragma once

#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "shell/lists/middle_form_editor.h"
#include "shell/lists/middle_form_list.h"
#include "shell/lists/picker_references.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QLineEdit;
class QToolButton;

namespace orvel {

class NumberEdit;
class TVEK3Editdb;

// A row just read shown in its editor: fields, nothing modified, caption.
void ShowLoadedRecord(TVEK3Editdb& editor);

// What the product's supplier and text panes share: the product copy, the
// read-only "Tuote" field, the table limited to the product, the search in one
// text field, and rows written and deleted with the product's flag bit kept in
// step (product_extras.h). The product list makes a pane, calls OpenList and
// then ShowProduct whenever its current product changes.
class ProductExtraPane : public TVEK1Tablelist {
    Q_OBJECT
public:
    // Opens the table and updates the menus; throws (message shown) on failure.
    void OpenList();
    // Takes the copy; limits the table to the product and shows it.
    virtual void ShowProduct(std::unique_ptr<COB1Tuotteet> product);
    const COB1Tuotteet& product() const { return *product_; }

    void GetRecordTitle(QString& title) override;
    int DeleteCurrent() override;
    void SetErrorFlag(std::uint8_t flag) override { module_->ErrorFlag = flag; }
    std::uint8_t GetErrorFlag() override { return module_->ErrorFlag; }
    void SearchByCode() override;
    void SearchByName() override { SearchByCode(); }

    QLineEdit* EditTuote;

protected:
    ProductExtraPane(QWidget* owner, std::unique_ptr<TVEK1AFRTable> module, const QString& searchField);
    ~ProductExtraPane() override;

    // The bit of the rows this pane shows.
    virtual std::int16_t FlagBit() const = 0;
    // Writes row (new or the locked current one) and keeps the bit in step.
    int WriteRow(DA3OrvelObj* row, bool isNew);

    // The editor's side of add and change, the same for every pane: the
    // current row read (locked) into record, completed, and shown in the open
    // editor (0 = shown); and the editor's fields over a copy of record (a new
    // row starts empty) for the product, finished and written (0 = written).
    template <class Row> int LoadEditorRow(Row& record, const std::function<void(Row&)>& complete = {}) {
        if (Editor == nullptr)
            return 1;
        record.Clear();
        if (module_->EditReadInto(&record) != 0)
            return 1;
        if (complete)
            complete(record);
        ShowLoadedRecord(*Editor);
        return 0;
    }
    template <class Row> int SaveEditorRow(Row& record, const std::function<void(Row&)>& finish = {}) {
        if (Editor == nullptr)
            return 1;
        const bool isNew = Editor->GetNewMode() == 1;
        Row row;
        if (!isNew)
            row.Assign(&record);
        Editor->SetRecordObject(&row);
        Editor->FieldsToObject();
        Editor->SetRecordObject(&record);
        if (row.TuoteID == 0)
            row.TuoteID = product_->TuoteID;
        if (finish)
            finish(row);
        return WriteRow(&row, isNew);
    }
    TVEK1AFRTable& module() { return *module_; }

    std::unique_ptr<COB1Tuotteet> product_;

private:
    std::unique_ptr<TVEK1AFRTable> module_;
    QString searchField_;
};

// "Tuotteen toimittajat" (window 230): the product's suppliers with the
// supplier's own number, name and price.
class TTuottoimBase : public ProductExtraPane {
    Q_OBJECT
public:
    TTuottoimBase(QWidget* owner, TVEK1Database* database);

    void OpenEditor(std::uint8_t isNew) override;
    int LoadEditor() override;
    int SaveEditor() override;

    COB1Tuottoim Record;

protected:
    std::int16_t FlagBit() const override;
};

// "Tuotteen lisätekstit : Myyntitilaus" / "Ostotilaus" (window 231): the
// numbered text lines of one kind.
class TTuottextBase : public ProductExtraPane {
    Q_OBJECT
public:
    TTuottextBase(QWidget* owner, TVEK1Database* database);

    void ShowProduct(std::unique_ptr<COB1Tuotteet> product) override;
    void OpenEditor(std::uint8_t isNew) override;
    int LoadEditor() override;
    int SaveEditor() override;
    // ProductTextKind 1 sales-order or 2 purchase-order texts.
    void ShowKind(std::int16_t kind);
    void MenuNMyyntextClick() { ShowKind(1); }
    void MenuNOstotextClick() { ShowKind(2); }
    std::int16_t kind() const { return kind_; }

    COB1Tuottext Record;
    QAction* MenuNMyyntext;
    QAction* MenuNOstotext;

protected:
    std::int16_t FlagBit() const override;

private:
    std::int16_t kind_ = 1;
};

// "Toimittajan nimike": a supplier's number, name and price for the product.
// The supplier is chosen only from the supplier list (button or F5).
class TTuottoimEdit : public TVEK2Editdb {
    Q_OBJECT
public:
    TTuottoimEdit(QWidget* ownerPane, std::uint8_t newMode, COB1Tuottoim* record);
    ~TTuottoimEdit() override;

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;
    void SBToimittajaClick();
    QWidget* OpenPicker() const { return pickers_.Get(kPickSupplier); }
    // The supplier chosen in the list: its names shown, its id kept.
    void TakeSupplier(std::int32_t partyId);

    QLineEdit* EditToimittaja;
    QToolButton* SBToimittaja;
    QLineEdit* EditOsasto;
    QLineEdit* EditTuotenumero;
    QLineEdit* EditTuotenimi;
    NumberEdit* NumOstohinta;
    NumberEdit* NumKerroin;
    QButtonGroup* RGEnsisija;
    QAction* MenuF5;

    static constexpr int kPickSupplier = 91;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    COB1Tuottoim* Row() const { return static_cast<COB1Tuottoim*>(GetRecordObject()); }

    PickerReferences pickers_;
    std::int32_t supplierId_ = 0;
    int loadedPriority_ = 0;
};

// "Lisäteksti": one text line and its line number.
class TTuottextEdit : public TVEK2Editdb {
    Q_OBJECT
public:
    TTuottextEdit(QWidget* ownerPane, std::uint8_t newMode, COB1Tuottext* record);

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    QLineEdit* EditTeksti;
    QLineEdit* NumRivino;

private:
    COB1Tuottext* Row() const { return static_cast<COB1Tuottext*>(GetRecordObject()); }
};

} // namespace orvel
