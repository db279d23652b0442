/*
 * Fills the order's key record for the stage it is moving to: a list number if it still lacks one,
 * two stage-dependent sort values, then copied numbers and names, sum, invoice kind, reference and
 * flags. The sum comes from Tilausyht through CalcKeySum, so CalcTotals has to run first. Later
 * steps read fields of Key set by earlier ones, so their order matters.
 */
#include "core/money.h"
#include "core/reference_number.h"
#include "data/parties/party_objects.h"
#include "data/registers/number_series.h"
#include "data/registers/register_objects_staff.h"
#include "sales/model/sales_order.h"

#include <cstring>

namespace orvel {

namespace {

// Day numbers count from 30.12.1899; the stage sort keys count from 1.1.0001.
constexpr std::int32_t kDaysFromYearOne = 693594;
// The number series of sales list numbers.
constexpr int kListNumberSeries = 4;

} // namespace

int BC1Myyntila::PrepareKeyRecord(int callerState, int targetState) {
    // A number already in Key is kept, so preparing the same new document twice does not use up a
    // second one.
    if (callerState == 0 && Key.Lista == 0) {
        std::int32_t list = 0;
        const int failed =
            ListNumbers ? ListNumbers(list) : CDAO3Numesarj::TakeNextNumberInTransaction(kListNumberSeries, list);
        if (failed != 0)
            return failed;
        Key.Lista = list;
    }

    switch (targetState) {
    case SalesState::kDeliveryPermission:
    case SalesState::kBackOrders: {
        const int earliest = EarliestRowDate();
        // Moves the day number to the other epoch: 1.1.2000 is day 36526 and becomes 730120.
        Key.Index = earliest + kDaysFromYearOne;
        Key.Tilapaiva = earliest;
        break;
    }
    case SalesState::kInvoicingPermission:
    case SalesState::kInvoicing:
    case SalesState::kCashSale:
        Key.Index = Toimpaiva + kDaysFromYearOne;
        Key.Tilapaiva = Toimpaiva;
        break;
    case SalesState::kPeriodic:
        Key.Index = InvoicingCustomer->RecordId;
        Key.Tilapaiva = Toimpaiva;
        break;
    case SalesState::kSamples:
    case SalesState::kProcessed:
        Key.Index = Myyntilista;
        Key.Tilapaiva = Toimpaiva;
        break;
    case SalesState::kReceivables:
        Key.Index = Laskunumero;
        Key.Tilapaiva = Nettopaiva;
        break;
    case SalesState::kPaid:
        Key.Index = Laskunumero;
        Key.Tilapaiva = Laskupaiva;
        break;
    default:
        // Other stages keep the Index and Tilapaiva that Key already had.
        break;
    }

    Key.Lahete = Lahnumero;
    Key.Lasku = Laskunumero;
    Key.LaskuasID = InvoicingCustomer->RecordId;
    Key.ToimasID = DeliveryCustomer->RecordId;
    SetKeyLaskunimi(Key, Laskunimi);
    SetKeyToimnimi(Key, Toimnimi);
    Key.Laskupaiva = Laskupaiva;
    CalcKeySum();

    EuroPurchasePrices = 1;
    Key.Toiminta = static_cast<std::int16_t>(Key.Toiminta | SalesKeyFlags::kEuroPurchasePrices);

    // Only kinds 0 and 2 follow the sign of the sum, which CalcKeySum has just set; 1 and 3
    // survive. The tests below run in rising priority, so a credit note going to kPaid ends as 2,
    // not 1.
    if (Key.Laskulaji == 0 || Key.Laskulaji == 2)
        Key.Laskulaji = RoundHalfAway(Key.Laskusumma, 2) >= 0 ? 0 : 2;
    if (targetState == SalesState::kPaid)
        Key.Laskulaji = 1;
    if (CreditNote)
        Key.Laskulaji = 2;
    if (targetState == SalesState::kReceivables && InterestInvoice)
        Key.Laskulaji = 3;

    Key.Laskuasnum = Laskuasnum;
    Key.Toimasnum = Toimasnum;
    Key.MyyjaID = Salesperson->RecordId;

    // The reference is built from Key.Lasku and Key.Lista, so both must be set by now. Earlier
    // stages blank the field so that no old reference stays behind.
    if (targetState >= SalesState::kReceivables || MakePaymentReferenceNow)
        SetKeyPankkiviite(Key, MakePaymentReference(Key.Lasku, Laskuasnum, Key.Lista));
    else
        std::memset(Key.Pankkiviite, 0, sizeof Key.Pankkiviite);

    if (callerState == 0) {
        Key.Huomautuksia = 0;
        Key.Toiminta = static_cast<std::int16_t>(Key.Toiminta | SalesKeyFlags::kSumInEuros);
    }
    if (targetState < SalesState::kPeriodic) {
        // The mask clears the five lowest bits, where the periodic mode is kept, and leaves the
        // higher flags: 0x011F becomes 0x0100 before the new bit goes in.
        Key.Toiminta = static_cast<std::int16_t>((Key.Toiminta & 0xFFE0) |
                                                 SalesKeyFlags::PeriodicModeBit(InvoicingCustomer->KAUSILASKUTUS));
    }
    return 0;
}

} // namespace orvel
