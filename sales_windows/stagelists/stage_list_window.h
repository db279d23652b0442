#pragma once

#include "sales/stagelists/stage_list_operations.h"
#include "sales/stagelists/stage_list_search.h"
#include "shell/lists/older_form_grids.h"
#include "shell/lists/row_choice_menu.h"

#include "platform/ui/grid_columns.h"

#include <QPointer>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>

class QLineEdit;
class QSplitter;

namespace orvel {

class COB1Myyntila;
class DataGrid;
class GridModel;
class TDB1AMyynrivi;
class TMyynsuorBase;
class TUIH3Myyntilahaku;

// The stage list of sales documents: the key rows of one stage table in its
// primary-index order (key grid GridForm, paged through the store), the
// current document's product rows below (GridVaaka) and its parties beside
// (the parties pane). Typed digits and letters and the Hae menu search the
// list; F3 continues a found number or name. The list opens the current
// document read-only in the sales order window; the editing variant opens it
// locked for editing.
//
// "Rivin poisto" (Ctrl+Alt+D) and "Lisää lista" (Shift+Ctrl+F9) have no menu
// entry and run for the main user only (access level 0). "&Valitse" and its
// items (RowChoiceMenu): the split and editing variants show them.
class TLPxMyynkeyt : public TVEKPXSplit, public RowChoiceMenu {
    Q_OBJECT
public:
    // tableName: the stage table (LAHELUPA ... MAKSETUT); listState its state.
    // The concrete window calls OpenTableForm() after its own setup.
    TLPxMyynkeyt(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName, int listState);
    ~TLPxMyynkeyt() override;

    void PrepareTable(const QString& aliasName) override;
    void OpenEditor(std::uint8_t isNew) override;
    void SearchByCode() override { SearchByListNo(); }
    void SearchByName() override { SearchByDeliveryName(); }
    // F8 prints nothing here: it belongs to the editing lists' print choice.
    void PrintList() override {}
    int ShowRecordInEditor() override { return 0; }
    int StoreEditorToRecord() override { return 0; }
    std::uint8_t IsNewRecord() override { return 0; }
    void AfterInsert() override {}
    void AfterSave() override {}
    std::uint8_t IsRefreshBlocked() override { return 0; }

    void SearchByListNo() { RunSearch(StageSearchKind::ListNo); }
    void SearchByDeliveryNoteNo() { RunSearch(StageSearchKind::DeliveryNoteNo); }
    void SearchByInvoiceNo() { RunSearch(StageSearchKind::InvoiceNo); }
    void SearchByDeliveryName() { RunSearch(StageSearchKind::DeliveryName); }
    void SearchByInvoicingName() { RunSearch(StageSearchKind::InvoicingName); }
    void MenuHSeurClick();

    void ShowWaybillNumber();
    // "&Maksusuoritukset": the payments received of the current invoice in
    // this list's one payments view, made on first use and reused.
    void ShowPayments();
    // "Myy&ntitilauksen paino": the current order's rows with their weights
    // in this list's one weight window (from the reports; nothing until they
    // have registered it), made on first use and reused.
    void ShowOrderWeight();
    void RecalculateInvoice();
    // "Myynlaji": the invoice type and kind of the current key row in the
    // editor below; only the key row changes.
    void ChangeInvoiceType();
    // The invoice-type dialog ("Laskulaji"), set by the window that has one:
    // true when the user accepted the changed key.
    std::function<bool(QWidget* owner, SalesKeyRecord& key)> InvoiceTypeEditor;
    void MenuMRivipoistoClick();
    void MenuMLisaalistaClick();
    // "M&yyntitilausta": the sales order search of this list's state, made once.
    void MenuHMyyntilaClick();

    int ListState() const { return listState_; }
    StageListOperations& Operations() { return *operations_; }

    // The key grid's columns of a concrete window. "Toimosasto" and
    // "Laskuosasto" show the departments of each document's own header, read
    // for a page of rows at a time.
    void SetKeyColumns(GridColumns columns);
    static GridColumn KeyColumn(const char* field, const QString& caption, int pixels,
                                Qt::Alignment title = Qt::AlignLeft);
    // The delivery week of Tilapaiva as "yyww"; empty without a date.
    static GridColumn WeekColumn();
    static QString DeliveryWeekText(int day);
    // The captions of the parties pane's two customer numbers.
    void SetPartyNumberLabels(const QString& delivery, const QString& invoicing);
    // The selection of rows (Space and the Valitse menu); off in read-only lists.
    void SetSelectionSwitch(bool on);
    // The list numbers of the selected rows, in the list's order.
    std::deque<std::int32_t> SelectedLists();
    // Exactly the rows of these list numbers selected.
    void SelectLists(const std::deque<std::int32_t>& lists);
    // A run over the selected rows by list number (the run takes off each row
    // it handled): the window is busy while it runs, then the rows are read
    // again and those the run left stay selected. Nothing runs without a
    // selection.
    void RunOverSelectedLists(const std::function<int(std::deque<std::int32_t>&)>& run);

