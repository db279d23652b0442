#pragma once

#include <QString>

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

// What the product line and the amount fields show of an order's product row.
struct OrderRowShown {
    QString group;
    QString productNumber;
    QString name;
    double quantity = 0;
    QString unit;
    double price = 0;
    QString discount;
    double vatCode = 0;
    double vatPercent = 0;
    double unitNet = 0;
    double rowNet = 0;
    double rowVat = 0;
    double rowGross = 0;
};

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
    // Fills the product line and the amount fields from a product row; the
    // product number goes to the window's own field.
    void ShowProductRow(QLineEdit* productNumberField, const OrderRowShown& row);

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

// What the dates and terms of an order header show.
struct OrderTermsShown {
    int orderDate = 0;    // day number, 0 for none
    int deliveryDate = 0; // day number, 0 for none; the week follows it
    QString orderMark;
    QString orderNumber;
    QString deliveryTerm;
    QString deliveryMethod;
    QString paymentTerm;
    QString paymentTermText;
};

// The handler and the dates and terms of the sales and purchase order
// headers, under the same names in both.
struct OrderTermWidgets {
    void ShowTerms(const OrderTermsShown& terms);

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
