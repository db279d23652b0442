#pragma once

#include "sales_windows/order_window/order_page_widgets.h"
#include "shell/windows/document_window.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace orvel {

class CBUS3Tarjous;
class CalendarDateEdit;
class DO3Myyntirivi;
class DO3Tarjous;
class DO3Tilausrivi;
class FormStateKeeper;
class NumberEdit;
class OfferHeaderEntry;
class OfferRowEntry;
class OrderRowsModel;
class TUIP3TulvalTarjous;

// The window id of the offer editor: its main-window slot, the id it reports
// when it closes and its window-state section ("Ikkuna94").
inline constexpr int kOfferEditorWindowId = 94;

// The offer view: one offer of a CBUS3Tarjous on four pages ("T&arjoussivu",
// "T&uotesivu", "T&ekstit", "&Muistio"), with the row grid, the page and row
// moves and the dialogs of "&Lisätiedot". Alone it shows processed offers:
// nothing in it changes or saves the offer.
class TUIE3TarjousA : public TVEK3Tilaus, public OrderRowPageWidgets {
    Q_OBJECT
public:
    // business: the offer list's business object, positioned on the offer to
    // show (borrowed); null makes the window its own on a table of its own.
    // notifyOwner: closing sends UM_CHILDCLOSED 200 to the owner. windowState:
    // 0 new offer, 20 open offer, 10 template, 100 processed offer. title: the
    // caption prefix ("Tarjous").
    TUIE3TarjousA(QWidget* owner, CBUS3Tarjous* business, bool notifyOwner, int windowState, const QString& title);
    ~TUIE3TarjousA() override;

    // Reads the business object's current offer (locked while the window is
    // open) and shows it: 0 loaded, else the read's result (the window is
    // then not to be shown).
    int LoadDocument() override;
    // Empties the window to a new offer with one empty row; with show the
    // header and the row are shown.
    virtual void ClearDocument(bool show);
    // Every header field, the texts, the current row and the grid from the offer.
    void ShowDocument();

    // After the business object turned the loaded template into a new offer
    // (CBUS3Tarjous::ClearForNew): shows the offer again, and the window
    // closes after its first successful save.
    void TurnIntoNewOffer();
    // The window closes after its first successful save (cleared by ClearDocument).
    std::uint8_t CloseAfterSave = 0;

    CBUS3Tarjous& Business() const { return *business_; }
    DO3Tarjous& Offer() const;
    int WindowState() const { return Mode; }

    // Nothing here; the edit form tells the product lookup the offer's currency.
    virtual void ApplyCurrencyToLookup() {}

    // Header fields shown from the offer.
    void ShowHeader();
    void ShowParty();
    void ShowContact();
    void ShowCurrency();
    void ShowTotals();
    // The current row in the row fields; with focus on the product page the
    // first field of the row takes the focus.
    virtual void ShowCurrentRow(bool focus);
    // The current row's VAT code, computed amounts, price caption and the totals.
    void ShowRowAmounts();
    void RedrawRows();
    // The row fields back into the current row and its amounts recomputed.
    void StoreCurrentRow();
    // The row moves; each stores the current row first.
    void NextRow();
    void PreviousRow();
    void FirstRow();
    void LastRow();
    // Goes to row n (1-based) when 1 <= n <= the row count.
    void GotoRow(int n);
    void AskRowNumber();
    // A click on line n (1-based) of the row grid.
    void TableRivitActiveCellChanged(int line);
    // The text of line n (1-based) of the grid: the row's text, or empty.
    QString TableRivitGetCellData(int line) const;

    // F2 (SwitchPage) moves between the header and product pages.
    bool HeaderPageActive() const;

    // The dialogs of "&Lisätiedot".
    void MenuLToimaikaClick();
    void MenuLOstohintaClick();
    void MenuLSummaClick();
    void MenuLValtietoClick();
    void MenuLProjektiClick();

