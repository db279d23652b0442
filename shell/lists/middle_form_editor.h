#pragma once

#include "shell/dialogs/edit_dialog.h"

#include <cstdint>

namespace orvel {

// The modal edit dialog of the middle-generation lists: TVEK3Editdb with no
// record object at first. The subclass sets it (as a rule to the list's DAO
// object) with SetRecordObject before the list shows the dialog.
class TVEK2Editdb : public TVEK3Editdb {
    Q_OBJECT
public:
    TVEK2Editdb(QWidget* ownerList, std::uint8_t newMode) : TVEK3Editdb(ownerList, newMode, nullptr) {}

    void SetRecordObject(DA3OrvelObj* object) { RecordObject = object; }
};

} // namespace orvel
