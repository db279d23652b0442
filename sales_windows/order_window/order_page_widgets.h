#pragma once

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace orvel {

class CalendarDateEdit;
class NumberEdit;

// The widgets that the order windows' product pages hold under the same
// names: the product line, the amount fields of the current row with their
// currency codes, the row table with its row moves, and the page and print
// buttons below the pages. A window takes them as a base, so that its
// commands and its tests reach them as its own members.
struct OrderRowPageWidgets {
    QWidget* TabTuote = nullptr;
    QLabel* LblTuote = nullptr;
    QLineEdit* EditRyhma = nullptr;
    QLineEdit* EditTuotenimi = nullptr;
    QToolButton* SBTuote = nullptr;
    QLineEdit* EditKommentti = nullptr;
    NumberEdit* NumMaara = nullptr;
    QLineEdit* EditYksikko = nullptr;
    NumberEdit* NumHinta = nullptr;
    QLineEdit* EditAlennus = nullptr;
    NumberEdit* NumAlvkoodi = nullptr;
    NumberEdit* NumAlvprosrivi = nullptr;
    NumberEdit* NumNettohinta = nullptr;
    NumberEdit* NumRiviyhteialv = nullptr;
    NumberEdit* NumAlvyht = nullptr;
    NumberEdit* NumRiviyht = nullptr;
    QLineEdit* EditVal1 = nullptr;
    QLineEdit* EditVal2 = nullptr;
    QLineEdit* EditVal3 = nullptr;
    QLineEdit* EditVal4 = nullptr;
    QLineEdit* EditVal5 = nullptr;
    QLineEdit* EditVal6 = nullptr;
    QTableView* TableRivit = nullptr;
    QPushButton* BtnF3 = nullptr;
    QPushButton* BtnF4 = nullptr;

    // Below the pages.
    QPushButton* BtnF2M = nullptr;
    QPushButton* BtnF2T = nullptr;
    QPushButton* BtnF8 = nullptr;
};

// The handler and the dates and terms of the sales and purchase order
// headers, under the same names in both.
struct OrderTermWidgets {
    QLineEdit* EditKasittelija = nullptr;
    QLineEdit* ViewKasittelija = nullptr;
    QToolButton* SBKasittelija = nullptr;
    CalendarDateEdit* EditTilauspv = nullptr;
    QLineEdit* EditToimvko = nullptr;
    CalendarDateEdit* EditToimpv = nullptr;
    QLineEdit* EditTilausmerkki = nullptr;
    QLineEdit* EditTilausno = nullptr;
    QLineEdit* EditToimehto = nullptr;
    QToolButton* SBToimehto = nullptr;
    QLineEdit* EditToimtapa = nullptr;
    QToolButton* SBToimtapa = nullptr;
    QLineEdit* EditMaksehtokd = nullptr;
    QLineEdit* EditMaksehtotek = nullptr;
    QToolButton* SBMaksehto = nullptr;
    NumberEdit* NumAlvpros = nullptr;
    NumberEdit* NumTilausyhtM = nullptr;
    QLineEdit* EditValuutta = nullptr;
};

} // namespace orvel