    // The row being edited (never null while the window is open).
    DO3Tilausrivi& Row() const;
    // The current row as an offer row; null for a row of another class.
    DO3Myyntirivi* OfferRow() const;

    // Window state kept by the editor.
    bool Ready = false;
    std::uint8_t Busy = 0;
    std::uint8_t AskOnClose = 1;
    // The caption prefix set by loading ("Tarjous : "); empty before any load.
    QString CaptionPrefix;

    // Marks the window modified when the user changes a counted field.
    void CountChanges(QLineEdit* field);

    // Header page.
    QWidget* TabTarjous;
    QLineEdit* EditKasittelija;
    QLineEdit* ViewKasittelija;
    QToolButton* SBKasittelija;
    QLineEdit* EditAsiakasno;
    QToolButton* SBAsiakas;
    QLineEdit* EditAsiakas;
    QLineEdit* EditOsasto;
    QLineEdit* EditLahiosoite;
    QLineEdit* EditPostiosoite;
    QLineEdit* ViewAsiakaspuh;
    QLineEdit* EditHenkilo;
    QToolButton* SBHenkilo;
    QLineEdit* EditPuhelin;
    QLineEdit* EditMatkapuhelin;
    QLineEdit* EditSahkoposti;
    CalendarDateEdit* EditTarjouspv;
    QLineEdit* EditToimvko;
    CalendarDateEdit* EditToimpv;
    QLineEdit* EditToimehto;
    QLineEdit* ViewToimehto;
    QToolButton* SBToimehto;
    QLineEdit* EditToimtapa;
    QLineEdit* ViewToimtapa;
    QToolButton* SBToimtapa;
    QLineEdit* EditMaksehto;
    QLineEdit* ViewMaksehto;
    QToolButton* SBMaksehto;
    NumberEdit* NumAlvpros;
    QLineEdit* EditTarjousno;
    CalendarDateEdit* EditSeurantapv;
    NumberEdit* NumTarjousyhtM;
    QLineEdit* EditKuljvak;
    NumberEdit* NumToimkulu;
    QLineEdit* EditValuutta;
    QLineEdit* ViewValuutta;
    QToolButton* SBValuutta;

    // Product page: the fields of OrderRowPageWidgets and these.
    QLineEdit* EditTuotetunnus;
    QLabel* LblHinta;
    NumberEdit* NumTarjousyhtT;

    // Text pages.
    QWidget* TabTekstit;
    QPlainTextEdit* MemoAlkuteksti;
    QPlainTextEdit* MemoLopputeksti;
    QWidget* TabMuistio;
    QPlainTextEdit* MemoMuistio;

    // Menus.
    QMenuBar* MainMenu;
    QMenu* MenuTiedosto;
    QAction* MenuTF2;
    QAction* MenuTHaeno;
    QAction* MenuTTaltioi;
    QAction* MenuTPohjaksi;
    QAction* MenuTTulosta;
    QAction* MenuTSahkoinen;
    QAction* MenuTTyhjenna;
    QAction* MenuTSulje;
    QMenu* MenuMuokkaa;
    QAction* MenuMSeuraava;
    QAction* MenuMEdellinen;
    QAction* MenuMEnsirivi;
    QAction* MenuMViimrivi;
    QAction* MenuMSiirry;
    QAction* MenuMLisrivi;
    QAction* MenuMPoisrivi;
    QAction* MenuMKommentti;
    QMenu* MenuLisatiedot;
    QAction* MenuLToimaika;
    QAction* MenuLOstohinta;
    QAction* MenuLSumma;
    QAction* MenuLValtieto;
    QAction* MenuLProjekti;
    QMenu* MenuHaeM;
    QAction* MenuHAsiakas;
    QAction* MenuHHenkilo;
    QAction* MenuHMaksehto;
    QAction* MenuHToimtapa;
    QAction* MenuHToimehto;
    QAction* MenuHValuutta;
    QMenu* MenuHaeT;
    QAction* MenuHTuotelista;
    QAction* MenuHHaeTuote;
    QAction* MenuHTuotenumerolla;
    QAction* MenuHTuotenimella;
    QAction* MenuHViivakoodilla;
    QMenu* MenuNaytaM;
    QAction* MenuNKommentti;
    QMenu* MenuNaytaT;
    QAction* MenuNHinta;
    // Added to the base's popup menu.
    QAction* MenuF5;
    QAction* MenuF8;
    QAction* MenuCtrlEnter;

signals:
    // Emitted while the window closes: first kDocumentWindowClosing (200) when
    // opened with notifyOwner, then kOfferEditorWindowId (94). The same ids go
    // to the owner as UM_CHILDCLOSED messages.
    void WindowClosed(int windowId);

protected:
    void FormClose() override;
    void PageControlChange();
    // Runs when the page changes; the edit form stores the row's amounts first.
    virtual void BeforeProductPage() {}
    // Runs before every row move; the edit form ends the row's amount entry.
    virtual void BeforeRowMove() {}
    virtual void AfterShowRow(bool) {}

private:
    void BuildHeaderPage();
    void BuildProductPage();
    void BuildTextPages();
    void BuildButtons();
    void BuildMenus();
    void SetFocusOrder();
    void ShowTexts();
    void ShowRowFields(const DO3Tilausrivi& row);
    void SelectLine(int line);
    template <typename Move> void RunRowMove(Move move);

