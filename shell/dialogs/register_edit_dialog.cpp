/*
 * Gives a register row editor its row object, its start sequence and its read-only state.
 * StartEditor makes an object in new mode, resets it into the fields, sets the focus and sizes the
 * dialog; SetDataObject is the one way both modes hand over an object. ApplyAccessRights later
 * compares RequiredLevel with the session user's level and locks the fields if needed.
 */
#include "shell/dialogs/register_edit_dialog.h"

#include "data/session.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace orvel {

int CurrentUserLevel() {
    CVEK3Istunto* session = GetSession();
    return session->User ? session->User->Level : 9;
}

TVEK4Editdb::TVEK4Editdb(QWidget* ownerList, std::uint8_t newMode) : TVEK3Editdb(ownerList, newMode, nullptr) {
    MenuF5 = PopupForm->addAction(QStringLiteral("&Valitse"));
    MenuF5->setObjectName(QStringLiteral("MenuF5"));
    MenuF5->setShortcut(QKeySequence(Qt::Key_F5));
    MenuF5->setVisible(false);
    MenuPopupN3 = PopupForm->addSeparator();
    MenuPopupN3->setObjectName(QStringLiteral("MenuPopupN3"));
    MenuPopupN3->setVisible(false);
}

TVEK4Editdb::~TVEK4Editdb() = default;

void TVEK4Editdb::StartEditor(QWidget* rightControl, QWidget* bottomControl, int extraWidth, int extraHeight) {
    if (NewMode == 1)
        SetDataObject(CreateDataObject());
    ResetRecord(NewMode);
    FocusFirstField();
    FitToControls(rightControl, bottomControl, extraWidth, extraHeight);
}

void TVEK4Editdb::SetDataObject(std::unique_ptr<DA3OrvelDbObj> object) {
    DataObject = std::move(object);
    // RecordObject is a plain pointer to what DataObject owns, so both change together; replacing
    // DataObject alone would leave it pointing at a freed object.
    RecordObject = DataObject.get();
}

void TVEK4Editdb::ResetRecord(std::uint8_t clearObject) {
    if (clearObject != 1)
        return;
    if (DataObject)
        DataObject->Clear();
    // Runs between clearing and display, so values a subclass sets here reach the fields.
    AfterObjectReset();
    ObjectToFields();
}

void TVEK4Editdb::ApplyAccessRights() {
    // A higher number means fewer rights: RequiredLevel 3 with a level 5 user gives 3 < 5,
    // read-only. The default 9 leaves a level 9 user able to edit.
    readOnly_ = RequiredLevel < CurrentUserLevel();
    if (!readOnly_) {
        FocusFirstField();
        return;
    }
    // BtnPopup is spared, so the popup menu can still be opened from a locked editor.
    for (QWidget* field : PageForm->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field) ||
            qobject_cast<QComboBox*>(field) || qobject_cast<QTextEdit*>(field) ||
            qobject_cast<QPlainTextEdit*>(field) || (qobject_cast<QAbstractButton*>(field) && field != BtnPopup))
            field->setEnabled(false);
    }
    BtnTalt->setEnabled(false);
    MenuF9->setEnabled(false);
    BtnPer->setFocus();
}

} // namespace orvel
