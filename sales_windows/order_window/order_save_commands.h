#pragma once

#include "sales_windows/order_window/order_save_procedure.h"

#include <QObject>

#include <functional>
#include <memory>
#include <utility>

class QAction;
class QWidget;

namespace orvel {

class TEPxMyyntila;

// The order window's save and print commands: "&Taltioi" (F9, the OK button),
// "T&altiointi valinta...", "T&ulosta" (F8, the print button), "Tulosta
// sä&hköinen" and "&Peruuta tilaus", run through the window's save procedure
// and followed by what the save asks of the window (emptied, closed or left
// open). Lives as a child of the window.
class OrderSaveCommands : public QObject {
    Q_OBJECT
public:
    explicit OrderSaveCommands(TEPxMyyntila& window);
    ~OrderSaveCommands() override;

    OrderSaveProcedure& Procedure() { return *procedure_; }
    // Where saved documents are printed (the print controller until
    // replaced); none: nothing is printed.
    void SetPrintHandOff(OrderPrintHandOff* print);
    // The save-to and print-choice dialogs are made here; tests replace them.
    std::function<int(QWidget*)> ChooseSaveTarget;
    std::function<std::pair<int, int>(QWidget*, bool electronic)> ChoosePrintKind;

    int SaveCommand();
    void SaveToCommand();
    void PrintCommand(bool electronic);
    int CancelCommand();
    // The window's close query: while ask-on-close is set and the window was
    // changed, "Muutokset taltioimatta, taltioidaanko ?" (Yes saves into the
    // caller's stage or a new order's, No closes, Cancel stays). true: close.
    bool CloseQuery();
    // A document shown read-only: nothing saves, prints or cancels it.
    void SetReadOnly();

    QAction* MenuTalvalinta;
    QAction* MenuTulosta;
    QAction* MenuTSahkoinen;
    QAction* MenuPertilaus;

private:
    // The window's checks before a save: 0 when it may go on.
    int CheckBeforeSave();
    bool WindowModified() const;
    int RunWithWindowState(const std::function<int()>& run);
    void FollowUp(int result);

    TEPxMyyntila& window_;
    OrderSaveServices services_;
    std::unique_ptr<OrderPrintHandOff> controllerPrint_;
    std::unique_ptr<OrderSaveProcedure> procedure_;
    bool readOnly_ = false;
};

} // namespace orvel
