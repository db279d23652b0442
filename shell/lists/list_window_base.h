#pragma once

#include <QMainWindow>
#include <QPointer>

#include <cstdint>

class QAction;
class QKeyEvent;
class QMenu;
class QToolBar;

namespace orvel {

class DataControls;
class EntryController;
class FormStateKeeper;

// What a key typed in a list starts: a digit a search by code, a letter (A
// to DEL of the 8-bit code page, and Ä, Å, Ö, ä, å, ö) a search by text;
// anything else is left to the focused control.
enum class TypedKey { Other, Digit, Letter };
TypedKey ClassifyTypedKey(QChar c);

// The frame shared by the list windows of both generations: the control bar
// with its three toolbars (ToolBarB1 close, print, search; ToolBarB2 the
// navigator; ToolBarB3 the custom buttons, Hyväksy and help), the menus
// "&Tiedosto" and "&Hae", the entry controller (epoch 2000), the window state,
// keyboard search, the mouse wheel, closing on deactivation in pick mode and
// the closing protocol (UM_CHILDCLOSED with WindowId to the owner, which
// deletes the window).
//
// A list is its own top-level window; the owner given to the constructor is
// the window it answers.
class ListWindowBase : public QMainWindow {
    Q_OBJECT
public:
    explicit ListWindowBase(QWidget* owner);
    ~ListWindowBase() override;

    QWidget* owner() const { return owner_; }

    // Section "Ikkuna" + WindowId; the window state kept; ArrangeToolbars.
    virtual void InitWindow();
    // Shows each custom button's and Hyväksy's separator with its button.
    virtual void ArrangeToolbars();
    // Re-reads the list's data; returns the table's error flag.
    virtual std::uint8_t RefreshList() = 0;
    virtual void NextRow() = 0;
    virtual void PriorRow() = 0;
    // What a long pass over the list's rows keeps busy (DatasetBusyScope): the
    // list's table with its grid; null while the list has no table.
    virtual DataControls* BusyDataset() { return nullptr; }

    // "&Esikatselu", "&Tulosta", TBTulosta, "&Hae" and TBHae disabled when isEmpty.
    virtual void UpdatePrintSearch(bool isEmpty);
    // "&Esikatselu", "&Tulosta" and TBTulosta on or off. Print commands stay
    // off while no print factory is installed.
    virtual void EnablePrint(bool on);

    int WindowId = 0;
    int PickId = 0;
    QString SearchSeed;
    std::uint8_t CloseOnDeactivate = 1;
    std::uint8_t Activated = 0;

    QToolBar* ToolBarB1;
    QAction* TBSulje;
    QAction* SeparatorB1;
    QAction* TBTulosta;
    QAction* SeparatorB2;
    QAction* TBHae;
    QToolBar* ToolBarB2;
    QAction* DBNavigatorFirst;
    QAction* DBNavigatorPrior;
    QAction* DBNavigatorNext;
    QAction* DBNavigatorLast;
    QAction* DBNavigatorRefresh;
    QToolBar* ToolBarB3;
    QAction* TBCustom1;
    QAction* SeparatorB4;
    QAction* TBCustom2;
    QAction* SeparatorB5;
    QAction* TBHyvaksy;
    QAction* SeparatorB3;
    QAction* TBApua;

    QMenu* MenuTiedosto;
    QAction* MenuTEsikat;
    QAction* MenuTTulosta;
    QAction* MenuTN1;
    QAction* MenuTSulje;
    QMenu* MenuHae;
    QAction* MenuHHae;

    EntryController* Controller;
    FormStateKeeper* StateForm;

    // Counts the list's own modal windows (editor, search prompt): losing
    // activation to them does not close a picker.
    class OwnWindowScope {
    public:
        explicit OwnWindowScope(ListWindowBase* list) : list_(list) { ++list_->ownWindows_; }
        ~OwnWindowScope() {
            if (list_)
                --list_->ownWindows_;
        }
        OwnWindowScope(const OwnWindowScope&) = delete;
        OwnWindowScope& operator=(const OwnWindowScope&) = delete;

    private:
        QPointer<ListWindowBase> list_;
    };

protected:
    // A typed digit, and a typed letter (SearchSeed holds it).
    virtual void TypedDigit() = 0;
    virtual void TypedLetter() = 0;
    // Keys the subclass takes before typing is looked at (Enter, Space); true consumes.
    virtual bool FormKeyDown(QKeyEvent* key);
    // What a typed character starts; ClassifyTypedKey unless a generation reads keys otherwise.
    virtual TypedKey ClassifyKey(QChar c) const { return ClassifyTypedKey(c); }
    // Whether losing activation closes the list now.
    virtual bool ClosesOnDeactivate() const;
    // Window messages; true when handled.
    virtual bool WindowMessage(int message, int wParam, int lParam, int& result);
    // Navigator buttons: first, prior, next, last, refresh.
    virtual void DBNavigatorClick(QAction* button);
    virtual void MenuTTulostaClick(QAction* sender);
    virtual void MenuTSuljeClick();
    virtual void MenuHHaeClick();

    void FormActivate();
    void FormDeactivate();
    bool FormKeyPress(QObject* receiver, QKeyEvent* key);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    bool printEnabled_ = true;

private:
    QPointer<QWidget> owner_;
    int ownWindows_ = 0;
    bool closing_ = false;
    bool shown_ = false;
};

} // namespace orvel
