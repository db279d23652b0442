#pragma once

#include "data/registers/register_tables_staff.h"
#include "data/registers/user_objects.h"
#include "registers/code_register_list.h"
#include "shell/dialogs/register_edit_dialog.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace orvel {

// UserLevel names, as the user editor's level box lists them: 0 "Pääkäyttäjä",
// 1 "Reskontrakäyttäjä", 2 "Myyjäkäyttäjä", 3 "Varastokäyttäjä".
// An empty name for any other level.
QString UserLevelName(int level);
// The level of a name, compared exactly; 9 (no user) for any other text.
std::int16_t ParseUserLevel(const QString& name);

// Staff names by HENKKUNTAID for the user list's name column, kept until
// Clear; read by id, so the person of a deleted staff row still shows.
class StaffNameLookup {
public:
    StaffNameLookup();
    ~StaffNameLookup();
    StaffNameLookup(const StaffNameLookup&) = delete;
    StaffNameLookup& operator=(const StaffNameLookup&) = delete;

    // Surname, a blank and first names, cut to 30 characters; empty when unknown.
    QString NameOf(std::int32_t personId);
    void Clear();

private:
    std::unique_ptr<TDB3Henkkunta> table_;
    std::map<std::int32_t, QString> names_;
};

// The list's view of KAYTTAJA: live users, with each person's name (CALC_NIMI).
class TDV3Kayttaja : public TDB3Kayttaja {
public:
    using TDB3Kayttaja::TDB3Kayttaja;
    void OpenTable() override;
    // CALC_NIMI reads the person's name; other fields as stored.
    QString GetFieldUpperText(const QString& field) override;

    StaffNameLookup DL3Henkkunta;
};

// The user register "Käyttäjät" (window 1). Only a main user (level 0) may
// change it; anyone else who reaches it only looks.
class TUIL4Kayttaja : public CodeRegisterList {
    Q_OBJECT
public:
    TUIL4Kayttaja(QWidget* owner, std::uint8_t pickerMode);

    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    void SearchOtherField() override;
    void SortByField1() override {}
    void SortByField2() override {}
    std::uint8_t RefreshList() override;
    // Refuses a login id that another live user has in any case.
    int SaveEditor() override;

    static const CodeRegisterDeclaration& Declaration();
    static bool SortByText;

protected:
    int SaveFromEditor() override;

private:
    TDV3Kayttaja* View() const { return static_cast<TDV3Kayttaja*>(VEKView.get()); }
};

// The editor of one user: login id, the person (picked from the staff),
// the password typed twice and the level.
class TUIE4Kayttaja : public TVEK4Editdb {
    Q_OBJECT
public:
    TUIE4Kayttaja(QWidget* ownerList, std::uint8_t newMode);
    ~TUIE4Kayttaja() override;

    std::uint8_t IsModified() override;
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    void UpdateCaption() override;
    void ObjectToFields() override;
    void FieldsToObject() override;
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override;

    void FillLevelNames();
    static QString LevelName(int level) { return UserLevelName(level); }
    static std::int16_t ParseLevel(const QString& name) { return ParseUserLevel(name); }
    void ShowPersonName();
    void PersonPicked();
    void EditTunnusAfterExit() { UpdateCaption(); }
    void SBMyynhenkClick();
    void MenuF5Click();
    // The staff picker, while one is open.
    QWidget* StaffPicker() const { return staffPicker_; }

    QLineEdit* EditTunnus;
    QLineEdit* EditKayttaja;
    QToolButton* SBMyynhenk;
    QLineEdit* EditSala1;
    QLineEdit* EditSala2;
    QComboBox* CmbKayttooikeus;

protected:
    // The two passwords must agree before any save.
    void BtnTaltClick(QObject* sender) override;
    void BtnSeurClick() override;
    void BtnEdelClick() override;
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    bool PasswordsAgree();
    void ClearPasswords();
    DO3Kayttaja* row() const { return dynamic_cast<DO3Kayttaja*>(DataObject.get()); }

    QPointer<QWidget> staffPicker_;
};

// The user window of the main menu's slot 1, made and opened sorted.
QWidget* CreateUsersWindow(QWidget* owner);

} // namespace orvel
