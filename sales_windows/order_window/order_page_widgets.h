#pragma once

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace orvel {

class CalendarDateEdit;
class NumberEdit;

// The widgets that the order windows' product pages hold under the same
// names: the product line, the amount fields of the current row with their
// currency codes, the row table with its row moves, and the page and print
// buttons below the pages; and the move between the header and product
// pages. A window takes them as a base, so that its commands and its tests
// reach them as its own members.
struct OrderRowPageWidgets {
    // Which of pages is the product page, and which the header page: set
    // once the pages are made.
    void SetPages(QTabWidget* pages, QWidget* headerPage);
    bool ProductPageActive() const;
    // F2: the other page.
    void SwitchPage();

    QWidget* TabTuote;
    QLabel* LblTuote;
    QLineEdit* EditRyhma;
    QLineEdit* EditTuotenimi;
    QToolButton* SBTuote;
    QLineEdit* EditKommentti;
    NumberEdit* NumMaara;
    QLineEdit* EditYksikko;
    NumberEdit* NumHinta;
    QLineEdit* EditAlennus;
    NumberEdit* NumAlvkoodi;
    NumberEdit* NumAlvprosrivi;
    NumberEdit* NumNettohinta;
    NumberEdit* NumRiviyhteialv;
    NumberEdit* NumAlvyht;
    NumberEdit* NumRiviyht;
    QLineEdit* EditVal1;
    QLineEdit* EditVal2;
    QLineEdit* EditVal3;
    QLineEdit* EditVal4;
    QLineEdit* EditVal5;
    QLineEdit* EditVal6;
    QTableView* TableRivit;
    QPushButton* BtnF3;
    QPushButton* BtnF4;

    // Below the pages.
    QPushButton* BtnF2M;
    QPushButton* BtnF2T;
    QPushButton* BtnF8;

private:
    QTabWidget* pages_ = nullptr;
    QWidget* headerPage_ = nullptr;
};

// The handler and the dates and terms of the sales and purchase order
// headers, under the same names in both.
struct OrderTermWidgets {
    QLineEdit* EditKasittelija;
    QLineEdit* ViewKasittelija;
    QToolButton* SBKasittelija;
    CalendarDateEdit* EditTilauspv;
    QLineEdit* EditToimvko;
    CalendarDateEdit* EditToimpv;
    QLineEdit* EditTilausmerkki;
    QLineEdit* EditTilausno;
    QLineEdit* EditToimehto;
    QToolButton* SBToimehto;
    QLineEdit* EditToimtapa;
    QToolButton* SBToimtapa;
    QLineEdit* EditMaksehtokd;
    QLineEdit* EditMaksehtotek;
    QToolButton* SBMaksehto;
    NumberEdit* NumAlvpros;
    NumberEdit* NumTilausyhtM;
    QLineEdit* EditValuutta;
};

} // namespace orvel
