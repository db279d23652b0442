#pragma once

#include "data/products/material_objects.h"
#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/picker_references.h"
#include "shell/lists/table_list_form.h"

#include <QString>

#include <cstdint>
#include <memory>

class QAction;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace orvel {

class CBUS3Tuotemate;
class TDV3Tuotemate;
class TUIE3Tuotemate;

// "Tuotteen materiaalit" (window 242): the live materials of the product list's
// current product, in code order. The product list opens it (OpenTable) and
// calls ShowProduct when it makes the pane and whenever its product changes.
// Links are added and changed through TUIE3Tuotemate and deleted here.
class TUIL3Tuotemate : public TVEK3Listform {
    Q_OBJECT
public:
    explicit TUIL3Tuotemate(QWidget* owner);
    ~TUIL3Tuotemate() override;

    // Opens the link table; SilentAbort (message shown) when it cannot be opened.
    void OpenTable();
    // Nothing for null; otherwise shows the product and lists its materials.
    void ShowProduct(const LinkedProduct* product);
    const LinkedProduct& product() const { return product_; }

    std::uint8_t RefreshList() override;
    void NextRow() override;
    void PriorRow() override;
    void SearchByCode() override;
    void SearchByName() override;
    // Moves to the first listed material whose code starts with code (without
    // regard to case); false when none does.
    bool LocateCode(const QString& code);

    // 1 adds a link, 0 changes the current one; the editor is modal.
    void OpenEditor(std::uint8_t isNew);
    // The current link is positioned and read (locked) into the editor; 0 = read.
    int LoadEditor();
    // The editor's link stored: its typed code settles the material first
    // (a code that no live material has refuses the save). 0 = stored.
    int SaveEditor();
    // After warning 1 ("Tuotemateriaali"), the current link deleted.
    void DeleteCurrent();
    bool IsEmpty() const;

    QLineEdit* EditTuote;
    QTableWidget* Grid;
    QAction* MenuMLisaa;
    QAction* MenuMMuuta;
    QAction* MenuMPoista;
    TUIE3Tuotemate* Editor = nullptr;

protected:
    bool WindowMessage(int message, int wParam, int lParam, int& result) override;

private:
    // The link table positioned on the listed row's link id.
    bool PositionOnCurrent();
    void UpdateMenus();

    std::unique_ptr<CBUS3Tuotemate> business_;
    TDV3Tuotemate* table_ = nullptr;
    LinkedProduct product_;
    std::uint8_t editorIsNew_ = 0;
};

// The editor of one link ("Materiaali tuotteelle : ..."): the material by its
// code, chosen from the material register (list button or F5), or typed.
class TUIE3Tuotemate : public TVEK3Editdb {
    Q_OBJECT
public:
    TUIE3Tuotemate(QWidget* ownerPane, const LinkedProduct& product, DA3OrvelObj* record, std::uint8_t newMode);
    ~TUIE3Tuotemate() override;

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override { ShowMaterial(); }
    void FieldsToObject() override;

    // The link's material code and name into the fields.
    void ShowMaterial();
    void SetMaterial(std::unique_ptr<DO3Materiaali> material);
    // A changed code: empty leaves the link without a material, a known one
    // takes it, an unknown one opens the register.
    void ResolveMaterial();
    void SBMateriaaliClick();
    QWidget* OpenPicker() const { return pickers_.Get(kPickMaterial); }

    QToolButton* SBMateriaali;
    QLineEdit* EditMateriaalitunnus;
    QLineEdit* ViewMateriaalitext;
    QAction* MenuF5;

    static constexpr int kPickMaterial = 110;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DO3Tuotemate* Link() const;

    LinkedProduct product_;
    QString codeAtEntry_;
    PickerReferences pickers_;
};

} // namespace orvel
