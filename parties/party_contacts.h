#pragma once

#include "parties/party_table_list.h"
#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/picker_references.h"

#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;

namespace orvel {

class DateEdit;
class DO3Sidos;
class DO3Sidosdet;
class DO3Sidoshenk;
class TDV3Sidoshenk;

// The live contact persons of one party, with their editor and e-mail; the
// customer's and the supplier's lists differ only in party type, captions and
// window id. Shows nobody until SetParty.
class PartyContactList : public PartyTableList {
    Q_OBJECT
public:
    ~PartyContactList() override;

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    void GetPrintSubtitle(QString& subtitle) override;

    // Shows the party's contacts and its name above them.
    void SetParty(const DO3Sidosdet* party);
    // The same for a party id, as the party lists hand it; 0 shows nobody.
    Q_INVOKABLE void SetPartyId(int partyId);

    void SearchByCode() override { SearchPerson(); }
    void SearchByName() override { SearchPerson(); }
    // "Haetaan yhteyshenkilöä": the nearest name at or after the text.
    void SearchPerson();
    void MenuSSahkopostiClick();

    const DO3Sidos& PartyKey() const { return *partyKey_; }

    QLineEdit* ViewNimi;
    QAction* MenuSSahkoposti;
    QLabel* ViewTitteli;
    QLabel* ViewHenkNimi;
    QLabel* ViewPuhelin;
    QLabel* ViewEmail;
    QLabel* ViewMatkapuh;
    QLabel* ViewFaksi;

protected:
    // partyType 1 customer, 2 supplier; header "Asiakas" or "Toimittaja".
    PartyContactList(QWidget* owner, std::int16_t partyType, const QString& caption, const QString& header,
                     int windowId);
    void RowChanged() override;

private:
    TDV3Sidoshenk* view_ = nullptr;
    std::unique_ptr<DO3Sidos> partyKey_;
    std::int16_t partyType_;
};

// "Asiakkaan yhteyshenkilöt" (window 207).
class TUIL3Asiahenk : public PartyContactList {
    Q_OBJECT
public:
    explicit TUIL3Asiahenk(QWidget* owner);
};

// "Toimittajan yhteyshenkilöt" (window 226).
class TUIL3Toimhenk : public PartyContactList {
    Q_OBJECT
public:
    explicit TUIL3Toimhenk(QWidget* owner);
};

// The editor of one contact person, for customers and suppliers: the person
// always belongs to the party of the list that opened it.
class TUIE3Sidoshenk : public TVEK3Editdb {
    Q_OBJECT
public:
    TUIE3Sidoshenk(QWidget* ownerList, std::uint8_t newMode, DO3Sidoshenk* person, const DO3Sidos& partyKey);
    ~TUIE3Sidoshenk() override;

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;

    // Leaving a changed title: empty clears it, a known name is taken, an
    // unknown one opens the title picker.
    void EditTitteliExit();
    void SBTitteliClick();
    void ShowTitle();

    QLineEdit* EditTitteli;
    QLineEdit* EditYhteyshenk;
    QLineEdit* EditPuhelin;
    QLineEdit* EditMatkapuhelin;
    QLineEdit* EditFaksi;
    QLineEdit* EditSahkoposti;
    DateEdit* EditMerkkipaiva;
    QAction* MenuF5;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DO3Sidoshenk* person_;
    const DO3Sidos& partyKey_;
    PickerReferences pickers_;
    std::int32_t loadedTitleId_ = 0;
    QString enteredTitle_;
};

} // namespace orvel
