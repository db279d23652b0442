#pragma once

#include "sales_windows/order_window/order_page_widgets.h"
#include "shell/windows/document_window.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;
class QToolButton;

namespace orvel {

class BC1Myyntila;
class BC1Myynrivi;
class CalendarDateEdit;
class FormStateKeeper;
class NumberEdit;
class OrderEntryEditor;
class OrderHeaderEditor;
class OrderRowsModel;
class OrderSaveCommands;
class SalesOrderSource;
struct SalesKeyRecord;

// The sales order window's base: one sales document on two pages, the header
// on "M&yyntisivu" and the rows on "T&uotesivu" with a one-line-per-row table
// over the order's rows and the entry fields of the current row. It owns the
// order, loads a stored document through its order source, moves between
// rows, keeps the table and the fields in step and opens the order's header
// and row dialogs. Lookups, pricing, checks and saving belong to the editing
// layers built on it. Window id 9 (slot, window-state section "Ikkuna9").
class TEPxMyyntila : public TVEK2Tilaus, public OrderTermWidgets, public OrderRowPageWidgets {
    Q_OBJECT
public:
    // callerState: 0 for a new order from the main menu, otherwise the stage
    // of the list that opened the window. The source reads (and later saves)
    // stored documents; the window owns it.
    TEPxMyyntila(QWidget* owner, int callerState, const QString& caption, std::unique_ptr<SalesOrderSource> source);
    ~TEPxMyyntila() override;

    // Shows the current row in the row fields; with focus on the product
    // page the first field of the row takes the focus.
    virtual void ShowCurrentRow(bool focus);
    // Runs at the end of ClearOrder; nothing here.
    virtual void AfterClearOrder() {}
    // Runs after the currency factor has been set; nothing here.
    virtual void ApplyCurrencyToLookup() {}

    // Empties the window for a new order (one empty row); with show the
    // header and the row are shown too.
    void ClearOrder(bool show);
    // Loads the stored document of the key: 0 when it was read, else 1. The
    // key's invoice kind and flags set credit mode, the interest-invoice mark
    // and the locked flag whatever the result.
    int LoadOrder(const SalesKeyRecord& key);
    // The order becomes an interest invoice and the window closes after its save.
    void MarkInterestInvoice();
    void ShowHeader();
    // The currency fields and the currency factor from the order's currency.
    void ShowCurrency();
    // The row fields back into the current row.
    void StoreCurrentRow();
    // Goes to row n (1-based, at least row 1).
    void GotoRow(int n);
    // Shows the row of the index (kept inside the list) after the row list
    // has changed under the window; the fields are not stored first.
    void ShowRowAt(int index, bool focus);
    // The table's lines back to one blank line.
    void ClearRows();
    void RedrawRows();
    void ClearModifiedFlags();

    // Every header field of the window into the order.
    void FieldsToOrder();
    // 1 when every header field the settings require is filled in; each
    // missing one has been shown in a message box of its own.
    int CheckMandatoryFields();
    // The order shown again from its first row, after the save replaced its
    // rows with the back-ordered rest.
    void ShowOrderFromFirstRow();

    // The row moves of F3, F4, Ctrl+PgUp, Ctrl+PgDn and Ctrl+G (product page only).
    void NextRow();
    void PreviousRow();
    void FirstRow();
    void LastRow();
    void AskRowNumber();
    // A click (or the cursor keys) on line n of the row table.
    void TableRivitActiveCellChanged(int line);

    BC1Myyntila& Order() const { return *order_; }
    int CurrentRow() const { return currentRow_; }
    double CurrencyFactor() const { return currencyFactor_; }
    int CallerState() const { return callerState_; }
    // A copied document becomes a new order (caller state 0).
    void SetCallerState(int state) { callerState_ = state; }
    OrderRowsModel* RowsModel() const { return rowsModel_; }
    SalesOrderSource* Source() const { return source_.get(); }
    // The text the table shows on line n (1-based): the row text, or empty.
    QString TableRivitGetCellData(int line) const;

    // Flags of the editing layers, all 0 after ClearOrder.
    std::uint8_t CreditMode = 0;
    std::uint8_t ReturnToStockAsked = 0;
    std::uint8_t Locked = 0;
    std::uint8_t CloseAfterSave = 0;
    std::uint8_t FromInvoiceList[2] = {0, 0};
    std::uint8_t Busy = 0;
    std::uint8_t DocumentLoaded = 0;
    int TargetState = 0;
    int PrintKind = 0;
    // Set by the creator of a new order (the main menu, interest invoicing):
    // only then do the handler and salesperson pickers open by themselves.
    std::uint8_t OpenedFromMenu = 0;
    // Set when the save of an interest invoice succeeded; its creator reads
    // it when the window tells it that it has closed.
    std::uint8_t InterestInvoiceSaved = 0;
    // Runs once when the window closes (a stage list releases its row lock).
    std::function<void()> OnClosed;

    // The editing layers; null only while the window is being built.
    OrderEntryEditor* EntryEditor() const { return entryEditor_; }
    OrderHeaderEditor* HeaderEditor() const { return headerEditor_; }
    // Null for a window without an order source (nothing can be saved).
    OrderSaveCommands* SaveCommands() const { return saveCommands_; }

