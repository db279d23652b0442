#pragma once

#include "shell/startup/startup.h"

#include <QString>

class QAction;
class QMenu;
class QToolBar;

namespace orvel {

// Level 4 of the main window: the purchase, payables, supplier and offer menus,
// more reports, and the toolbar "TyokaluRivi", whose buttons run the commands
// of their menu items ("Ohjeet" once the leaf class has built its item).
class TVEK3ProfMenu : public TVEK3Orvmenu {
    Q_OBJECT
public:
    explicit TVEK3ProfMenu(QWidget* owner = nullptr);

    QToolBar* TyokaluRivi;
    QAction* TBLopeta;
    QAction* TBUusitil;
    QAction* TBUusiosto;
    QAction* TBKassamyyn; // hidden, no handler
    QAction* TBTuotteet;
    QAction* TBAsiakkaat;
    QAction* TBMyyjat;
    QAction* TBMyynsaat;
    QAction* TBSulje;
    QAction* TBOhjeet;
};

// The fixed product title at the start of the main window's caption.
inline constexpr char kProductTitle[] = "Orvel Professional";

// The main window: level 5, the class the program creates. Adds the database
// version check, the help, the caption and the menu "O&hje", and shows the
// status line.
class TVEK3ProfApp : public TVEK3ProfMenu {
    Q_OBJECT
public:
    explicit TVEK3ProfApp(QWidget* owner = nullptr);

    // Only kRequiredDatabaseVersion passes: higher gives error 62 (the program
    // must be updated), lower, also 0 for a store without one, error 16 (the
    // database must be updated). 0 or 1.
    int CheckDatabaseVersion() override;

    // The product title, a space and InvoicingName, as the settings hold it now.
    static QString Caption();

    // "Orvel Professional Ohje" (F1) and the toolbar's "Ohjeet".
    void MenuHOhjeClick();
    // "Tietoja Devedivaz": the product title and the company in a plain box.
    void MenuHTietojaClick();
    // The caption follows the company's invoicing name.
    void SettingsDialogClosed() override;

    QString HelpFile;
    QMenu* MenuH;
    QAction* MenuHOhje;
    QAction* MenuHTietoja;

protected:
    void AfterStartup() override;
};

} // namespace orvel
