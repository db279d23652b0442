#pragma once

#include "data/sales/sales_key_record.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace orvel {

class BC1Myyntila;
class DataControls;
class OlderTableCursor;
class TDB1ATuotteet;
class TVEK1Database;
class TVEK3Database;

// What a sales stage list does with its documents, apart from the window:
// opening a document in the order window (read-only, or locked for editing
// through the editor hook, sales_order_editor_hook.h), writing the key row
// back when that window saves, and the commands on the current key row. The
// list table is the window's cursor on its stage table; nothing here reads
// the whole table except SumInvoices, when the table holds rows still in markkas.
class StageListOperations {
public:
    // older: the module the document reads and writes use (null: module 4 of
    // the session); database: the newer store of the saves (null: the session's).
    StageListOperations(OlderTableCursor& table, int listState, TVEK1Database* older = nullptr,
                        TVEK3Database* database = nullptr);

    int ListState() const { return listState_; }
    void SetProducts(TDB1ATuotteet* products) { products_ = products; }

    // -- The order window --------------------------------------------------

    // Opens the current document read-only; 0 shown, 1 otherwise (an empty
    // list, no opener, or a failed load).
    int OpenReadOnly(QWidget* owner);
    // Opens the current document for editing: its key row stays locked (in
    // edit) until the window closes. A window already open: message 25 "Sulje
    // ensin avoin myyntitilaus !!!" and 25. A row another user holds has shown
    // "Tiedot käytössä !!!" and gives 1, as any failure, with the lock released.
    int OpenForEditing(QWidget* owner);
    bool IsOrderWindowOpen() const { return editor_ != nullptr; }
    // The editing window has closed: the row lock is released.
    void OrderWindowClosed();
    // While a window is open every operation that opens documents stops here
    // with message 25; true when one may open.
    bool MayOpenDocument() const;

    // The key-row step of a save made from this list (key already prepared).
    // Into the list's own stage: over the current row, which the list holds
    // in edit. Into another stage: into the target table by list number, and
    // only then out of this list. 0 written; a failure leaves the list as it was.
    int SaveKeyFromOrder(int listState, int targetState, const SalesKeyRecord& key);
    // Set while a run saves documents into another stage: each saved document
    // leaves the selection through onLeavesSelection.
    bool Moving = false;
    std::function<void()> OnLeavesSelection;

    // -- Commands on the current key row -------------------------------------

    // Loads the current document and saves it into its own stage again, which
    // recomputes totals, key record and rows. In receivables and paid
    // invoices only header and rows are rewritten (stock was taken once and
    // the key row holds the open amount). confirm, when given, is asked first
    // with the question's text. 0 saved, 1 otherwise (nothing changed).
    int Recalculate(const std::function<bool(const QString& question)>& confirm = {});
    // The invoice type and kind of the key row; edit gets the locked key and
    // returns true to write it. Only the key row changes. 0 written.
    int ChangeInvoiceType(const std::function<bool(SalesKeyRecord& key)>& edit);
    // "Rahtikirjan numero: n" or "Tilauksella ei rahtikirjaa"; empty for an empty list.
    QString WaybillNumberText();
    // Removes the current key row only (the document stays); 0 removed.
    int DeleteKeyRow();
    // Restores a missing key row from the document's header into the stage of
    // its state. message receives the outcome to show: "Listaa n ei
    // löytynyt", "Virhe palautuksessa" or "Lisätty lista n - <stage>". 0 added.
    int RestoreKeyRow(const QString& listText, QString* message);
    // Total of Laskusumma over the list, each row rounded to cents, in one
    // statement; rows still in markkas are converted to euros and written
    // back first (once each, by a walk over the list that runs only while
    // the list holds such rows; converted, when given, tells whether it ran).
    // The cursor returns to its row. An engine error is logged and gives 0.
    double SumInvoices(DataControls* controls, bool* converted = nullptr);

    // Filter texts of the editing lists' views (values are record ids).
    static QString InvoicingCustomerFilter(const SalesKeyRecord& key);
    static QString DeliveryCustomerFilter(const SalesKeyRecord& key);
    static QString SalespersonFilter(std::int32_t staffId);

private:
    // The walk over the list that converts its rows still in markkas.
    void ConvertToEuros(DataControls* controls);
    void CancelEdit();

    OlderTableCursor& table_;
    int listState_;
    TVEK1Database* older_;
    TVEK3Database* database_;
    TDB1ATuotteet* products_ = nullptr;
    QWidget* editor_ = nullptr;
};

// The stage a key row restored for a header of that state goes to: its own
// stage, and invoicing for any state without a list of its own.
int RestoredKeyRowState(int headerState);

} // namespace orvel
