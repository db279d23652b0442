#pragma once

#include "shell/startup.h"

#include <QString>

class QAction;
class QMenu;
class QToolBar;

namespace orvel {

// Level 4 of the main window: the toolbar "TyokaluRivi". Its buttons call the
// handlers of the menu items; "Ohjeet" is connected by the leaf class.
class TVEK3ProfMenu : public TVEK3Orvmenu {
    Q_OBJECT
public:
    explicit TVEK3ProfMenu(QWidget* owner = nullptr);

    QToolBar* TyokaluRivi;
    QAction* TBLopeta;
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

    QString HelpFile;
    QMenu* MenuH;
    QAction* MenuHOhje;

protected:
    void AfterStartup() override;
};

} // namespace orvel
