#pragma once

#include "data/frames/orvel_object.h"
#include "shell/dialogs/edit_dialog.h"

#include <cstdint>
#include <memory>

namespace orvel {

// The modal editor of one register row. It owns the row object it shows: in
// new mode the one it makes (CreateDataObject), otherwise the one its list
// reads for it (SetDataObject). Layout, buttons, keys, the save question and
// the UM_SAVERECORD / UM_NEXTRECORD / UM_PRIORRECORD protocol are those of
// TVEK3Editdb; the popup menu has "&Valitse" (F5) and a separator at its end,
// hidden until a subclass shows them for its picker fields.
//
// RequiredLevel is 9 until the list sets it: a user whose level is above it
// can only look (ApplyAccessRights disables the fields and "Taltioi").
//
// C++ does not dispatch virtual calls from a base constructor: a subclass's
// constructor ends with StartEditor(), which makes the row object in new mode,
// runs ResetRecord with the new-mode flag and FocusFirstField, and sizes the
// dialog.
class TVEK4Editdb : public TVEK3Editdb {
    Q_OBJECT
public:
    TVEK4Editdb(QWidget* ownerList, std::uint8_t newMode);
    ~TVEK4Editdb() override;

    // clearObject 1: the object cleared, AfterObjectReset, ObjectToFields.
    void ResetRecord(std::uint8_t clearObject) override;
    virtual void AfterObjectReset() {}
    // When RequiredLevel is below the user's level: every entry field and
    // "Taltioi" disabled, the focus on "Peruuta"; otherwise FocusFirstField.
    virtual void ApplyAccessRights();
    virtual std::unique_ptr<DA3OrvelDbObj> CreateDataObject() = 0;

    // Takes over the object (the one held before is freed).
    void SetDataObject(std::unique_ptr<DA3OrvelDbObj> object);
    DA3OrvelDbObj* dataObject() const { return DataObject.get(); }
    // True while the fields cannot be changed (ApplyAccessRights).
    bool readOnly() const { return readOnly_; }

    std::unique_ptr<DA3OrvelDbObj> DataObject;
    int RequiredLevel = 9;

    QAction* MenuF5;
    QAction* MenuPopupN3;

protected:
    void StartEditor(QWidget* rightControl, QWidget* bottomControl, int extraWidth, int extraHeight);

private:
    bool readOnly_ = false;
};

// The session user's level (9 when there is no session user).
int CurrentUserLevel();

} // namespace orvel
