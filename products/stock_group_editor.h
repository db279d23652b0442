#pragma once

#include "shell/lists/older_form_editor.h"
#include "shell/lists/picker_references.h"

#include <cstdint>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace orvel {

class COB1Tuoteryhma;

// The stock group dialog ("Varastoryhmä"), opened, loaded and saved by its
// owner list: GroupToFields shows a group, FieldsToGroup reads the fields
// back. The account buttons open the account picker (7) and the VAT-code
// button the VAT-code picker (6); a pick fills the field.
class TEPxVarryhma : public TVEKEditdb {
    Q_OBJECT
public:
    TEPxVarryhma(QWidget* ownerList, std::uint8_t newMode);
    ~TEPxVarryhma() override;

    void GroupToFields(const COB1Tuoteryhma& group);
    void FieldsToGroup(COB1Tuoteryhma& group);

    std::uint8_t ClearFields() override;
    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;

    // tag 1 the sales account, 2 the purchase account.
    void SBMyyntitiliClick(int tag);
    void SBAlvkoodiClick();
    void EditRyhmaAfterExit() { UpdateCaption(); }

    // The chosen StockKind.
    int StockKindItem() const;
    void SetStockKindItem(int kind);

    QLineEdit* EditRyhma;
    QLineEdit* EditRyhmanimi;
    QLineEdit* NumMyyntitili;
    QToolButton* SBMyyntitili;
    QLineEdit* NumOstotili;
    QToolButton* SBOstotili;
    QLineEdit* NumProvisio;
    QLineEdit* NumAlvkoodi;
    QToolButton* SBAlvkoodi;
    QLineEdit* ViewAlvpros;
    QGroupBox* RGVarastolaji;
    QWidget* OpenPicker(int pickId) const { return pickers_.Get(pickId); }

    static constexpr int kPickVatCode = 6;
    static constexpr int kPickAccount = 7;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // VAT code 1 with its percentage, the first stock kind.
    void SetDefaults();
    void ShowVatPercent();
    void RememberStockKind() { rememberedKind_ = StockKindItem(); }

    QButtonGroup* kinds_;
    QLineEdit* accountField_ = nullptr; // the field a picked account goes into
    PickerReferences pickers_;
    int rememberedKind_ = 0;
};

} // namespace orvel
