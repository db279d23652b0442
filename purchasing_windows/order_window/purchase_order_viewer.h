#pragma once

#include "purchasing/model/purchase_order_window.h"
#include "sales_windows/order_window/order_page_widgets.h"
#include "shell/windows/document_window.h"

#include <QString>

#include <cstdint>
#include <memory>

class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolButton;

namespace orvel {

class CLK1Ostotilaus;
class CalendarDateEdit;
class COB1Ostokeyt;
class FormStateKeeper;
class NumberEdit;
class PurchaseRowsModel;

// The purchase order on two pages: the header on "&Ostosivu" and the rows on
// "T&uotesivu" with a one-line-per-row table and the fields of the current
// row. It owns the order's controller, shows a loaded order, moves between
// rows and opens the showing dialogs of "&Lisätiedot". Alone it is the
// read-only viewer of the processed and payables lists: nothing can be saved
// or printed. Window id 80 (window-state section "Ikkuna80").
class TOstotilaEditA : public TVEK2Tilaus,
                       public PurchaseOrderWindow,
                       public OrderTermWidgets,
                       public OrderRowPageWidgets {
    Q_OBJECT
public:
    TOstotilaEditA(QWidget* owner, const QString& caption);
    ~TOstotilaEditA() override;

    // Loads the order of the key row: 0, or the controller's failure.
    int LoadOrder(const COB1Ostokeyt& key);
    // Empties the window for a new order; with show the header and the first
    // row are shown too.
    virtual void ClearOrder(bool show);
    virtual void ShowCurrentRow(bool focus);
    // The lookup's currency; nothing in the viewer.
    virtual void ApplyCurrencyToLookup() {}
    void ShowHeader();
    void ShowCurrency();
    // The row fields back into the current row.
    void StoreCurrentRowFields();
    void RedrawRows();

    // Row moves (row page only): F3, F4, Ctrl+PgUp, Ctrl+PgDn, Ctrl+G.
    virtual void MenuF3Click();
    virtual void MenuF4Click();
    void MenuMEnsiriviClick();
    void MenuMViimriviClick();
    void MenuMSiirryClick();
    // A click on line n (from 1) of the row table.
    void TableRivitLineClicked(int line);
    // F2: the other page.
    void MenuF2Click() { SwitchPage(); }
    bool RowPageActive() const { return ProductPageActive(); }
    // "&Summatiedot...": the order's totals, showing only.
    void MenuLSummaClick();

    CLK1Ostotilaus& Order() const { return *order_; }
    PurchaseRowsModel* RowsModel() const { return rowsModel_; }
    // The text of line n (from 1) of the row table: the row text, or empty.
    QString TableRivitLine(int line) const;

    // PurchaseOrderWindow: the viewer keeps nothing back and saves nothing.
    void StoreCurrentRow() override;
    void StoreHeaderFields() override {}
    void ShowTotal() override;
    void ShowCurrentRow() override { ShowCurrentRow(true); }
    void ShowOrderNumber() override;
    void ClearOrder() override { ClearOrder(true); }
    void CloseWindow() override;
    bool PrintRequested() const override { return false; }
    void SetPrintRequested(bool) override {}
    int PrintMode() const override { return 0; }
    bool Unattended() const override { return false; }
    void SetAskOnClose(bool) override {}
    std::optional<int> SendSaveRecord(int, int) override { return std::nullopt; }
    void ShowCurrencyFields() override { ShowCurrency(); }

    std::uint8_t Busy = 0;
    // Set when an order is loaded or the user changes page; a new order
    // cannot be saved without it.
    std::uint8_t HasContent = 0;

    // Order page: the handler, dates and terms of OrderTermWidgets, the two
    // address boxes, the forwarder and the carrier.
    QWidget* TabOsto;
    QLineEdit* EditToimitno;
    QLineEdit* EditToimittaja;
    QLineEdit* EditToimitosasto;
    QLineEdit* EditToimitlahos;
    QLineEdit* EditToimitposos;
    QToolButton* SBToimittaja;
    QLineEdit* ViewToimitpuh;
    QLineEdit* EditVastotno;
    QLineEdit* EditVastottaja;
    QLineEdit* EditVastotosasto;
    QLineEdit* EditVastotlahos;
    QLineEdit* EditVastotposos;
    QToolButton* SBVastottaja;
    QLineEdit* ViewVastotpuh;
    QLineEdit* EditHuolitsija;
    QToolButton* SBHuolitsija;
    QLineEdit* EditKuljliike;
    QToolButton* SBKuljliike;

    // Row page: the fields of OrderRowPageWidgets and these.
    QLineEdit* EditTuotenumero;
    QLabel* LblHinta;
    QToolButton* SBAlv;
    NumberEdit* NumTilausyhtT;

    // Menus.
    QMenuBar* MainMenu;
    QMenu* MenuTiedosto;
    QAction* MenuF2;
    QAction* MenuTSulje;
    QMenu* MenuMuokkaa;
    QAction* MenuMEnsirivi;
    QAction* MenuMSiirry;
    QAction* MenuMViimrivi;
    QAction* MenuF3;
    QAction* MenuF4;
    QMenu* MenuLisatiedot;
    QAction* MenuLSumma;
    QAction* MenuLValuutta;
    QAction* MenuLLahelask;
    QAction* MenuLLaskulaji;
    QAction* MenuLProjekti;

protected:
    bool FormCloseQuery() override { return true; }
    void FormClose() override;
    // Runs when the page changes; the editor adds its own steps.
    virtual void PageChanged();
    // The product fields enabled as the row asks.
    void ShowRowFields();
    // Runs a row move with the busy flag set and the current row stored first.
    template <typename Move> void RunRowMove(Move move);
    void SetHeaderFieldsUnmodified();
    // Every field of both pages read-only (the viewer) or not.
    void SetFieldsReadOnly(bool readOnly);

    QString baseCaption_;

private:
    // The order page: the handler, the two address boxes, then the dates and
    // terms (their fields, their grid and their tab order).
    void BuildOrderPage();
    void BuildTermFields(QWidget* page);
    QGridLayout* TermsLayout(QWidget* page);
    void SetTermsTabOrder();
    // The row page: the product and amount fields, the rows table and the
    // "Edellinen" and "Seuraava" buttons.
    void BuildRowPage();
    void BuildRowFields(QWidget* page);
    void BuildButtons();
    void BuildMenus();
    void SelectLine(int line);

    std::unique_ptr<CLK1Ostotilaus> order_;
    PurchaseRowsModel* rowsModel_;
    FormStateKeeper* formState_;
};

} // namespace orvel
