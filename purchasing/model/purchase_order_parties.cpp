/*
 * Fills the order's parties, terms, currency and VAT fields from register records. Each setter
 * copies values into Header or KeyRow, so the order does not depend on the record passed in, and
 * then asks Form, when there is one, to show the change. SetSupplier reaches furthest: for a
 * stored supplier it also runs the setters for payment terms, delivery method and delivery terms
 * and sets the invoicing type and currency. Choices made for those fields before the supplier can
 * therefore be overwritten.
 */
#include "purchasing/model/purchase_order.h"

#include "core/money.h"
#include "core/settings_company.h"
#include "data/log_caught.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_lookups.h"
#include "data/registers/vat_rate_table.h"
#include "purchasing/model/purchase_order_window.h"
#include "purchasing/purchasing_logging.h"

#include <exception>

namespace orvel {

namespace {

// The payment terms every supplier without terms of its own gets.
const QString kDefaultPaymentTermsCode = QStringLiteral("1");

// Gives the header an object of its own, so the source may be a temporary or a local that is
// destroyed right after the call.
template <typename T> std::unique_ptr<T> CopyOf(const T& source) {
    auto copy = std::make_unique<T>();
    copy->Assign(&source);
    return copy;
}

} // namespace

// Turns an invoicing rate into markka per unit of currency: a rate of 2 gives half of FimPerEur.
// Rates that are zero to six decimals count as never entered.
double PurchaseRateFromInvoicingRate(double invoicingRate) {
    // A currency whose rate was never entered keeps the euro's markka rate
    // rather than dividing by zero.
    return IsZeroAt(invoicingRate, 6) ? FimPerEur : FimPerEur / invoicingRate;
}

// Undoes PurchaseRateFromInvoicingRate: an invoicing rate of 2 became FimPerEur / 2, and dividing
// FimPerEur by that gives 2 again. EUR and FIM are fixed and ignore the rate passed in; the code
// is compared without regard to case.
double LookupCurrencyFactor(const QString& currency, double purchaseRate) {
    const QString code = currency.toUpper();
    if (code == QLatin1String("EUR"))
        return 1.0;
    if (code == QLatin1String("FIM"))
        return FimPerEur;
    return IsZeroAt(purchaseRate, 6) ? FimPerEur : FimPerEur / purchaseRate;
}

// Returns null for blank text, for no match and for a failed read alike. The first character alone
// decides the search: "120" is looked up as a number, while text such as "12A" also takes that
// path and converts to 0.
std::unique_ptr<DO3Toimitta> FindTypedSupplier(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return nullptr;
    try {
        CDAO3Toimitta dao;
        // Character codes up to 64 ("@") start a number, letters a sort key.
        const bool found =
            typed.at(0).unicode() <= 64 ? dao.LocateSupplierNo(typed.toInt()) : dao.LocateActiveName(typed);
        return found ? dao.ReadCurrent() : nullptr;
    } catch (const std::exception&) {
        LogCaught(lcPurchasing, "finding a typed supplier", QStringLiteral("TOIMITTA"));
        return nullptr;
    }
}

// Null leaves the present handler in place; ClearHandler is the way to remove one.
void CLK1Ostotilaus::SetHandler(const DO3Henkkunta* person) {
    if (person == nullptr)
        return;
    Header.Kasittelija = person->TUNNUS;
    Header.Handler = CopyOf(*person);
    if (Form != nullptr)
        Form->ShowHandler();
}

void CLK1Ostotilaus::ClearHandler() {
    Header.Kasittelija.clear();
    Header.Handler = std::make_unique<DO3Henkkunta>();
    if (Form != nullptr)
        Form->ShowHandler();
}

// A supplier with RecordId 0 brings just its name, number and address; terms, invoicing type and
// currency stay as they were.
void CLK1Ostotilaus::SetSupplier(const DO3Toimitta& supplier) {
    Header.SupplierParty = CopyOf(supplier);
    // The supplier's id belongs in ToimitusID and the recipient's in ToimittajaID. WriteRows falls
    // back on ToimitusID as the supplier of the rows.
    KeyRow.ToimitusID = supplier.RecordId;
    Header.Toimittajaasnum = supplier.TOIMITTANO;
    Header.Toimittajanimi = supplier.NIMI;
    Header.Toimittajaosasto = supplier.NIMI2;
    Header.Toimittajakatuos = supplier.Address->LAHIOSOITE;
    Header.Toimittajapostios = supplier.Address->POSTIOSOITE;
    if (supplier.RecordId != 0) {
        std::unique_ptr<DO3Maksehto> terms;
        if (const std::int32_t id = DO3Maksehto::GetRefId(supplier.PaymentTerms.get()); id != 0)
            terms = ReadMaksehtoById(id, 1);
        else
            terms = ReadMaksehtoByCode(kDefaultPaymentTermsCode, 1);
        SetPaymentTerms(terms.get());
        // There is no default here, unlike for payment terms: a supplier without a delivery method
        // or delivery terms leaves the order's present text standing.
        if (const std::int32_t id = DO3Toimtapa::GetRefId(supplier.DeliveryMethod.get()); id != 0)
            SetDeliveryMethod(ReadToimtapaById(id, 1).get());
        if (const std::int32_t id = DO3Toimehto::GetRefId(supplier.DeliveryTerms.get()); id != 0)
            SetDeliveryTerms(ReadToimehtoById(id, 1).get());
        // SetRowProduct reads this when it picks a price, so the supplier should be set before
        // products are chosen.
        KeyRow.Laskutyyppi = supplier.OSTOTYYPPI;
        if (FindZeroVatCode(true) && Form != nullptr)
            Form->ShowCurrentRow();
        std::unique_ptr<DO3Valuutta> currency;
        if (const std::int32_t id = DO3Valuutta::GetRefId(supplier.Currency.get()); id != 0)
            currency = ReadValuuttaById(id, 1);
        if (currency) {
            Header.Valuutta = currency->VALUUTTATUNNUS;
            const double rate = Header.Valuutta.toUpper() == QLatin1String("EUR")
                                    ? FimPerEur
                                    : PurchaseRateFromInvoicingRate(currency->LASKUKURSSI);
            // The three rates start out equal; Laskutuskurssi is the one the save passes on when
            // it books an arrival.
            Header.Ostokurssi = Header.Laskutuskurssi = Header.Maksukurssi = rate;
        } else {
            Header.Valuutta = QStringLiteral("EUR");
            Header.Ostokurssi = Header.Laskutuskurssi = Header.Maksukurssi = 1.0;
        }
        if (Form != nullptr)
            Form->ShowCurrencyFields();
    }
    if (Form != nullptr) {
        Form->ShowSupplier();
        if (supplier.Flags.ShowMemoOnOrder)
            Form->ShowPartyMemo(1);
    }
}

void CLK1Ostotilaus::SetRecipient(const DO3Toimitta& recipient) {
    Header.DeliveryParty = CopyOf(recipient);
    KeyRow.ToimittajaID = recipient.RecordId;
    Header.Toimitusasnum = recipient.TOIMITTANO;
    Header.Toimitusnimi = recipient.NIMI;
    Header.Toimitusosasto = recipient.NIMI2;
    Header.Toimituskatuos = recipient.Address->LAHIOSOITE;
    Header.Toimituspostios = recipient.Address->POSTIOSOITE;
    if (Form != nullptr)
        Form->ShowRecipient();
}

// Recipient id 0 stands for the company itself, with its name and address taken from the settings
// and an empty party object in place of a null one.
void CLK1Ostotilaus::ResetRecipientToCompany() {
    Header.DeliveryParty = std::make_unique<DO3Toimitta>();
    KeyRow.ToimittajaID = 0;
    Header.Toimitusasnum = 0;
    const CompanySettings& company = CompanyGroup();
    Header.Toimitusnimi = company.InvoicingName;
    Header.Toimitusosasto.clear();
    Header.Toimituskatuos = company.CompanyStreet;
    Header.Toimituspostios = company.CompanyPostal;
    if (Form != nullptr)
        Form->ShowRecipient();
}

// The forwarder's id is kept in the header, as is the carrier's, whereas supplier and recipient
// ids go to the key row.
void CLK1Ostotilaus::SetForwarder(const DO3Toimitta& forwarder) {
    Header.ForwarderParty = CopyOf(forwarder);
    Header.HuolitsijaID = forwarder.RecordId;
    if (Form != nullptr)
        Form->ShowForwarder();
}

void CLK1Ostotilaus::SetCarrier(const DO3Toimitta& carrier) {
    Header.CarrierParty = CopyOf(carrier);
    Header.KuljliikeID = carrier.RecordId;
    if (Form != nullptr)
        Form->ShowCarrier();
}

// Null changes nothing, so a failed register lookup can be passed straight in and the order keeps
// its present terms.
void CLK1Ostotilaus::SetPaymentTerms(const DO3Maksehto* terms) {
    if (terms == nullptr)
        return;
    Header.Maksuehto = terms->MAKSEHTOTUNNUS;
    Header.Mkehtoteksti = terms->MAKSEHTOTEXT;
    Header.PaymentTerms = CopyOf(*terms);
    if (Form != nullptr)
        Form->ShowPaymentTerms();
}

void CLK1Ostotilaus::ClearPaymentTerms() {
    Header.Maksuehto.clear();
    Header.Mkehtoteksti.clear();
    Header.PaymentTerms = std::make_unique<DO3Maksehto>();
    if (Form != nullptr)
        Form->ShowPaymentTerms();
}

// Just the text is kept; the header gets no copy of the record, unlike with payment terms.
void CLK1Ostotilaus::SetDeliveryTerms(const DO3Toimehto* terms) {
    if (terms == nullptr)
        return;
    Header.Toimehto = terms->TOIMEHTOTEXT;
    if (Form != nullptr)
        Form->ShowDeliveryTerms();
}

void CLK1Ostotilaus::SetDeliveryMethod(const DO3Toimtapa* method) {
    if (method == nullptr)
        return;
    Header.Toimtapa = method->TOIMTAPATEXT;
    if (Form != nullptr)
        Form->ShowDeliveryMethod();
}

// The code and both percentages are set together, since the row stores the percentages and does
// not look them up by code.
void CLK1Ostotilaus::SetRowVatCode(std::int16_t code) {
    if (Rows.empty())
        return;
    COB1Ostorivi& row = CurrentRow();
    row.Alvkoodi = code;
    const VatRate rate = VatRateOf(code);
    row.Hyvalvpros = rate.vatPercent;
    row.Sisalvpros = rate.includedPercent;
    if (Form != nullptr)
        Form->RefreshRowVat();
}

// Comment rows carry no delivery date and are passed over.
void CLK1Ostotilaus::SetRowsDeliveryDate(int date) {
    for (const std::unique_ptr<COB1Ostorivi>& row : Rows) {
        if (!row->IsComment)
            row->Toimpaiva = date;
    }
}

// Both copies of the number are cleared together so that they agree. Zero means that the order has
// no number yet, and StockProducts then looks for no stored rows.
void CLK1Ostotilaus::ClearListNumber() {
    KeyRow.Lista = 0;
    Header.Ostolista = 0;
}

} // namespace orvel
