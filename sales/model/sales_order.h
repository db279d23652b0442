#pragma once

#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "sales/model/sales_row.h"
#include "sales/model/sales_vat_slots.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvel {

class DO3Asiakas;
class DO3Henkkunta;
class DO3Maksehto;
class TDB1AMyynkomm;
class TDB1AMyynrivi;
class TDB1ATuotteet;
class TDB3Myyntirividef;
class TDB3Myyntirivilog;
class TVEK1Database;
struct StockFailure;

// The tables a save writes rows through, open on the older database of the
// save; a caller that saves many documents keeps them open between saves.
struct SalesRowTables {
    TDB1AMyynrivi& productRows;
    TDB1AMyynkomm& commentRows;
    TDB3Myyntirividef& definitions;
    TDB3Myyntirivilog& log;
};

// An owning list of sales rows, product and comment rows in display order.
using SalesRowList = std::vector<std::unique_ptr<BC1Myynrivi>>;

// Takes the next list number (number series 4) in a transaction of its own: 0
// and the number, or the failure code of the number series.
using ListNumberTaker = std::function<int(std::int32_t& value)>;

// How an order's rows go into a combined or periodic invoice (the invoicing
// customer's RIVIYHDIS); 5 exists only in PatientMode.
namespace CombiningMode {
inline constexpr int kProductsOnly = 0;        // "Tuotteet eriteltynä"
inline constexpr int kDeliveryNote = 1;        // "Lähetetiedot ja tuoterivit"
inline constexpr int kDeliveryNoteAddress = 2; // "Lähetetiedot, toimitusosoite ja tuoterivit"
inline constexpr int kOrderNumberAddress = 3;  // "Tilausnumero, toimitusosoite ja tuoterivit"
inline constexpr int kDeliveryDateAddress = 4; // "Toimituspäivä, toimitusos. ja tuoterivit"
inline constexpr int kPatient = 5;
} // namespace CombiningMode

// A sales document of the older table generation in memory: the MYYNTILA
// header, its parties, staff and payment terms, its rows, the key record as
// loaded and as prepared for the target stage, the VAT breakdown and totals.
// The calculations here read the process settings and VatRateTable but no
// table; only PrepareKeyRecord takes a number from the number series, through
// ListNumbers.
//
// Amounts are in the order's currency Valuutta; the three rates are markkas
// per one unit of it; Katemk is in markkas; the key's Laskusumma in euros.
class BC1Myyntila : public COB1Myyntila {
public:
    BC1Myyntila();
    ~BC1Myyntila() override;

    // The header cleared, then dated today, at DefaultVatPercent and
    // PenaltyInterestPercent, in "EUR" at FimPerEur; both key records zeroed;
    // parties, staff and payment terms cleared; both row lists emptied; VAT
    // slots cleared; every flag 0 but LogRows 1; the reminder fee 0.
    void Clear() override;
    // Makes the owned parties, staff and payment terms.
    void Init() override;

    // Rows, VAT breakdown and totals for saving into newState (oldState is not
    // used). Returns 1 when some product row has a negative quantity at
    // QuantityDecimals, else 0. Rounds where the totals have always rounded:
    // rows at 4 decimals, Katemk, Alennus1, Alennus2, Tilausyht, Alvosuus and
    // Eialvyht at 2. An eleventh VAT rate marks the breakdown Overflow.
    int CalcTotals(int oldState, int newState);
    // Key.Laskusumma: Tilausyht in euros at 2 decimals ("EUR" orders also set
    // Toiminta 0x100; other currencies convert by Laskutuskurssi / FimPerEur).
    void CalcKeySum();
    // Tilausyht x the payment terms' cash-discount percent / 100 at 2
    // decimals; 0 when that percent is zero at 2 decimals.
    double CashDiscountAmount() const;
    // Prepares Key for the target stage: list number (a new document only),
    // sort keys, numbers, names, sum, invoice kind, payment reference and
    // flags. 0, or the number series' failure code (Key unchanged then).
    // Throws HelperError when the payment reference cannot be computed.
    int PrepareKeyRecord(int callerState, int targetState);
    // Adds this order's caption rows and row copies to a combined invoice's
    // rows by mode (CombiningMode).
    void AppendRowsForCombining(SalesRowList& target, int mode) const;
    // The earliest of Toimpaiva and the product rows' non-zero dates; 0 when
    // Toimpaiva is 0.
    int EarliestRowDate() const;

