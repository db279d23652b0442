/*
 * Declares the editor for one label entry. Its click handlers open pickers, the protected
 * callbacks receive the outcome, and TakeParty and TakePerson put a picked record into the entry.
 * The public overrides let the base dialog move data between record and fields and ask about their
 * state.
 */
#pragma once

#include "data/parties/party_objects.h"
#include "shell/dialogs/edit_dialog.h"

#include <QPointer>

class QAction;
class QLineEdit;
class QToolButton;

namespace orvel {

// "Postitustarra": one entry, whose party and person are only picked.
class TUIE3Sidostarra : public TVEK3Editdb {
    Q_OBJECT
public:
    TUIE3Sidostarra(QWidget* ownerList, std::uint8_t newMode, DO3Sidostarra* record, const DO3Postlista& chosenList);
    ~TUIE3Sidostarra() override;

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    // The party picked from a list: a different party clears the person.
    void TakeParty(std::unique_ptr<DO3Sidosdet> party);
    // Takes ownership of the person; null is ignored.
    void TakePerson(std::unique_ptr<DO3Sidoshenk> person);

    void BtnApuaClick();
    void ViewNimiAfterExit();
    void MenuPopupF5Click();
    void MenuPopupF5SClick();
    void SBAsiakasClick();
    void SBToimittaClick();
    void SBSidoshenkClick();
    void MenuPopupPoistahenkClick();

    QLineEdit* ViewNimi;
    QLineEdit* ViewNimi2;
    QLineEdit* ViewNimi3;
    QLineEdit* ViewHenkilo;
    QToolButton* SBAsiakas;
    QToolButton* SBToimitta;
    QToolButton* SBSidoshenk;
    QAction* MenuPopupF5;
    QAction* MenuPopupF5S;
    QAction* MenuPopupPoistahenk;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    DO3Sidostarra* Row() const;
    void ShowFields();

    // Copy of the list that an entry without one is attached to.
    DO3Postlista chosenList_;
    // The one open picker; the QPointer turns null when the window is destroyed, which lets the
    // next one open.
    QPointer<QWidget> picker_;
    bool modified_ = false;
};

} // namespace orvel
