#pragma once

#include "parties/party_table_list.h"
#include "parties/picked_row.h"
#include "shell/dialogs/edit_dialog.h"

#include <cstdint>

class QLineEdit;

namespace orvel {

class DO3Sidoslaji;

// The captions and ids that set the customer-group and supplier-group windows
// apart; the groups themselves are SIDOSLAJI rows of one party type.
struct PartyGroupTexts {
    std::int16_t partyType;
    const char* listName;
    const char* editorName;
    // The list's caption and the grid's name column.
    const char* listCaption;
    int windowId;
    // The editor's tab and caption: "Asiakasryhmä", "Toimittajaryhmä".
    const char* groupWord;
    // The search prompt's caption.
    const char* searchCaption;
    // The editor of the list's current group.
    std::unique_ptr<TVEK3Editdb> (*makeEditor)(QWidget* list, DO3Sidoslaji* group, std::uint8_t isNew);
};

template <class Editor>
std::unique_ptr<TVEK3Editdb> MakeGroupEditor(QWidget* list, DO3Sidoslaji* group, std::uint8_t isNew) {
    return std::make_unique<Editor>(list, group, isNew);
}

// The groups of one party type, also their picker: a code and a name column,
// searched by code.
class PartyGroupList : public PartyTableList, public PickedRowSource {
    Q_OBJECT
public:
    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    std::unique_ptr<DA3OrvelDbObj> ReadPickedRow() override;

    void SearchByCode() override { SearchGroup(); }
    void SearchByName() override { SearchGroup(); }
    // The search prompt; a number goes to the nearest code, another text
    // shows the conversion error and the list stays.
    void SearchGroup();
    // The nearest group at or after the code.
    void GotoCode(std::int16_t code);

protected:
    PartyGroupList(QWidget* owner, const PartyGroupTexts& texts);

private:
    const PartyGroupTexts& texts_;
};

// The editor of one group: code and name; the party type comes with the texts.
class PartyGroupEditor : public TVEK3Editdb {
    Q_OBJECT
public:
    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    QLineEdit* NumTunnus;
    QLineEdit* EditNimi;

protected:
    PartyGroupEditor(QWidget* ownerList, DO3Sidoslaji* group, std::uint8_t newMode, const PartyGroupTexts& texts);

private:
    DO3Sidoslaji* group_;
    const PartyGroupTexts& texts_;
};

} // namespace orvel
