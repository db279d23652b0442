/*
 * Sets up and clears a sales document and computes its totals, VAT breakdown, margin and key sum.
 * CalcTotals goes from rows to invoice discounts, delivery costs, surcharge, insurance and cent
 * rounding, and each step builds on the running Tilausyht or the VAT slots left by the one before.
 * CalcKeySum and CashDiscountAmount read the finished total, so they belong after it.
 * RefuseVatOverflow likewise reports on the slots that CalcTotals filled.
 */
#include "sales/model/sales_order.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_objects_staff.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace orvel {

namespace {

bool IsEuro(const QString& currency) {
    return currency.compare(QLatin1String("EUR"), Qt::CaseInsensitive) == 0;
}

// Currencies whose small invoices get the surcharge: the home currencies.
bool IsHomeCurrency(const QString& currency) {
    return currency.isEmpty() || IsEuro(currency) || currency.compare(QLatin1String("FIM"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString VatOverflowMessage() {
    return QStringLiteral("Tilauksella on enemmän kuin 10 eri alv-prosenttia !!!");
}

BC1Myyntila::BC1Myyntila() {
    // Init comes first because Clear calls into the objects it creates.
    Init();
    Clear();
}

// Defined here, where the owned party, staff and payment-term types are complete; the header only
// declares them.
BC1Myyntila::~BC1Myyntila() = default;

void BC1Myyntila::Init() {
    InvoicingCustomer = std::make_unique<DO3Asiakas>();
    DeliveryCustomer = std::make_unique<DO3Asiakas>();
    Salesperson = std::make_unique<DO3Henkkunta>();
    Handler = std::make_unique<DO3Henkkunta>();
    PaymentTerms = std::make_unique<DO3Maksehto>();
}

void BC1Myyntila::Clear() {
    COB1Myyntila::Clear();
    const int today = DateToDayNumber(QDate::currentDate());
    Tilauspaiva = today;
    Toimpaiva = today;
    Alvpros = Settings().DefaultVatPercent;
    Korkopros = Settings().PenaltyInterestPercent;
    Valuutta = QStringLiteral("EUR");
    Myyntikurssi = Laskutuskurssi = Maksukurssi = FimPerEur;
    OriginalKey = SalesKeyRecord{};
    Key = SalesKeyRecord{};
    InvoicingCustomer->Clear();
    DeliveryCustomer->Clear();
    Salesperson->Clear();
    Handler->Clear();
    PaymentTerms->Clear();
    Rows.clear();
    RemovedRows.clear();
    VatSlots.Clear();
    HasBackorderRows = Cancelled = InterestInvoice = CreditNote = AddReminderFee = MakePaymentReferenceNow = 0;
    LogRows = 1;
    ReminderFee = 0;
    RowsNetTotal = 0;
}

void BC1Myyntila::SplitHeaderItem(double amount) {
    // With a zero header rate the whole amount goes to the zero-rate base. Otherwise it is split:
    // at 24 percent an amount of 124 gives 24 VAT and 100 net.
    if (IsZeroAt(Alvpros, 2)) {
        AddVat(0, amount, 0);
        return;
    }
    if (IsZeroAt(amount, 2))
        return;
    // The VAT share of a VAT-inclusive amount at the header rate.
    const double share = 1 - 100 / (Alvpros + 100);
    AddToHeaderVatSlot(share * amount, amount - share * amount);
}

int BC1Myyntila::CalcTotals(int /*oldState*/, int newState) {
    // The slots start empty on each run, and the header rate has to be set before SplitHeaderItem
    // adds to its slot.
    ClearVatSlots();
    SetHeaderVatRate(Alvpros);
    Katemk = Alvosuus = Eialvyht = Tilausyht = Kiermaksutot = 0;
    RowsNetTotal = 0;

    const double discount1 = InvoicingCustomer->LASKUAL1PROS;
    const double discount2 = InvoicingCustomer->LASKUAL2PROS;
    // The markka factor of every row: invoicing rate less both invoice discounts.
    const double factor =
        Laskutuskurssi * (100 - RoundHalfAway(discount1, 2)) / 100 * (100 - RoundHalfAway(discount2, 2)) / 100;

    int result = 0;
    for (const std::unique_ptr<BC1Myynrivi>& row : Rows) {
        if (row->IsComment)
            continue;
        row->CalcRowTotals();
        Tilausyht += row->GrossTotal;
        RowsNetTotal += row->NetTotal;
        Kiermaksutot += row->Kiermaksu * row->Maara;
        // A row with no quantity must not take up one of the ten VAT slots. Maksalvpros is in
        // tenths, so 240 is passed as 24 percent.
        if (!IsZeroAt(row->Maara, QuantityDecimals))
            AddVat(row->Maksalvpros * 0.1, row->NetTotal, row->VatTotal);
        // Stored positive even for credit rows; SaveRows turns the sign when it writes them.
        row->Kerroin = factor;
        const bool credited = RoundHalfAway(row->Maara, QuantityDecimals) < 0;
        // Sales are already in markkas through the factor, while purchase price and fee are in
        // euros and need FimPerEur. Both sides are taken as absolute values, and a credited row
        // then subtracts its margin from Katemk.
        const double margin =
            std::fabs(factor * row->NetTotal) - std::fabs((row->Ostohinta + row->Kiermaksu) * row->Maara) * FimPerEur;
        Katemk += credited ? -margin : margin;
        if (!IsZeroAt(row->BackorderQuantity, 2))
            HasBackorderRows = 1;
        if (credited)
            result = 1;
    }
    Katemk = RoundHalfAway(Katemk, 2);

    // The second discount is taken from what the first one left: 200 at 10 and 5 percent loses 20,
    // then 9, and becomes 171. A negative percentage counts as zero. The VAT slots are scaled by
    // the same two factors to stay in step with the total.
    if (!InterestInvoice && InvoicingCustomer->RIVIYHDIS < 5) {
        const double f1 = (100 - std::max(discount1, 0.0)) / 100;
        Alennus1 = RoundHalfAway(Tilausyht - Tilausyht * f1, 2);
        Tilausyht -= Alennus1;
        const double f2 = (100 - std::max(discount2, 0.0)) / 100;
        Alennus2 = RoundHalfAway(Tilausyht - Tilausyht * f2, 2);
        Tilausyht -= Alennus2;
        ScaleVatSlots(f1 * f2);
    }

    // Taking the absolute value first keeps the cost negative when the totals are computed again.
    if (CreditNote)
        Toimkulut = -std::fabs(Toimkulut);
    Tilausyht += Toimkulut;
    SplitHeaderItem(Toimkulut);

    // The net of the order after discounts and delivery costs.
    const double netBase = SumVatBases();

    if (CreditNote) {
        // A credit note keeps the surcharge it was given, as a credit.
        if (!IsZeroAt(Laskutuslisa, 2))
            Laskutuslisa = -std::fabs(Laskutuslisa);
    } else {
        // Recomputed from zero on each run, so an order that has grown past the limit loses its
        // earlier surcharge.
        Laskutuslisa = 0;
        if (Key.Laskulaji != 1 && !IsZeroAt(Tilausyht, 2)) {
            // The rate is a divisor below, so a zero rate is replaced by 1 in the order itself.
            if (IsZeroAt(Laskutuskurssi, 2))
                Laskutuskurssi = 1.0;
            // The settings keep the limit and the fee in markkas.
            const double limit = Settings().SmallInvoiceLimit / Laskutuskurssi;
            const double fee = Settings().SmallInvoiceSurcharge / Laskutuskurssi;
            // The limit is compared with the total after discounts and delivery costs. A total
            // below zero passes the limit test but gets no fee.
            if (IsHomeCurrency(Valuutta) && limit > Tilausyht && InvoicingCustomer->Flags.SmallInvoiceSurcharge &&
                newState != SalesState::kPaid && !InterestInvoice &&
                (Key.Toiminta & SalesKeyFlags::kFromBackOrders) == 0)
                Laskutuslisa = Tilausyht < 0 ? 0 : fee;
        }
    }
    Tilausyht += Laskutuslisa;
    SplitHeaderItem(Laskutuslisa);

    Kuljvaksumma = 0;
    if (Kuljvak.toUpper() == QLatin1String("K") && !InterestInvoice) {
        // The premium is based on the net before the small-invoice surcharge, then VAT is added:
        // 0.5 percent of 1000 is 5, or 6.20 at 24 percent.
        Kuljvaksumma = Settings().TransportInsurancePercent * netBase / 100;
        Kuljvaksumma *= 1 + Alvpros / 100;
    }
    Tilausyht += Kuljvaksumma;
    SplitHeaderItem(Kuljvaksumma);

    // The collection surcharge is in the VAT breakdown only; the total does not carry it.
    SplitHeaderItem(Perintalisa);

    Pennipyor = 0;
    // The rounding difference goes into the total only, not into the VAT breakdown.
    if (Settings().UseCentRounding && (Valuutta.isEmpty() || IsEuro(Valuutta))) {
        Pennipyor = CashRoundingAdjustment(Tilausyht);
        Tilausyht += Pennipyor;
    }

    // Read only now, when the header items are all in the slots. Rounding waits until the end so
    // that the steps above work with unrounded sums.
    Alvosuus = SumVatAmounts();
    Eialvyht = ZeroRateBase();
    Tilausyht = RoundHalfAway(Tilausyht, 2);
    Alvosuus = RoundHalfAway(Alvosuus, 2);
    Eialvyht = RoundHalfAway(Eialvyht, 2);
    return result;
}

void BC1Myyntila::CalcKeySum() {
    if (Valuutta.toUpper() == QLatin1String("EUR")) {
        Key.Laskusumma = RoundHalfAway(Tilausyht, 2);
        Key.Toiminta = static_cast<std::int16_t>(Key.Toiminta | SalesKeyFlags::kSumInEuros);
    } else {
        // The rate turns the total into markkas and FimPerEur turns those into euros: 100 at half
        // of FimPerEur gives 50.00.
        Key.Laskusumma = RoundHalfAway(Tilausyht * Laskutuskurssi / FimPerEur, 2);
    }
}

double BC1Myyntila::CashDiscountAmount() const {
    // Terms without a cash discount end here; 2 percent of 100 gives 2.00.
    if (IsZeroAt(PaymentTerms->KASSAPROS, 2))
        return 0;
    return RoundHalfAway(Tilausyht * PaymentTerms->KASSAPROS / 100, 2);
}

int BC1Myyntila::EarliestRowDate() const {
    int earliest = Toimpaiva;
    for (const std::unique_ptr<BC1Myynrivi>& row : Rows) {
        // Undated rows are skipped, since their 0 would otherwise come out as the earliest date.
        if (!row->IsComment && row->Paiva != 0 && row->Paiva < earliest)
            earliest = row->Paiva;
    }
    return earliest;
}

int BC1Myyntila::RefuseVatOverflow() const {
    if (!VatBreakdownOverflow())
        return 0;
    ShowErrorMessage(kTextOnly, VatOverflowMessage());
    return 1;
}

} // namespace orvel