    // The VAT breakdown.
    void ClearVatSlots() { VatSlots.Clear(); }
    void SetHeaderVatRate(double percent) { VatSlots.SetHeaderRate(percent); }
    void AddVat(double percent, double net, double vat) { VatSlots.Add(percent, net, vat); }
    void AddToHeaderVatSlot(double vat, double net) { VatSlots.AddToHeader(vat, net); }
    void ScaleVatSlots(double factor) { VatSlots.Scale(factor); }
    double SumVatBases() { return VatSlots.SumBases(); }
    double SumVatAmounts() { return VatSlots.SumAmounts(); }
    double ZeroRateBase() const { return VatSlots.ZeroRateBase(); }
    // A header amount (VAT included at Alvpros) into the breakdown.
    void SplitHeaderItem(double amount);

    // True when the rows need more than ten VAT rates; such a document is not
    // saved.
    bool VatBreakdownOverflow() const { return VatSlots.Overflow; }
    // For the save: shows the refusal and returns 1 when the breakdown
    // overflowed, else 0 and shows nothing.
    int RefuseVatOverflow() const;

    // Stock and rows of a save from oldState (0 for a new document) into
    // newState, inside the save's transaction (every write joins it). A stock
    // call that fails notes its product in failure and makes the operation
    // give 1: the save then rolls back and asks warning 5 (RunStockSave).
    //
    // Reverses what oldState booked for the rows as stored (not as in
    // memory): 0, or 1 when a booking or the engine failed.
    int UndoStockEffects(int oldState, TVEK1Database* database, TDB1ATuotteet* products, StockFailure& failure);
    // Books the rows in memory for newState (Ostohinta := the booking cost,
    // except for returned invoices); no rows are written. 0, or 1 when a
    // booking failed (the rows after it are not booked).
    int BookStock(int newState, TDB1ATuotteet* products, StockFailure& failure);
    // Every product a save from oldState may book: the rows in memory, the
    // rows they were taken from and, for a stored document, its rows as
    // stored in database. Throws the store's error when those cannot be read.
    std::vector<std::int32_t> StockProducts(int oldState, TVEK1Database* database) const;
    // Replaces the stored product and comment rows of Key.Lista with Rows
    // (one position counter for both kinds), then logs them. A product row
    // without MyynriviID takes a new record id, which needs the newer store
    // outside a transaction: inside one, reserve them first (ReserveRowIds).
    // 0, or the failure of the first row that could not be written (the rows
    // written before it stay for the caller's rollback).
    int SaveRows(int oldState, int newState, TVEK1Database* database);
    // The same through tables the caller keeps open on database.
    int SaveRows(int oldState, int newState, SalesRowTables& tables, TVEK1Database* database);
    // Gives every product row without MyynriviID a new record id, all taken by
    // one update of the counter; inside the save's own transaction on a store
    // whose writers take turns, the counter moves with that transaction, so
    // the save commits once. 0, or 1 when none could be had (nothing set).
    int ReserveRowIds();

    // The row log: the events of one product row saved from oldState into
    // newState (MYYNTIRIVILOG, and MYYNTIRIVIDEF for rows entering the order
    // flow); append failures are shown by the tables and otherwise ignored.
    void LogRow(int oldState, int newState, TDB3Myyntirivilog& log, TDB3Myyntirividef& definitions,
                const BC1Myynrivi& row);
    // Every removed product row that had been stored is logged as cancelled.
    void LogRemovedRows();

    SalesRowList Rows;
    // Rows removed while editing; logged as cancelled when saved.
    SalesRowList RemovedRows;
    SalesKeyRecord OriginalKey;
    // The key being prepared; its Toiminta is the document's flag word.
    SalesKeyRecord Key;
    std::unique_ptr<DO3Asiakas> InvoicingCustomer;
    std::unique_ptr<DO3Asiakas> DeliveryCustomer;
    std::unique_ptr<DO3Henkkunta> Salesperson;
    std::unique_ptr<DO3Henkkunta> Handler;
    std::unique_ptr<DO3Maksehto> PaymentTerms;
    SalesVatSlots VatSlots;
    std::uint8_t HasBackorderRows = 0;
    std::uint8_t Cancelled = 0;
    std::uint8_t InterestInvoice = 0;
    std::uint8_t CreditNote = 0;
    std::uint8_t AddReminderFee = 0;
    std::uint8_t MakePaymentReferenceNow = 0;
    std::uint8_t LogRows = 1;
    double ReminderFee = 0;
    double RowsNetTotal = 0;
    // Where PrepareKeyRecord takes a new list number; empty takes it from
    // number series 4 of the session's database.
    ListNumberTaker ListNumbers;
};

// The refusal shown for a document with more than ten VAT rates.
QString VatOverflowMessage();

} // namespace orvel