    QSplitter* SplitVaaka;
    DataGrid* GridVaaka;
    GridModel* DtsrcMyynrivi;
    QLineEdit* DBEditToimasnum;
    QLineEdit* DBEditToimnimi;
    QLineEdit* DBEditToimosasto;
    QLineEdit* DBEditLaskuasnum;
    QLineEdit* DBEditLaskunimi;
    QLineEdit* DBEditLaskuosasto;

    QAction* MenuMMuutaTilaus;
    QAction* MenuMRivipoisto;
    QAction* MenuMLisaalista;
    // In no menu here: the receivables-type lists add them ("Laske
    // uudelleen" hidden, Shift+Ctrl+F5).
    QAction* MenuMMyynlaji;
    QAction* MenuMLaskeuud;
    QAction* MenuHLista;
    QAction* MenuHLahete;
    QAction* MenuHLasku;
    QAction* MenuHToimasno;
    QAction* MenuHLaskasno;
    QAction* MenuHToimnimi;
    QAction* MenuHLasknimi;
    QAction* MenuHSeur;
    // Hidden unless a derived list shows it.
    QAction* MenuHMyyntila;
    TUIH3Myyntilahaku* SearchWindow = nullptr;
    // The child windows of ShowPayments and ShowOrderWeight, freed when they
    // report closing (219, 244) and with the list.
    QPointer<TMyynsuorBase> PaymentsView;
    QPointer<QWidget> WeightWindow;
    QMenu* MenuNayta;
    QAction* MenuNMaksusuor;
    QAction* MenuNRahtikirja;
    QAction* MenuNPaino;

protected:
    void FormResize() override;
    bool FormKeyDown(QKeyEvent* key) override;
    void ChildClosed(int windowId) override;
    // The parties pane and the product rows follow the current key row.
    void ShowCurrentDocument();
    // Reads, before a page of key rows is painted, the headers of the page's
    // lists that `known` does not hold yet, and hands each to `keep`.
    void ReadHeadersOfEachPage(std::function<bool(std::int32_t list)> known,
                               std::function<void(std::int32_t list, const COB1Myyntila& header)> keep);
    void RunSearch(StageSearchKind kind);

    QString typedText_;

private:
    QString tableName_;
    int listState_;
    std::unique_ptr<TDB1AMyynrivi> rows_;
    std::unique_ptr<StageListOperations> operations_;
    std::unique_ptr<StageListSearch> search_;
    bool selectionSwitch_ = true;
    std::map<std::int32_t, std::pair<QString, QString>> departments_;
};

// The grid variant of the receivables-type lists: the key rows alone in one
// grid (no rows pane, no parties), documents opened read-only, the list in
// receivables (200) unless the window says otherwise.
class TLPxMyynkeytG : public TLPxMyynkeyt {
    Q_OBJECT
public:
    TLPxMyynkeytG(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName, int listState = 200);

    // The whole days from today to Tilapaiva.
    static GridColumn DaysColumn();
    static int DaysFromToday(int day, int today);
    // The total of the list's invoices in euros, rows still in markkas
    // converted and written back once each.
    double SumInvoices();
    // The grid with a total under its sixth column and the subtitle; sender's
    // tag: 1 printer dialog, 2 preview, else at once.
    void PrintWithTotals(QAction* sender, const QString& subtitle);

protected:
    void FormResize() override;
};

// The split variant: documents open read-only.
class TLPxMyynkeytS : public TLPxMyynkeyt {
    Q_OBJECT
public:
    using TLPxMyynkeyt::TLPxMyynkeyt;
};

// The editing variant: the current document opens for editing in the sales
// order window, its key row locked until that window closes; at most one at a time.
class TLPxMyynkeytE : public TLPxMyynkeyt {
    Q_OBJECT
public:
    TLPxMyynkeytE(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName, int listState);

    void OpenEditor(std::uint8_t isNew) override;
    bool IsOrderWindowOpen() { return Operations().IsOrderWindowOpen(); }

    // The Näytä views: all documents, the current document's invoicing or
    // delivery customer's, or one salesperson's (the staff prompt).
    void MenuNKaikkiClick();
    void MenuNLaskutilClick();
    void MenuNToimtilClick();
    void MenuNMyyjatilClick();

    QAction* MenuNKaikki;
    QAction* MenuNLaskutil;
    QAction* MenuNToimtil;
    QAction* MenuNMyyjatil;

protected:
    // While a document is edited the list keeps its key row locked: coming
    // back to the list locks it again.
    void changeEvent(QEvent* event) override;

private:
    void CheckView(QAction* item);
    std::int32_t salespersonId_ = 0;
    std::int32_t editedList_ = 0;
};

} // namespace orvel