    std::unique_ptr<CBUS3Tarjous> ownBusiness_;
    CBUS3Tarjous* business_;
    OrderRowsModel* rowsModel_ = nullptr;
    FormStateKeeper* formState_ = nullptr;
    bool enterAsTabSetting_ = false;
    int lastPage_ = 0;
};

// The offer editor: adds to the view everything that changes an offer (the
// lookups, product entry and pricing, row commands, saving with the follow-up
// date, templates, printing and the close question).
class TUIE3TarjousE : public TUIE3TarjousA {
    Q_OBJECT
public:
    TUIE3TarjousE(QWidget* owner, CBUS3Tarjous* business, bool notifyOwner, int windowState, const QString& title);
    ~TUIE3TarjousE() override;

    void ClearDocument(bool show) override;
    void ApplyCurrencyToLookup() override;

    // Saving (target 20 "&Taltioi", 10 "T&altioi tarjouspohjaksi"): 0 saved;
    // 1 not saved (not ready, answered No, or the save failed).
    int SaveOffer(int target);
    // "T&ulosta" (electronic false) and "Tulosta sä&hköinen" (true).
    void PrintCommand(bool electronic);
    // "&Hae tarjousnumero".
    void TakeOfferNumber();
    // "T&yhjennä tarjous".
    void ClearCommand();

    // The print request of the print-choice dialog.
    int PrintKind = 0;
    int PrintDestination = 0;
    int PrintState = 0;

    // Answers the print-choice dialog instead of the user (tests); returns its
    // modal result. Empty: the dialog is shown modally.
    std::function<int(TUIP3TulvalTarjous&)> AnswerPrintChoice;
    // Prints the saved offer: kind, destination, RTF. Empty: the offer print
    // controller prints it.
    std::function<void(int kind, int destination, bool rtf)> PrintOffer;

    OfferHeaderEntry* HeaderEntry() const { return headerEntry_; }
    OfferRowEntry* RowEntry() const { return rowEntry_; }

protected:
    bool FormCloseQuery() override;
    void BtnOKClick() override;
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    void BeforeProductPage() override;
    void BeforeRowMove() override;
    void AfterShowRow(bool focus) override;

private:
    // Everything typed on the header and text pages into the offer.
    void FieldsToOffer();
    // Stores the window into the offer and saves it in state; on success the
    // print request is carried out, and unless closing the window closes or
    // is cleared. 0 saved.
    int SaveInState(int state, bool closing);
    void ForgetPrintRequest();

    OfferHeaderEntry* headerEntry_ = nullptr;
    OfferRowEntry* rowEntry_ = nullptr;
};

} // namespace orvel
