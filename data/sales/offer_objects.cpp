/*
 * Holds an offer in memory and computes its money: a header that owns its rows and moves a cursor
 * over them, and rows that derive net, VAT and gross from quantity, price and discount. CalcTotals
 * drives the calculation: it lets the product rows compute their amounts, gathers them by VAT rate
 * and then writes the header sums. Changing a row or rate does not refresh those sums, so
 * CalcTotals has to run again before they or the breakdown texts are read. New rows come from the
 * virtual NewRow, where the offer supplies its row class and VAT code.
 */
#include "data/sales/offer_objects.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "core/settings_constants.h"
#include "data/sales/offer_tables.h"

#include <QDate>

#include <cmath>
#include <stdexcept>

namespace orvel {

std::int32_t TodayDayNumber() {
    return DateToDayNumber(QDate::currentDate());
}

// ---- DO3Tuoteryhma

void DO3Tuoteryhma::Init() {
    VatCode.reset();
    SalesAccount.reset();
    PurchaseAccount.reset();
}

// ---- DO3Tuote

void DO3Tuote::Init() {
    Group.reset();
}

void DO3Tuote::SetGroupCode(const QString& code) {
    DO3Tuoteryhma::EnsureRef(Group)->Code = code;
}

// RecordId becomes the product's id, which suits a product reference. On an offer row the same
// member holds the offer's id, so calling this on the row itself overwrites that id.
void DO3Tuote::AssignFromProduct(const ProductSource& product) {
    RecordId = product.TuoteID;
    Tuoteindex = product.Tuoteindex;
    TUOTETUNNUS = product.Tuotenumero;
    TUOTENIMI = product.Tuotenimi;
    Viivakoodi = product.Viivakoodi;
    YKSIKKO = product.Yksikko;
    SpareText.clear();
    SetGroupCode(product.Ryhmaindex);
}

// ---- DO3Tilausrivi

DO3Tilausrivi::DO3Tilausrivi() = default;

void DO3Tilausrivi::Init() {
    DO3Tuote::Init();
    Product.reset();
    Account.reset();
    VatCode.reset();
}

double DO3Tilausrivi::CalcNet() const {
    return RoundHalfAway(MAARA * (HINTA - DiscountFromText(HINTA, ALENNUS)), 4);
}

// ALVSISPROS decides how the price is read. When it is zero, VAT is added on top: a base of 100 at
// ALVPROS 24 gives net 100, VAT 24, gross 124. Otherwise the price already contains VAT and the
// net is taken out of it: a base of 124 with 24 included gives 124 * 100 / 124 = 100 net and the
// remaining 24 as VAT.
void DO3Tilausrivi::CalcAmounts() {
    const double charged = VatCode ? VatCode->ALVPROS : 0.0;
    const double included = VatCode ? VatCode->ALVSISPROS : 0.0;
    const bool pricesExcludeVat = IsZeroAt(included, 2);
    const double base = CalcNet();
    if (pricesExcludeVat) {
        NetAmount = base;
        VatAmount = RoundHalfAway(charged * base * 0.01, 4);
        GrossAmount = RoundHalfAway(base + VatAmount, 4);
    } else {
        NetAmount = RoundHalfAway(base * 100.0 / (included + 100.0), 4);
        VatAmount = RoundHalfAway(base - NetAmount, 4);
        GrossAmount = base;
    }
    // Guards the division; with a zero quantity UnitNet keeps the value it had before.
    if (!IsZeroAt(MAARA, 4))
        UnitNet = RoundHalfAway(NetAmount / MAARA, 4);
    if (pricesExcludeVat) {
        UnitGross = (charged * 0.01 + 1.0) * UnitNet;
        PriceNet = HINTA;
        PriceGross = (charged * 0.01 + 1.0) * HINTA;
    } else {
        UnitGross = HINTA - DiscountFromText(HINTA, ALENNUS);
        PriceNet = HINTA * 100.0 / (included + 100.0);
        PriceGross = HINTA;
    }
    UnitGross = RoundHalfAway(UnitGross, 4);
    PriceNet = RoundHalfAway(PriceNet, 4);
    PriceGross = RoundHalfAway(PriceGross, 4);
}

QString DO3Tilausrivi::GetDeliveryWeekText() const {
    if (PAIVA == 0)
        return {};
    return QString::asprintf("%04d", DateToYearWeek(PAIVA));
}

// ---- DO3Tilaustext

namespace {

// A TEXTTYPE of 0 means not yet typed. A text that already has a type keeps it, since the type is
// part of the key in TARJOUSTEXT.
DO3Tilaustext* TextOfType(std::unique_ptr<DO3Tilaustext>& text, std::int16_t type) {
    DO3Tilaustext* made = DO3Tilaustext::EnsureRef(text);
    if (made->TEXTTYPE == 0)
        made->TEXTTYPE = type;
    return made;
}

// Tenths of a percent, cut and not rounded: 25.5 becomes 255. Rates that differ only beyond the
// first decimal therefore share one breakdown slot.
std::int16_t RateKey(double rate) {
    return static_cast<std::int16_t>(std::trunc(rate * 10.0));
}

} // namespace

// ---- DO3Tilaus

DO3Tilaus::DO3Tilaus() {
    // Init must come first because Clear reads the rate through Currency, which Init creates. The
    // calls are qualified since virtual dispatch does not reach derived classes during
    // construction.
    DO3Tilaus::Init();
    DO3Tilaus::Clear();
    // The array starts as zeros, and key 0 would pass for a slot holding the 0 % rate.
    Breakdown.Keys.fill(-1);
}

DO3Tilaus::~DO3Tilaus() = default;

void DO3Tilaus::Init() {
    // Currency is made here while the other references are dropped, because Clear dereferences it
    // without a check.
    DO3Valuutta::EnsureRef(Currency, true);
    Handler.reset();
    PaymentTerms.reset();
    DeliveryTerms.reset();
    DeliveryMethod.reset();
    Contact.reset();
    MemoText.reset();
    HeaderVatCode.reset();
}

void DO3Tilaus::Clear() {
    ValueRow::Clear();
    ALVPROS = ConstantGroup().DefaultVatPercent;
    // The cleared currency holds the home-currency defaults.
    VALKURSSI = Currency->LASKUKURSSI;
    Rows.Clear();
    RowCursor = 0;
}

void DO3Tilaus::AppendNewRow() {
    Rows.Add(NewRow());
}

void DO3Tilaus::NextRow() {
    ++RowCursor;
    if (RowCursor >= GetRowCount())
        AppendNewRow();
}

void DO3Tilaus::PriorRow() {
    if (RowCursor > 0)
        --RowCursor;
}

void DO3Tilaus::FirstRow() {
    RowCursor = 0;
}

// On an empty list the cursor becomes -1. InsertRow rejects that position, while FirstRow and
// NextRow both bring the cursor back to 0.
void DO3Tilaus::LastRow() {
    RowCursor = GetRowCount() - 1;
}

void DO3Tilaus::GoToRow(int n) {
    if (n >= 1 && n <= GetRowCount())
        RowCursor = n - 1;
}

void DO3Tilaus::EnsureRowCount(int n) {
    while (GetRowCount() < n)
        AppendNewRow();
    RowCursor = n - 1;
}

void DO3Tilaus::InsertRow() {
    // A cursor equal to the count is accepted and puts the new row at the end.
    if (RowCursor < 0 || RowCursor > GetRowCount())
        throw std::out_of_range("row index outside the list");
    Rows.Insert(RowCursor, NewRow());
}

void DO3Tilaus::DeleteRow() {
    Rows.Delete(RowCursor);
    // Keeps the cursor on a row after the last one is deleted; removing the only row leaves -1.
    if (RowCursor >= GetRowCount())
        RowCursor = GetRowCount() - 1;
}

void DO3Tilaus::MakeCommentRow() {
    DO3Tilausrivi* current = GetCurrentRow();
    if (current == nullptr || !IsZeroAt(current->MAARA, 2))
        return;
    // The replacement starts from NewRow, so nothing entered on the old row carries over.
    std::unique_ptr<DO3Tilausrivi> comment = NewRow();
    comment->IsComment = true;
    Rows.Replace(RowCursor, std::move(comment));
}

int DO3Tilaus::GetRowCount() const {
    return Rows.Count();
}

DO3Tilausrivi* DO3Tilaus::GetRow(int index) const {
    return Rows.ItemAs<DO3Tilausrivi>(index);
}

DO3Tilausrivi* DO3Tilaus::GetCurrentRow() const {
    return GetRow(RowCursor);
}

DO3Tilaustext* DO3Tilaus::GetMemoText() {
    return TextOfType(MemoText, DO3Tilaustext::kMemo);
}

void DO3Tilaus::CalcTotals() {
    Breakdown.Bases.fill(0);
    Breakdown.Amounts.fill(0);
    Breakdown.Keys.fill(-1);
    Breakdown.Keys[0] = RateKey(ALVPROS);
    // Slot 0 is reserved for the header's rate, so other rates are handed slots from 1 on.
    nextFreeSlot_ = 1;
    VatBreakdownOverflow = false;

    double gross = 0;
    double grossWithoutVat = 0;
    for (int i = 0; i < GetRowCount(); ++i) {
        DO3Tilausrivi* row = GetRow(i);
        if (row == nullptr || row->IsComment)
            continue;
        row->CalcAmounts();
        gross += row->GrossAmount;
        // A row without a VAT code receives an empty one here, so calculating can change the row.
        DO3Alvkoodi* vat = DO3Alvkoodi::EnsureRef(row->VatCode);
        if (!IsZeroAt(row->MAARA, 2) && IsZeroAt(vat->ALVPROS, 2))
            grossWithoutVat += row->GrossAmount;
        AddToVatBreakdown(vat->ALVPROS, row->NetAmount, row->VatAmount);
    }

    if (IsZeroAt(ALVPROS, 2)) {
        AddToVatBreakdown(0, TOIMKULUT, 0);
    } else if (!IsZeroAt(TOIMKULUT, 2)) {
        // Share of VAT inside an inclusive sum: at 24 % it is 1 - 100 / 124, so 124 contains 24.
        const double vatPart = (1.0 - 100.0 / (ALVPROS + 100.0)) * TOIMKULUT;
        AddHeaderVat(TOIMKULUT - vatPart, vatPart);
    }

    ALVSUMMA = 0;
    for (int slot = 0; slot < VatBreakdown::kSlots; ++slot) {
        if (Breakdown.Keys[static_cast<size_t>(slot)] == -1)
            continue;
        double& base = Breakdown.Bases[static_cast<size_t>(slot)];
        double& vat = Breakdown.Amounts[static_cast<size_t>(slot)];
        base = RoundHalfAway(base, 4);
        vat = RoundHalfAway(vat, 4);
        // The VAT total is built from the slots after rounding, so it includes the share from the
        // delivery charges.
        ALVSUMMA += vat;
    }
    VEROTONSUMMA = grossWithoutVat;
    TARJOUSYHT = gross;
    TARJOUSYHT = RoundHalfAway(TOIMKULUT + TARJOUSYHT, 2);
    ALVSUMMA = RoundHalfAway(ALVSUMMA, 2);
    VEROTONSUMMA = RoundHalfAway(VEROTONSUMMA, 2);
}

void DO3Tilaus::AddHeaderVat(double base, double vat) {
    Breakdown.Bases[0] += base;
    Breakdown.Amounts[0] += vat;
}

int DO3Tilaus::AddToVatBreakdown(double rate, double base, double vat) {
    const std::int16_t key = RateKey(rate);
    // The search includes slot 0, so rows at the header's rate join its amounts there.
    for (int slot = 0; slot < VatBreakdown::kSlots; ++slot) {
        if (Breakdown.Keys[static_cast<size_t>(slot)] == key) {
            Breakdown.Bases[static_cast<size_t>(slot)] += base;
            Breakdown.Amounts[static_cast<size_t>(slot)] += vat;
            return slot;
        }
    }
    // Ten slots only: an eleventh rate is never written outside them.
    if (nextFreeSlot_ >= VatBreakdown::kSlots) {
        VatBreakdownOverflow = true;
        return -1;
    }
    const int slot = nextFreeSlot_++;
    Breakdown.Keys[static_cast<size_t>(slot)] = key;
    Breakdown.Bases[static_cast<size_t>(slot)] = base;
    Breakdown.Amounts[static_cast<size_t>(slot)] = vat;
    return slot;
}

QString DO3Tilaus::BreakdownText(const std::array<double, VatBreakdown::kSlots>& values) const {
    QString text;
    for (int slot = 0; slot < VatBreakdown::kSlots; ++slot) {
        const auto i = static_cast<size_t>(slot);
        if (Breakdown.Keys[i] <= 0)
            continue;
        // The base is tested for both texts, so bases and amounts agree on whether the header's
        // rate is listed.
        if (slot == 0 && IsZeroAt(Breakdown.Bases[0], 2))
            continue;
        if (slot != 0)
            text += QStringLiteral("  ");
        text += QString::asprintf("%4.1f%%", Breakdown.Keys[i] * 0.1) + QStringLiteral(" = ") +
                QString::asprintf("%.2f", values[i]);
    }
    return text;
}

QString DO3Tilaus::GetVatAmountsText() const {
    return BreakdownText(Breakdown.Amounts);
}

QString DO3Tilaus::GetVatBasesText() const {
    return BreakdownText(Breakdown.Bases);
}

// ---- DO3Tarjous

DO3Tarjous::DO3Tarjous() {
    DO3Tarjous::Init();
    DO3Tarjous::Clear();
}

DO3Tarjous::~DO3Tarjous() = default;

// Handles only the references declared in this class; those of DO3Tilaus are set up by its own
// constructor, which runs earlier.
void DO3Tarjous::Init() {
    Customer.reset();
    OpeningText.reset();
    ClosingText.reset();
    NameVersion = std::make_unique<DO3Sidosnimi>();
}

// The dates are today's, never those of the blank document.
void DO3Tarjous::Clear() {
    ValueRow::Clear();
    const std::int32_t today = TodayDayNumber();
    TILAPAIVA = today + 14;
    TARJOUSPAIVA = today;
    TOIMPAIVA = today;
}

// The row is not yet in the list; the caller places it. It owns its copy of the VAT code, so later
// changes to the header's code do not reach existing rows.
std::unique_ptr<DO3Tilausrivi> DO3Tarjous::NewRow() {
    auto row = std::make_unique<DO3Myyntirivi>();
    DO3Alvkoodi* header = DO3Alvkoodi::EnsureRef(HeaderVatCode);
    DO3Alvkoodi::AssignRef(row->VatCode, header);
    return row;
}

DO3Tilaustext* DO3Tarjous::GetOpeningText() {
    return TextOfType(OpeningText, DO3Tilaustext::kOpening);
}

DO3Tilaustext* DO3Tarjous::GetClosingText() {
    return TextOfType(ClosingText, DO3Tilaustext::kClosing);
}

} // namespace orvel
