#pragma once

#include "shell/dialogs/edit_dialog.h"

#include <cstdint>

class QToolButton;

namespace orvel {

// The modal edit dialog of the oldest lists (TVEKPXTable). It works on the
// list's current record directly, with no record object: the list shows the
// record in it (ShowRecordInEditor) and stores it back (StoreEditorToRecord).
// Saving, moving to the next or previous record and the save question work as
// in TVEK3Editdb. Enter acts as Tab by the flag given to the constructor, not
// by the setting. The menu button on the tab is the speed button SBPopup;
// buttons of further tabs (SBPopup2, SBPopup3) are connected with ConnectPopupButton.
class TVEKEditdb : public TVEK3Editdb {
    Q_OBJECT
public:
    TVEKEditdb(QWidget* ownerList, std::uint8_t newMode, std::uint8_t enterAsTab);

    // Empties the fields, sets their defaults, clears the modified state and
    // updates the caption; 1 = done.
    virtual std::uint8_t ClearFields() = 0;

    // A further tab's menu button: opens the popup menu like SBPopup.
    void ConnectPopupButton(QToolButton* button);

    QToolButton* SBPopup;

protected:
    void SBPopupClick(QToolButton* sender);

private:
    // There is no record object: the list moves the fields.
    void ObjectToFields() final {}
    void FieldsToObject() final {}
};

} // namespace orvel
