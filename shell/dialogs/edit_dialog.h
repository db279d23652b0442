#pragma once

#include "shell/dialogs/dialog_keys.h"

#include <QDialog>
#include <QKeySequence>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <cstdint>

class QAction;
class QMenu;
class QPushButton;
class QTabWidget;

namespace orvel {

class DA3OrvelObj;
class EntryController;

// Where an edit dialog opens: left at the middle of the owner, top 101 pixels
// below the owner's top; moved up to 25 pixels above the screen's bottom and
// left to 1 pixel from its right edge when it would not fit. All rectangles
// are frame geometries in screen coordinates.
QPoint EditDialogPlacement(const QRect& owner, const QSize& dialog, const QRect& screen);

// The modal dialog in which a list adds or changes one record. The list
// creates it with itself as owner and the record object of its business
// object (not owned here), shows it with exec() and deletes it afterwards.
//
// Talking to the owner: "Taltioi" (F9) sends UM_SAVERECORD, answered 0 when
// the record was stored; "Seur. F3" and "Edel. F4" send UM_NEXTRECORD and
// UM_PRIORRECORD, answered 0 to stay and non-zero to close. Every way of
// closing (Esc, "Peruuta", the window's close button) asks whether changes are
// stored first. In new mode each Taltioi stores one record and the dialog
// stays until "Sulje Esc"; the owner clears the record for the next one with
// InitNewRecord. Two-digit years of its date edits follow ControllerForm's
// epoch 2000. Subclasses put their fields on TabSivu1 (and tabs of their own).
class TVEK3Editdb : public QDialog {
    Q_OBJECT
public:
    TVEK3Editdb(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* recordObject);
    ~TVEK3Editdb() override;

    // With flag 1: clears the record object and shows it in the fields.
    virtual void ResetRecord(std::uint8_t clearObject);
    // Starts a new record: ResetRecord(1), ClearModified, UpdateCaption.
    // False when any of them threw; the failure is not shown.
    virtual bool InitNewRecord();
    // 1 when a field was changed since the last ClearModified.
    virtual std::uint8_t IsModified() = 0;
    // 1 when every mandatory field is filled.
    virtual std::uint8_t ValidateFields() = 0;
    virtual void ClearModified() = 0;
    virtual void FocusFirstField() = 0;
    // The record kind followed by its code.
    virtual void UpdateCaption() = 0;
    virtual void ObjectToFields() = 0;
    virtual void FieldsToObject() = 0;

    // Asks whether unsaved changes are stored; returns 1 when the dialog may close.
    std::uint8_t QuerySaveChanges();
    // Sizes the dialog to the right edge of rightControl plus extraWidth and the
    // bottom edge of bottomControl plus extraHeight, measured at its natural size.
    void FitToControls(QWidget* rightControl, QWidget* bottomControl, int extraWidth, int extraHeight);
    // Adds one of an editor's own commands to its popup menu, above the
    // commands every editor has, and to the dialog, so that its shortcut
    // works from any field.
    QAction* AddPopupCommand(const QString& text, const QString& objectName, const QKeySequence& shortcut);

    std::uint8_t GetNewMode() const { return NewMode; }
    int GetAskOnClose() const { return AskOnClose; }
    std::uint8_t GetEnterAsTab() const { return EnterAsTab; }
    DA3OrvelObj* GetRecordObject() const { return RecordObject; }
    QWidget* OwnerList() const { return owner_; }

    void reject() override;

    QTabWidget* PageForm;
    QWidget* TabSivu1;
    QPushButton* BtnPopup;
    QPushButton* BtnTalt;
    QPushButton* BtnPer;
    QPushButton* BtnSeur;
    QPushButton* BtnEdel;
    QPushButton* BtnApua;
    EntryController* ControllerForm;
    QMenu* PopupForm;
    QAction* MenuEsc;
    QAction* MenuPopupN1;
    QAction* MenuF3;
    QAction* MenuF4;
    QAction* MenuPopupN2;
    QAction* MenuF9;

protected:
    // UM_CHILDCLOSED and UM_PICKACCEPTED; empty here.
    virtual void ChildClosed(int windowId);
    virtual void PickAccepted(int pickCode);

    // Stores the record through the owner; sender is null when the save
    // question runs it, and then the dialog neither closes nor resets AskOnClose.
    // An editor with checks of its own before any save overrides these three.
    virtual void BtnTaltClick(QObject* sender);
    void BtnPerClick();
    virtual void BtnSeurClick();
    virtual void BtnEdelClick();
    void BtnPopupClick();
    // Runs the save question; false keeps the dialog open.
    bool FormCloseQuery();
    // The checks before a save or a move: readable dates, then ValidateFields
    // with error 5. A failed check leaves the focus in the field to mend.
    bool CheckFields();
    // For ValidateFields: the field whose check failed, to get the focus.
    void SetInvalidField(QWidget* field) { invalidField_ = field; }

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    std::uint8_t NewMode;
    int AskOnClose = 1;
    std::uint8_t EnterAsTab = 0;
    DA3OrvelObj* RecordObject;

private:
    void SetupLayout();
    void PlaceOnOwner();
    void MoveRecord(int message);
    bool FormKeyPress(QObject* receiver, QKeyEvent* key);

    QPointer<QWidget> owner_;
    QPointer<QWidget> invalidField_;
    KeyPreview* keyPreview_;
    bool placed_ = false;
};

} // namespace orvel
