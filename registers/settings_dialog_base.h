#pragma once

#include "core/settings_values.h"

#include <QDialog>
#include <QHash>
#include <QString>

class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;

namespace orvel {

class EntryController;
class KeyPreview;

// The modal base of every settings dialog. A subclass builds its controls on
// its pages, loads its settings groups and then calls Start(), which runs
// InitControls and SettingsToControls and remembers what the controls show.
//
// Closing ("Taltioi", F9, "Sulje", Esc, the close box) runs FormCloseQuery:
// after "Taltioi" the controls are validated, copied into the settings and
// stored; otherwise a change asks warning 1 (Yes saves, No closes, Cancel
// stays). Memory never keeps settings that were not stored: when validation
// or SaveSettings fails, every setting is put back as it was before the
// controls were copied in.
class TVEK4Editconf : public QDialog {
    Q_OBJECT
public:
    TVEK4Editconf(QWidget* owner, const QString& caption, bool captionOnFirstPage);
    ~TVEK4Editconf() override;

    // The close protocol; true when the dialog may close.
    bool FormCloseQuery();
    void done(int result) override;

    QFrame* PanelForm;
    QTabWidget* PageControl;
    QWidget* TabSivu1;
    QPushButton* BtnOK;
    QPushButton* BtnSulje;
    QPushButton* BtnApua;
    QMenu* PopupEdit;
    QAction* MenuTaltioi;
    QAction* MenuSulje;
    EntryController* ControllerEdit;

    bool SaveRequested = false;
    bool Changed = false;
    bool EnterMovesFocus = false;

    virtual void SettingsToControls() = 0;
    virtual void ControlsToSettings() = 0;
    virtual bool IsModified() = 0;
    virtual bool ValidateFields() = 0;
    virtual int SaveSettings() = 0;
    virtual void InitControls() = 0;

    // Writes the whole settings file; 0, or 1 when that failed (logged only).
    int WriteIni();

protected:
    // InitControls, SettingsToControls and the snapshot of the controls.
    void Start();
    // Remembers what every control shows now; ControlsDiffer compares with it.
    void TakeSnapshot();
    // True when an entry field was edited by the user or any control differs
    // from the snapshot.
    bool ControlsDiffer() const;
    // The level of the session's user (9 when nobody is logged in).
    static int UserLevel();
    // The settings file first, then the groups in one transaction. When the
    // groups fail, the settings file is put back as it was. 0 or 1.
    int SaveIniThenGroups(std::initializer_list<int> groups);
    void BtnOKClick();
    void MenuSuljeClick();
    virtual void BtnApuaClick();
    void showEvent(QShowEvent* event) override;

private:
    bool RunSave();
    bool FormKeyPress(QObject* receiver, QKeyEvent* key);
    void PlaceBesideOwner();

    QHash<const QObject*, QString> snapshot_;
    KeyPreview* keyPreview_;
    bool placed_ = false;
};

} // namespace orvel
