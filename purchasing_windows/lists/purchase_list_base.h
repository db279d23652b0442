#pragma once

#include "data/purchases/purchase_records.h"
#include "purchasing/lists/purchase_header_pages.h"
#include "purchasing/lists/purchase_list_search.h"
#include "shell/lists/older_form_grids.h"

#include "platform/ui/grid_columns.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class QLineEdit;
class QSplitter;

namespace orvel {

class DataGrid;
class GridModel;
class TDB1AOstorivi;
class TUIL3Ostosuor;

// The base of every purchase list window (the four stage lists, the payables
// and paid lists and the per-supplier lists): the key rows of one purchase
// state table (ODOTATOI ... OSTOMAKS) in its primary-index order, paged
// through the store by the grid GridForm, with the searches of the "&Hae"
// menu and the payments window of the current invoice.
//
// Building a list on it:
//   - construct with the owner, the window id, the older-store module and the
//     state table's name; a concrete list may choose an index (OrderByDueDate,
//     OrderBySupplier) and its columns (AddKeyColumn, the lookup columns
//     through LookupColumn), then the opener calls OpenTable() once;
//   - route SearchByCode (typed digits, the base's "&Hae") to one of the six
//     searches; SearchByName leads to SearchByCode;
//   - "&Lisää" and "&Poista" of the base are hidden; "&Muuta" runs OpenEditor.
//   - a list that follows its current row with the payments window sets
//     RowChangedNotification (the payables and paid lists) and offers
//     "&Maksusuoritukset" through ShowPayments.
// The split layout (rows grid and detail panel) is TOstokeytViewA, the one
// grid TOstokeytViewB.
class TOstokeytView : public TVEKPXSplit {
    Q_OBJECT
public:
    TOstokeytView(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName);
    ~TOstokeytView() override;

    // Opens the state table (creating it on a new data set) and the rows;
    // a table that cannot be opened has shown message 13 and throws.
    void OpenTable();
    const QString& StateTableName() const { return tableName_; }

    // The current row into KeyRow: 0 read, 1 failed (an empty list, a row
    // gone).
    int ReadCurrentRow();
    COB1Ostokeyt KeyRow;

    // The state table's index: "idxTilapaiva", "idxToimittaja".
    void OrderByDueDate();
    void OrderBySupplier();

    // The searches: each clears the typed text and prompts (the typed
    // character as the initial text when started by typing); an empty or
    // cancelled prompt searches nothing. "&Seuraava" (F3) is enabled after a
    // scan that found a row.
    void SearchByInvoiceNo() { RunSearch(PurchaseSearchKind::InvoiceNo); }
    void SearchBySupplierInvoiceNo() { RunSearch(PurchaseSearchKind::SupplierInvoiceNo); }
    void SearchBySupplierName() { RunSearch(PurchaseSearchKind::SupplierName); }
    void SearchBySupplierNo() { RunSearch(PurchaseSearchKind::SupplierNo); }
    void SearchByListNo() { RunSearch(PurchaseSearchKind::ListNo); }
    void SearchByOrderNo() { RunSearch(PurchaseSearchKind::OrderNo); }
    void FindNext();
    PurchaseListSearch& Search() { return *search_; }

    void SearchByName() override { SearchByCode(); }
    void OpenEditor(std::uint8_t) override {}
    int ShowRecordInEditor() override { return 0; }
    int StoreEditorToRecord() override { return 0; }
    std::uint8_t IsNewRecord() override { return 0; }
    void AfterInsert() override {}
    void AfterSave() override {}
    std::uint8_t IsRefreshBlocked() override { return 0; }

    // "&Maksusuoritukset": the payments of the current invoice in this list's
    // one payments window, made on first use.
    void ShowPayments();
    // UM_ROWCHANGED: the payments window follows the current row; a row that
    // cannot be read closes it.
    void RowChanged();
    bool RowChangedNotification = false;
    QPointer<TUIL3Ostosuor> PaymentsWindow;

    // A column of the key grid over a field of the state table.
    static GridColumn KeyColumn(const char* field, const QString& caption, int pixels, ColumnFormat format = {});
    // A column of the order header's data (Tilausnumero, Toimosasto,
    // Vastosasto, Tilaussumma, Valuutta, Kassapv), read for a page of rows at
    // a time.
    GridColumn LookupColumn(const char* field, const QString& caption, int pixels);
    // "Eropaiva": the days from today to Tilapaiva.
    static GridColumn DaysColumn(const QString& caption = QStringLiteral("Eropäivä"));
    // The header data of the list's order (read once, then kept until ReloadList).
    PurchaseHeaderLookup HeaderOf(std::int32_t list);
    // Reads the rows again (after a run changed the table) and forgets the
    // header data read so far.
    void ReloadList();

    QAction* MenuHLaskuno;
    QAction* MenuHToimlasku;
    QAction* MenuHToimnimi;
    QAction* MenuHToimno;
    QAction* MenuHOstolista;
    QAction* MenuHTilausno;
    QAction* MenuHSeuraava;

    void MenuHLaskunoClick();
    void MenuHToimlaskuClick();
    void MenuHToimnimiClick();
    void MenuHToimnoClick();
    void MenuHOstolistaClick();
    void MenuHTilausnoClick();
    void MenuHSeuraavaClick();

protected:
    void PrepareTable(const QString& aliasName) override;
    void ChildClosed(int windowId) override;
    void RunSearch(PurchaseSearchKind kind);
    // The current row changed: the split layout shows the order, the
    // payments window follows when RowChangedNotification is on.
    virtual void CurrentRowChanged();

private:
    QString tableName_;
    std::unique_ptr<PurchaseListSearch> search_;
    PurchaseHeaderPages headers_;
};

// The split layout of most purchase lists: the orders grid GridForm above the
// rows grid GridTuote (splitter SplitVaaka) on the left, the read-only detail
// panel of the current order on the right.
class TOstokeytViewA : public TOstokeytView {
    Q_OBJECT
public:
    TOstokeytViewA(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName);
    ~TOstokeytViewA() override;

    QSplitter* SplitVaaka;
    DataGrid* GridTuote;
    GridModel* DSOstorivi;
    QLineEdit* DBToimittaja;
    QLineEdit* DBToimosasto;
    QLineEdit* DBToimitus;
    QLineEdit* DBVastosasto;
    QLineEdit* DBTilausnumero;
    QLineEdit* DBLista;
    QLineEdit* DBLahete;
    QLineEdit* DBTilaussumma;
    QLineEdit* DBValuutta;

protected:
    void PrepareTable(const QString& aliasName) override;
    void FormResize() override;
    void CurrentRowChanged() override;

private:
    std::unique_ptr<TDB1AOstorivi> rows_;
};

// The one-grid layout: GridForm alone over the state table.
class TOstokeytViewB : public TOstokeytView {
    Q_OBJECT
public:
    TOstokeytViewB(QWidget* owner, int windowId, TVEK1Database* database, const QString& tableName);

protected:
    void FormResize() override;
};

} // namespace orvel