    // Header page: the handler, dates and terms of OrderTermWidgets and these.
    QWidget* TabMyynti;
    QLineEdit* EditMyyja;
    QLineEdit* ViewMyyja;
    QToolButton* SBMyyja;
    QLineEdit* EditToimasno;
    QLineEdit* EditToimasiakas;
    QLineEdit* EditToimosasto;
    QLineEdit* EditToimlahios;
    QLineEdit* EditToimpostios;
    QLineEdit* ViewToimpuh;
    QToolButton* SBToimasiak;
    QLineEdit* EditLaskuasno;
    QLineEdit* EditLaskuasiakas;
    QLineEdit* EditLaskuosasto;
    QLineEdit* EditLaskulahios;
    QLineEdit* EditLaskupostios;
    QLineEdit* ViewLaskupuh;
    QToolButton* SBLaskuasiak;
    QLabel* LblTilausmerkki;
    QToolButton* SBTilmerkki;
    QLabel* LblTilausnumero;
    QLineEdit* EditKuljvak;
    NumberEdit* NumToimkulu;
    QCheckBox* CBJalkvaat;

    // Product page: the fields of OrderRowPageWidgets and these.
    QLabel* LblRyhma;
    QLabel* LblTuotenumero;
    QLabel* LblTuotenimi;
    QLineEdit* EditTuotenumero;
    QLabel* LblBrhinta;
    NumberEdit* NumTilausyhtT;

    // Menus.
    QMenuBar* MainMenu;
    QMenu* MenuToiminnot;
    QAction* MenuMainF2;
    QAction* MenuMainF3;
    QAction* MenuMainF4;
    QAction* MenuMainSulje;
    QMenu* MenuMuokkaa;
    QAction* MenuMEnsirivi;
    QAction* MenuMSiirry;
    QAction* MenuMViimrivi;
    QMenu* MenuNaytaM;
    QAction* MenuNHinta;
    QMenu* MenuHaeM;
    QMenu* MenuHaeT;
    QMenu* MenuNaytaT;
    QAction* MenuF5;
    QAction* MenuCtrlEnter;
    QAction* MenuTTyhjenna;
    QAction* MenuMLisrivi;
    QAction* MenuMPoisrivi;
    QAction* MenuMKommentti;
    QAction* MenuMAsiakhinta;
    QMenu* MenuLisatiedot;
    QAction* MenuLToimaika;
    QAction* MenuLJalktoim;
    QAction* MenuLKiermaksu;
    QAction* MenuLN1;
    QAction* MenuLMyynprov;
    QAction* MenuLOstohinta;
    QAction* MenuLSumma;
    QAction* MenuLTiliointi;
    QAction* MenuLValtieto;
    QAction* MenuLLahete;
    QAction* MenuLLaji;
    QAction* MenuLProjekti;
    QAction* MenuLFinvoice;
    // The window's popup menu (the base's PopupEdit) with these added.
    QAction* MenuF2;
    QAction* MenuF3;
    QAction* MenuF4;
    QAction* PopupEditN1;

    // The dialog commands.
    void MenuLToimaikaClick();
    void MenuLJalktoimClick();
    void MenuLKiermaksuClick();
    void MenuLMyynprovClick();
    void MenuLOstohintaClick();
    void MenuLSummaClick();
    void MenuLTiliointiClick();
    void MenuLValtietoClick();
    void MenuLLaheteClick();
    void MenuLLajiClick();
    void MenuLProjektiClick();
    void MenuLFinvoiceClick();
    // The back-order split of the current row with the given quantities.
    void SplitBackorder(double backorder, double deliveredNow);
    // Adds a change of a row total (negative subtracts) to both shown order totals.
    void AddToShownTotal(double amount);

    // Runs when the page changes (F2, a click on a tab): the page buttons
    // and the menus of the page. SwitchPage and ProductPageActive are the
    // product page's.
    void PageControlChange();

protected:
    void FormCreate();
    bool FormCloseQuery() override;
    void FormClose() override;
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

    // The row being edited; never null while the window is open.
    BC1Myynrivi& Row() const;

private:
    void BuildHeaderPage();
    void BuildTermFields(QWidget* page);
    void BuildProductPage();
    void BuildProductFields(QWidget* page);
    void BuildMenus();
    void BuildButtons();
    void ShowProductRowFields(const BC1Myynrivi& row);
    void SetRowLimitAtLeast(int limit);
    void SelectLine(int line);
    // Runs a row move with the busy flag set and the current row stored first.
    template <typename Move> void RunRowMove(Move move);

    std::unique_ptr<BC1Myyntila> order_;
    std::unique_ptr<SalesOrderSource> source_;
    OrderRowsModel* rowsModel_;
    FormStateKeeper* formState_;
    OrderEntryEditor* entryEditor_ = nullptr;
    OrderHeaderEditor* headerEditor_ = nullptr;
    OrderSaveCommands* saveCommands_ = nullptr;
    int callerState_;
    int currentRow_ = 0;
    double currencyFactor_ = 1.0;
    // The caption given at construction or set by the last load.
    QString baseCaption_;
};

} // namespace orvel
