/*
 * Edits an order's rows behind a cursor, totals them and prepares the key row that a save stores.
 * Row changes reach the header's sums through CalculateTotals, and BuildKeyRow copies those sums
 * into KeyRow, so the totals must be current before it runs. SaveWithBackorder saves the order,
 * then lets PrepareBackorder turn the same object into its back order and saves again.
 * DefaultVatCode links FindZeroVatCode, which sets it, with NewRow, which gives it to later rows.
 * Form may be null, so its uses are guarded.
 */
#include "purchasing/model/purchase_order.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/table_frame.h"
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/registers/number_series.h"
#include "data/registers/vat_rate_table.h"
#include "data/session.h"
#include "purchasing/model/purchase_order_window.h"

#include <algorithm>
#include <utility>

namespace orvel {

namespace {

// Purchase list numbers come from series 5, order numbers printed on the
// order from series 6 and own invoice numbers from series 10.
constexpr int kPurchaseListSeries = NumberSeriesId::PurchaseOrder;
constexpr int kPurchaseOrderNumberSeries = 6;
constexpr int kOwnInvoiceNumberSeries = 10;

// One print function serves all orders. The local static is built on first use, so installing a
// print during start-up does not depend on initialization order.
PurchaseOrderPrint& InstalledPurchasePrint() {
    static PurchaseOrderPrint print;
    return print;
}

} // namespace

// Hands back the print installed before, so a caller can put it back afterwards.
PurchaseOrderPrint SetPurchaseOrderPrint(PurchaseOrderPrint print) {
    return std::exchange(InstalledPurchasePrint(), std::move(print));
}

CLK1Ostotilaus::CLK1Ostotilaus(PurchaseOrderWindow* form, TVEK1Database* database, TVEK3Database* newer)
    : Form(form), Database(database), newer_(newer) {
    // The own session must exist before ProductDao is made, because ProductDao is given the
    // Database pointer.
    if (Database == nullptr) {
        ownDatabase_ = NewParadoxDatabase();
        Database = ownDatabase_.get();
    }
    ProductDao = std::make_unique<CDAO1Tuotteet>(Database);
    ResetRows();
}

// Defined here because the header only forward-declares types its unique_ptr members own, and
// deleting them needs the full types.
CLK1Ostotilaus::~CLK1Ostotilaus() = default;

// ---- the row list

std::unique_ptr<COB1Ostorivi> CLK1Ostotilaus::NewRow() const {
    // The rates are copied into the row together with the code, so a later change of
    // DefaultVatCode does not touch rows already made. Without a default, code 1 is used.
    auto row = std::make_unique<COB1Ostorivi>();
    row->Alvkoodi = DefaultVatCode != 0 ? DefaultVatCode : std::int16_t{1};
    const VatRate rate = VatRateOf(row->Alvkoodi);
    row->Hyvalvpros = rate.vatPercent;
    row->Sisalvpros = rate.includedPercent;
    return row;
}

void CLK1Ostotilaus::ResetRows() {
    Rows.clear();
    Rows.push_back(NewRow());
    Cursor = 0;
}

void CLK1Ostotilaus::FreeRows() {
    Rows.clear();
    Cursor = 0;
}

void CLK1Ostotilaus::NextRow() {
    ++Cursor;
    // Stepping past the last row appends an empty one, which is how the list grows while rows are
    // typed.
    if (Cursor >= static_cast<int>(Rows.size()))
        Rows.push_back(NewRow());
}

void CLK1Ostotilaus::PriorRow() {
    Cursor = std::max(0, Cursor - 1);
}

void CLK1Ostotilaus::FirstRow() {
    Cursor = 0;
}

void CLK1Ostotilaus::LastRow() {
    Cursor = std::max(0, static_cast<int>(Rows.size()) - 1);
}

void CLK1Ostotilaus::GotoRow(int n) {
    if (n >= 1 && n <= static_cast<int>(Rows.size()))
        Cursor = n - 1;
}

// Grows the list to n rows and stands on the nth: with one row, n = 3 adds two and sets Cursor to
// 2. A longer list is not shortened, and n below 1 changes nothing.
void CLK1Ostotilaus::EnsureRows(int n) {
    while (static_cast<int>(Rows.size()) < n)
        Rows.push_back(NewRow());
    if (n >= 1)
        Cursor = n - 1;
}

void CLK1Ostotilaus::InsertRow() {
    // The new row goes in before the current one. Cursor keeps its value and therefore stands on
    // the new row.
    Rows.insert(Rows.begin() + Cursor, NewRow());
}

void CLK1Ostotilaus::DeleteRow() {
    if (Rows.empty())
        return;
    Rows.erase(Rows.begin() + Cursor);
    if (Rows.empty())
        Rows.push_back(NewRow());
    // After the last row is deleted the cursor would point past the end: with two rows and Cursor
    // 1 it falls back to 0. Elsewhere it stays and shows the row that moved up.
    Cursor = std::min(Cursor, static_cast<int>(Rows.size()) - 1);
}

bool CLK1Ostotilaus::IsCommentRow() const {
    return !Rows.empty() && Rows[static_cast<std::size_t>(Cursor)]->IsComment != 0;
}

void CLK1Ostotilaus::MakeCommentRow() {
    if (!IsZeroAt(CurrentRow().Maara, 2))
        return;
    // A fresh row replaces the old one entirely, so no product, price or text of it survives in
    // the comment row.
    std::unique_ptr<COB1Ostorivi> row = NewRow();
    row->IsComment = 1;
    Rows[static_cast<std::size_t>(Cursor)] = std::move(row);
}

// ---- the order

void CLK1Ostotilaus::Clear() {
    Header.ClearAll();
    KeyRow.Clear();
    LoadedKeyRow.Clear();
    TakenBackorders.clear();
    BackorderPending = 0;
    VatFromRows = 1;
    // Must be zero before ResetRows, since NewRow would otherwise give the first row the previous
    // order's VAT code.
    DefaultVatCode = 0;
    ResetRows();
}

void CLK1Ostotilaus::CalculateTotals() {
    VatSlots.Clear();
    double total = 0;
    double vatFree = 0;
    for (const std::unique_ptr<COB1Ostorivi>& row : Rows) {
        if (row->IsComment)
            continue;
        row->CalculateTotals();
        total += row->RowGross;
        // Only zero-rate rows with a quantity count as VAT-free: gross 100 at rate 0 and gross 124
        // at rate 24 make vatFree 100 and total 224.
        if (!IsZeroAt(row->Maara, 2) && IsZeroAt(row->Hyvalvpros, 2))
            vatFree += row->RowGross;
        VatSlots.Add(row->Hyvalvpros, row->RowNet, row->RowVat);
        if (!IsZeroAt(row->BackorderQuantity, 2))
            BackorderPending = 1;
    }
    // With VatFromRows off, the header's own total and VAT are kept and the row sums are not used.
    // If that VAT is zero at 2 decimals, the whole total counts as VAT-free.
    if (VatFromRows) {
        Header.Alvosuus = VatSlots.SumAmounts();
        Header.Eialvyht = vatFree;
        Header.Tilausyht = total;
    } else if (IsZeroAt(Header.Alvosuus, 2)) {
        Header.Eialvyht = Header.Tilausyht;
    }
    Header.Tilausyht = RoundHalfAway(Header.Tilausyht, 2);
    Header.Alvosuus = RoundHalfAway(Header.Alvosuus, 2);
    Header.Eialvyht = RoundHalfAway(Header.Eialvyht, 2);
    if (Form != nullptr)
        Form->ShowTotal();
}

int CLK1Ostotilaus::EarliestDeliveryDate() const {
    int earliest = 0;
    for (const std::unique_ptr<COB1Ostorivi>& row : Rows) {
        if (!row->IsComment && row->Toimpaiva != 0 && (earliest == 0 || row->Toimpaiva < earliest))
            earliest = row->Toimpaiva;
    }
    return earliest;
}

int CLK1Ostotilaus::TakeNumber(int series, std::int32_t& value) {
    // An installed Numbers function replaces the number series here; peeking and claiming own
    // invoice numbers go to the series directly.
    return Numbers ? Numbers(series, value) : CDAO3Numesarj::TakeNextNumberInTransaction(series, value);
}

int CLK1Ostotilaus::BuildKeyRow(int fromState, int toState) {
    std::int32_t list = KeyRow.Lista;
    // The number is taken into a local, so a failing series leaves KeyRow and Header untouched. A
    // list number already present is reused, so repeating the call takes no second one.
    if (fromState == 0 && list == 0) {
        if (const int result = TakeNumber(kPurchaseListSeries, list); result != 0)
            return result;
    }
    // The header's list number places a processed order; a new one has just
    // been given its number.
    Header.Ostolista = list;
    const PurchaseKeyPlace place = PurchaseKeyPlaceFor(toState, Header, EarliestDeliveryDate());
    // A move to kPaid leaves the key row's date and state id as they were.
    if (toState != PurchaseState::kPaid) {
        KeyRow.Tilapaiva = place.Tilapaiva;
        KeyRow.OstotilaID = place.OstotilaID;
    }
    KeyRow.Lista = list;
    KeyRow.Lahete = Header.Lahnumero;
    // The key row holds at most the first 12 characters; the header keeps the full number.
    KeyRow.Lasku = Header.Laskunumero.left(12);
    if (Header.DeliveryParty)
        KeyRow.ToimittajaID = Header.DeliveryParty->RecordId;
    if (Header.SupplierParty)
        KeyRow.ToimitusID = Header.SupplierParty->RecordId;
    KeyRow.Toimittaja = Header.Toimittajanimi;
    KeyRow.Toimitus = Header.Toimitusnimi;
    KeyRow.Laskupaiva = Header.Laskupaiva;
    KeyRow.Toimitusnum = Header.Toimitusasnum;
    KeyRow.Toimittajanum = Header.Toimittajaasnum;
    KeyRow.Sisainenlasku = Header.Omalaskuno;
    if (Header.Valuutta.toUpper() == QLatin1String("EUR")) {
        KeyRow.Laskusumma = RoundHalfAway(Header.Tilausyht, 2);
        KeyRow.Toiminta |= PurchaseKeyFlags::kSumInEuros;
    } else {
        // Other currencies are converted by the invoicing rate over FimPerEur, so a rate equal to
        // FimPerEur leaves the sum unchanged.
        KeyRow.Laskusumma = RoundHalfAway(Header.Tilausyht * Header.Laskutuskurssi / FimPerEur, 2);
    }
    Header.Riveja |= PurchaseKeyFlags::kSaveMark;
    KeyRow.Toiminta |= PurchaseKeyFlags::kSaveMark;
    // Kinds 0 and 2 follow the sum's sign: -12.50 gives 2, while 0.00 gives 0. Rounding first
    // keeps a tiny negative remainder from counting as negative. Any other kind is left alone.
    if (KeyRow.Laskulaji == 0 || KeyRow.Laskulaji == 2)
        KeyRow.Laskulaji = RoundHalfAway(KeyRow.Laskusumma, 2) >= 0 ? std::int16_t{0} : std::int16_t{2};
    if (fromState == 0)
        KeyRow.Toiminta |= PurchaseKeyFlags::kSumInEuros;
    return 0;
}

void CLK1Ostotilaus::PrepareBackorder() {
    // Without a list number, a save from state 0 makes BuildKeyRow take a new one, so the back
    // order cannot overwrite the order just saved. Tilausnumero is not cleared and stays with the
    // back order.
    KeyRow.Lista = 0;
    Header.Ostolista = 0;
    Header.Tila = 0;
    for (double* amount : {&Header.Toimkulut, &Header.Laskutuslisa, &Header.Perintalisa, &Header.Kuljvaksumma,
                           &Header.Pennipyor, &Header.Alvosuus, &Header.Eialvyht, &Header.Tilausyht})
        *amount = 0;
    for (int* date : {&Header.Lahetepaiva, &Header.Laskupaiva, &Header.Kassapaiva, &Header.Nettopaiva})
        *date = 0;
    Header.Lahnumero = 0;
    Header.Omalaskuno = 0;
    Header.Laskunumero.clear();
    Cursor = 0;
    // Product rows with nothing back-ordered go, while comment rows stay. Cursor was set to 0
    // beforehand because the list may shrink below its old position.
    std::erase_if(Rows, [](const std::unique_ptr<COB1Ostorivi>& row) {
        return !row->IsComment && IsZeroAt(row->BackorderQuantity, 2);
    });
    for (const std::unique_ptr<COB1Ostorivi>& row : Rows) {
        if (row->IsComment)
            continue;
        // The back-ordered amount becomes the ordered one: a row with 4 back-ordered now has
        // quantity 4 and nothing pending, and its totals are recomputed from that.
        row->Maara = row->BackorderQuantity;
        row->BackorderQuantity = 0;
        row->CalculateTotals();
    }
    if (Rows.empty())
        Rows.push_back(NewRow());
    if (Form != nullptr)
        Form->ShowCurrentRow();
    BackorderPending = 0;
}

int CLK1Ostotilaus::SaveWithBackorder(int fromState, int toState) {
    int result = SaveToState(fromState, toState);
    // A failed first save returns before PrepareBackorder, which would strip the order still being
    // edited.
    if (result != 0 || !BackorderPending)
        return result;
    if (Form != nullptr)
        Form->SetPrintRequested(false);
    PrepareBackorder();
    // This is a separate save: if it fails, the first one stays stored and its failure code is
    // returned.
    result = SaveToState(0, PurchaseState::kBackOrder);
    if (fromState != 0 && Form != nullptr) {
        Form->SetAskOnClose(false);
        Form->CloseWindow();
    }
    return result;
}

int CLK1Ostotilaus::AssignOrderNumber() {
    // A number already given is kept, so calling this again takes nothing from the series.
    if (!Header.Tilausnumero.isEmpty())
        return 0;
    std::int32_t number = 0;
    if (const int result = TakeNumber(kPurchaseOrderNumberSeries, number); result != 0)
        return result;
    Header.Tilausnumero = QString::number(number);
    if (Form != nullptr)
        Form->ShowOrderNumber();
    return 0;
}

void CLK1Ostotilaus::PeekOwnInvoiceNumber() {
    // Peeking reserves nothing, so the number must still be claimed before it is final. An
    // unreadable series gives 0 instead of an exception.
    try {
        Header.Omalaskuno = CDAO3Numesarj::PeekNumber(kOwnInvoiceNumberSeries);
    } catch (const NumberSeriesError&) {
        Header.Omalaskuno = 0;
    }
}

int CLK1Ostotilaus::ClaimOwnInvoiceNumber() {
    return CDAO3Numesarj::ClaimNumber(kOwnInvoiceNumberSeries, Header.Omalaskuno);
}

int CLK1Ostotilaus::ClaimOwnInvoiceNumberOrNext() {
    if (ClaimOwnInvoiceNumber() == 0)
        return 0;
    // Another user took the peeked number meanwhile: the order gets the
    // series' next number, and the user is told which.
    std::int32_t number = 0;
    if (TakeNumber(kOwnInvoiceNumberSeries, number) != 0)
        return 1;
    Header.Omalaskuno = number;
    ShowNotice(kNoticeInvoiceNumberChanged, QString::number(number));
    return 0;
}

bool CLK1Ostotilaus::FindZeroVatCode(bool apply) {
    // Set before the checks on apply and quantity, so later rows get the code even when false is
    // returned. It stays 0 when Laskutyyppi is 0 or no code from 1 to 9 qualifies; otherwise the
    // lowest one wins.
    DefaultVatCode = 0;
    if (KeyRow.Laskutyyppi != 0) {
        for (int code = 1; code <= 9; ++code) {
            const VatRate rate = VatRateOf(code);
            // A code the register does not hold has zeros that are no rate.
            if (rate.inRegister && IsZeroAt(rate.vatPercent, 2) && IsZeroAt(rate.includedPercent, 2)) {
                DefaultVatCode = static_cast<std::int16_t>(code);
                break;
            }
        }
    }
    // A row that already has a quantity keeps its VAT code and rates.
    if (!apply || Rows.empty() || !IsZeroAt(CurrentRow().Maara, 2))
        return false;
    COB1Ostorivi& row = CurrentRow();
    row.Alvkoodi = DefaultVatCode != 0 ? DefaultVatCode : std::int16_t{1};
    const VatRate rate = VatRateOf(row.Alvkoodi);
    row.Hyvalvpros = rate.vatPercent;
    row.Sisalvpros = rate.includedPercent;
    return true;
}

void CLK1Ostotilaus::Print() {
    // Does nothing when no print is installed; without a window the mode is 0.
    if (const PurchaseOrderPrint& print = InstalledPurchasePrint())
        print(*this, Form != nullptr ? Form->PrintMode() : 0);
}

} // namespace orvel
