#pragma once

#include "purchasing/terminal_import/terminal_work_table.h"
#include "reports/framework/report_window.h"

#include <memory>

class QAction;

namespace orvel {

class TVEK1Database;

// The order-terminal window (239): the lines of the terminal file in its work
// table, the command that adds them to their sales and purchase orders
// ("&Päivitä tilaukset", F2), the one that deletes the file ("T&yhjennä
// tiedosto"), printing and the export "Tilauspääte.xls". The file
// (OrderTerminalFile) is read when the window is made; a file that could not
// be read whole is named in a notice with its failed line, and every command
// then does nothing. It has no criteria.
class TUIR3Tilauspaate : public TVEK3Rapoform {
    Q_OBJECT
public:
    // older: the module of the orders (null: module 4 of the session).
    explicit TUIR3Tilauspaate(QWidget* owner, TVEK1Database* older = nullptr);
    ~TUIR3Tilauspaate() override;

    // Empties the work table and reads the file into it under the hourglass;
    // printing on when lines were read, the grid shown only after a complete
    // read. A failed read shows "Tiedostoa <file>\nei voitu lukea" with the
    // failed line (caption "Ilmoitus").
    void ReadTerminalFile();
    void ShowCriteria() override;
    void ShowResults() override;

    // "&Päivitä tilaukset": the lines added to their orders, then the question.
    void MenuTPaivitaClick();
    // "T&yhjennä tiedosto": the question.
    void MenuTTyhjennaClick();

    // Question 39 "Poistetaanko tilauspääte tiedosto !!!": true for Yes. Tests
    // answer it here.
    TDR3Tilauspaate::DeleteQuestion AskDeleteFile;

    std::unique_ptr<TDR3Tilauspaate> TableForm;
    QAction* MenuTTyhjenna;

protected:
    void BuildReport() override {}
    bool CanBuild() override { return false; }
    void MenuTMuodostaClick() override { MenuTPaivitaClick(); }

private:
    void AfterFileChange();
    QString path_;
};

// Makes the order-terminal window over the purchase list that asks for it
// (null when it could not be made; the reason is logged).
QWidget* OpenOrderTerminalWindow(QWidget* owner);

} // namespace orvel
