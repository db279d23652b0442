/*
 * Reads, prices, numbers and saves whole offers on top of the shared business frame. Offer() is
 * the one object in memory: Read fills it with rows, texts, party and registers, the setters and
 * PriceRowFromProduct change it, and Save writes it back in one transaction. Save stores the party
 * first, then the contact, the offer itself, the texts and the rows, because a new contact takes
 * the snapshot's id. Ids reserved by AssignNewIds wait in the pending members until those steps
 * use them. SetStateOfSelected goes round that chain: it works on TARJOUS records alone and
 * replaces what Offer() held.
 */
#include "sales/offers/offer_business.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_minor_daos.h"
#include "data/products/contract_prices.h"
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/registers/number_series.h"
#include "data/registers/register_lookups.h"
#include "data/sales/offer_tables.h"
#include "sales/offers/offer_row_pricing.h"
#include "sales/sales_logging.h"

#include <exception>

namespace orvel {

namespace {

// The names and own address of a party copied into the offer's snapshot,
// which keeps its own ids.
void CopyNamesAndAddress(const DO3Sidos& from, DO3Sidos& to) {
    to.NIMI = from.NIMI;
    to.NIMI2 = from.NIMI2;
    to.NIMI3 = from.NIMI3;
    // The target must already have an Address object, since it is dereferenced here without a
    // test.
    to.Address->Assign(from.Address.get());
}

void TakeHeaderVatCode(DO3Tarjous& offer) {
    std::unique_ptr<DO3Alvkoodi> code = ReadAlvkoodiByCode(1, 1);
    if (code != nullptr && code->ReadResult == 0)
        offer.HeaderVatCode = std::move(code);
}

} // namespace

CBUS3Tarjous::CBUS3Tarjous(std::unique_ptr<TVEK3Table> table) : CVEK3Business(std::move(table)) {
    TakeHeaderVatCode(*Offer());
}

CBUS3Tarjous::CBUS3Tarjous() {
    TakeHeaderVatCode(*Offer());
}

std::unique_ptr<CVEK3Dao> CBUS3Tarjous::NewDao() {
    return std::make_unique<CDAO3Tarjous>();
}

std::unique_ptr<CVEK3Dao> CBUS3Tarjous::NewDaoOnTable(std::unique_ptr<TVEK3Table> table) {
    return std::make_unique<CDAO3Tarjous>(std::move(table), nullptr);
}

// The unchecked cast holds because NewDao and NewDaoOnTable both create a CDAO3Tarjous; a factory
// returning another type would break it without a compile error.
CDAO3Tarjous* CBUS3Tarjous::OfferDao() {
    return static_cast<CDAO3Tarjous*>(GetDao());
}

DO3Tarjous* CBUS3Tarjous::Offer() {
    return static_cast<DO3Tarjous*>(GetDao()->GetDataObject());
}

// The tests here have to match those in SaveParty and SaveContact, which append a snapshot or
// contact only when there is no customer and no id yet. If they drifted apart, an append would
// take a pending id that is still 0.
void CBUS3Tarjous::AssignNewIds() {
    DO3Tarjous* offer = Offer();
    AssignNewId(offer);
    // A prospect that was read has a Customer object with RecordId 0, so the id, not the pointer,
    // tells whether there is a customer.
    const bool hasCustomer = DO3Sidos::GetRefId(offer->Customer.get()) != 0;
    if (!hasCustomer && offer->NameVersion->SIDOSNIMIID == 0)
        ReserveId(&pendingNameId_);
    if (!hasCustomer && (offer->Contact == nullptr || offer->Contact->RecordId == 0))
        ReserveId(&pendingContactId_);
}

// ---- reading

void CBUS3Tarjous::LoadParty(DO3Tarjous& offer) {
    // The customer id is resolved first and then the name id, which wins when both are set: a
    // readable snapshot replaces the customer just loaded. Otherwise the customer's names are
    // copied into NameVersion, so that both objects show the same party.
    const std::int32_t customerId = DO3Sidos::GetRefId(offer.Customer.get());
    std::unique_ptr<DO3Asiakas> customer = customerId != 0 ? CDAO3Asiakas::FindById(customerId, 0) : nullptr;
    if (customer != nullptr && customer->ReadResult == 0) {
        offer.Customer = std::move(customer);
    } else {
        // A customer id that cannot be read must not survive: GetRefId would still report it, and
        // SaveParty would then skip the snapshot.
        offer.Customer.reset();
    }
    const std::int32_t nameId = offer.NameVersion->SIDOSNIMIID;
    if (nameId != 0) {
        std::unique_ptr<DO3Sidosnimi> snapshot = CDAO3Sidosnimi::FindById(nameId, 1);
        if (snapshot == nullptr || snapshot->ReadResult != 0) {
            // The next save stores the names then typed as a new snapshot.
            offer.NameVersion->Clear();
            offer.NameVersion->SIDOSNIMIID = 0;
            offer.Customer.reset();
            return;
        }
        offer.NameVersion = std::move(snapshot);
        // A prospect shows like a customer without a number.
        DO3Asiakas* shown = DO3Asiakas::EnsureRef(offer.Customer);
        shown->Clear();
        CopyNamesAndAddress(*offer.NameVersion, *shown);
        shown->RecordId = 0;
        return;
    }
    if (offer.Customer != nullptr)
        CopyNamesAndAddress(*offer.Customer, *offer.NameVersion);
}

void CBUS3Tarjous::LoadReferences(DO3Tarjous& offer) {
    auto load = [](auto& ref, const auto& lookup) {
        if (ref == nullptr || ref->RecordId == 0)
            return;
        auto read = lookup(ref->RecordId, 1);
        if (read != nullptr && read->ReadResult == 0)
            ref->Assign(read.get());
    };
    load(offer.Handler, ReadHenkkuntaById);
    load(offer.PaymentTerms, ReadMaksehtoById);
    load(offer.DeliveryTerms, ReadToimehtoById);
    load(offer.DeliveryMethod, ReadToimtapaById);
    load(offer.Currency, ReadValuuttaById);
    if (offer.Contact != nullptr && offer.Contact->RecordId != 0) {
        std::unique_ptr<DO3Sidoshenk> contact = CDAO3Sidoshenk::FindById(offer.Contact->RecordId, 1);
        if (contact != nullptr && contact->ReadResult == 0)
            offer.Contact = std::move(contact);
    }
    // Products and VAT codes of the rows; a VAT code read once serves the
    // following rows with the same id.
    CDAO1Tuotteet products;
    std::unique_ptr<DO3Alvkoodi> lastCode;
    for (int i = 0; i < offer.GetRowCount(); ++i) {
        DO3Tilausrivi* row = offer.GetRow(i);
        if (row == nullptr || row->IsComment)
            continue;
        const std::int32_t productId = row->Product != nullptr ? row->Product->RecordId : 0;
        if (productId != 0 && products.Products()->GotoId(productId)) {
            if (std::unique_ptr<COB1Tuotteet> product = products.GetCurrent()) {
                row->Product->AssignFromProduct(*product);
                row->SetGroupCode(product->Ryhmaindex);
            }
        }
        const std::int32_t codeId = row->VatCode != nullptr ? row->VatCode->RecordId : 0;
        if (codeId == 0)
            continue;
        // Only the last code is held: row codes 5, 5, 7 take two reads, while 5, 7, 5 take three.
        // A failed read empties it, so the next row with that id tries again.
        if (lastCode == nullptr || lastCode->RecordId != codeId) {
            lastCode = ReadAlvkoodiById(codeId, 1);
            if (lastCode != nullptr && lastCode->ReadResult != 0)
                lastCode.reset();
        }
        if (lastCode != nullptr)
            row->VatCode->Assign(lastCode.get());
    }
}

int CBUS3Tarjous::Read() {
    if (const int read = CVEK3Business::Read(); read != 0)
        return read;
    DO3Tarjous& offer = *Offer();
    offer.Rows.Clear();
    offer.RowCursor = 0;
    LoadOfferRows(offer.RecordId, offer, Database());
    auto text = [&](std::unique_ptr<DO3Tilaustext>& slot, std::int16_t type) {
        slot = CDAO3Tarjoustext::FindText(offer.RecordId, type, Database());
        // A text that is not stored gets an empty object carrying its type, so that words typed
        // later are appended by SaveTexts under the right type.
        if (slot == nullptr) {
            slot = std::make_unique<DO3Tilaustext>();
            slot->TEXTTYPE = type;
        }
    };
    text(offer.MemoText, DO3Tilaustext::kMemo);
    text(offer.OpeningText, DO3Tilaustext::kOpening);
    text(offer.ClosingText, DO3Tilaustext::kClosing);
    LoadParty(offer);
    // Runs after LoadOfferRows because it also completes the products and VAT codes of the rows.
    LoadReferences(offer);
    return 0;
}

// ---- saving

int CBUS3Tarjous::SaveParty(DO3Tarjous& offer, bool& appended) {
    appended = false;
    if (DO3Sidos::GetRefId(offer.Customer.get()) != 0)
        return 0;
    DO3Sidosnimi& snapshot = *offer.NameVersion;
    CDAO3Sidosnimi dao(Database());
    TVEK3Table* table = dao.GetTable();
    // A known snapshot that is gone from the table fails the save with 1, unlike a missing
    // contact, which SaveContact passes over.
    if (snapshot.SIDOSNIMIID != 0)
        return table->GotoId(snapshot.SIDOSNIMIID) ? table->UpdateObject(&snapshot, 1) : 1;
    snapshot.SIDOSNIMIID = pendingNameId_;
    snapshot.RecordId = 0;
    // Set before the append, so that Save takes the id back even when AppendObject fails or
    // throws.
    appended = true;
    return table->AppendObject(&snapshot);
}

int CBUS3Tarjous::SaveContact(DO3Tarjous& offer, bool& appended) {
    appended = false;
    DO3Sidoshenk* contact = offer.Contact.get();
    if (contact == nullptr || contact->VERSIO == 0)
        return 0;
    CDAO3Sidoshenk dao(Database());
    TVEK3Table* table = dao.GetTable();
    const bool hasCustomer = DO3Sidos::GetRefId(offer.Customer.get()) != 0;
    // With a customer a contact is updated but not appended; the append below is for a prospect's
    // contact that has no id yet.
    if (hasCustomer || contact->RecordId != 0) {
        // A contact that is no longer there is not written.
        return table->GotoId(contact->RecordId) ? table->UpdateObject(contact, 1) : 0;
    }
    if (contact->NIMI.isEmpty())
        contact->NIMI = offer.NameVersion->NIMI;
    contact->RecordId = pendingContactId_;
    // SaveParty must have run before this, as it gives a new snapshot the SIDOSNIMIID stored here.
    contact->SIDOSID = offer.NameVersion->SIDOSNIMIID;
    appended = true;
    return table->AppendObject(contact);
}

int CBUS3Tarjous::SaveTexts(DO3Tarjous& offer, std::vector<DO3Tilaustext*>& appended) {
    CDAO3Tarjoustext dao;
    dao.AttachDatabase(Database());
    TVEK3Table* table = dao.GetTable();
    for (DO3Tilaustext* text : {offer.GetMemoText(), offer.GetOpeningText(), offer.GetClosingText()}) {
        // RecordId tells a stored text from a new one. A stored text is updated even when it has
        // been emptied, and one no longer found is passed over without failing the save. A new
        // text is appended only when it has content.
        if (text->RecordId != 0) {
            if (dao.LocateText(text->RecordId, text->TEXTTYPE) && table->UpdateObject(text, 1) != 0)
                return 1;
            continue;
        }
        if (text->MUISTIO.isEmpty())
            continue;
        text->RecordId = offer.RecordId;
        // Listed before the append, so that Save also resets the id of a text whose append fails.
        appended.push_back(text);
        if (table->AppendObject(text) != 0)
            return 1;
    }
    return 0;
}

int CBUS3Tarjous::Save(std::uint8_t isNew) {
    CDAO3Tarjous* dao = OfferDao();
    DO3Tarjous& offer = *Offer();
    pendingNameId_ = 0;
    pendingContactId_ = 0;
    // These values are taken before ReserveNewIds, because the offer's id can change there and a
    // failure has to restore it.
    const std::int32_t idBefore = offer.RecordId;
    const std::int32_t contactIdBefore = offer.Contact != nullptr ? offer.Contact->RecordId : 0;
    const std::int32_t contactPartyBefore = offer.Contact != nullptr ? offer.Contact->SIDOSID : 0;
    if (!ReserveNewIds())
        return 1;
    TransactionGuard transaction(Database());
    if (!transaction.Begun()) {
        offer.RecordId = idBefore;
        return 1;
    }
    bool nameAppended = false;
    bool contactAppended = false;
    std::vector<DO3Tilaustext*> textsAppended;
    int result = 1;
    try {
        result = SaveParty(offer, nameAppended);
        if (result == 0)
            result = SaveContact(offer, contactAppended);
        if (result == 0) {
            TVEK3Table* table = dao->GetTable();
            // An update after an earlier failed save finds its row again.
            if (isNew != 1 && table->VEKTable.State() == store::CursorState::Browse)
                result = table->GotoId(offer.RecordId) ? table->UpdateObject(&offer, 1) : 1;
            else
                result = dao->Save(isNew);
        }
        if (result == 0)
            result = SaveTexts(offer, textsAppended);
        if (result == 0)
            result = SaveOfferRows(offer.RecordId, offer.Rows, Database());
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "save of offer" << offer.RecordId << "failed:" << error.what();
        result = 1;
    }
    transaction.End(result);
    if (result != 0) {
        // Nothing of the save is stored: the ids it gave are taken back, so
        // that the next save appends again.
        if (nameAppended)
            offer.NameVersion->SIDOSNIMIID = 0;
        if (contactAppended) {
            // SIDOSID goes back together with the id; otherwise the contact would still point at a
            // snapshot that was not stored.
            offer.Contact->RecordId = contactIdBefore;
            offer.Contact->SIDOSID = contactPartyBefore;
        }
        for (DO3Tilaustext* text : textsAppended)
            text->RecordId = 0;
        // For an update the id names a stored offer and must stay.
        if (isNew == 1)
            offer.RecordId = idBefore;
    }
    return result;
}

// ---- header values

void CBUS3Tarjous::SetCustomer(std::unique_ptr<DO3Asiakas> customer) {
    // A change of customer also replaces the payment and delivery terms, delivery method, currency
    // and sales type, so choices made on the offer before this call are lost. Contact and handler
    // stay. A null customer leaves empty names, the payment terms with code 1 if they can be read,
    // no currency and sales type 0.
    DO3Tarjous& offer = *Offer();
    offer.Customer = std::move(customer);
    offer.NameVersion->Clear();
    if (offer.Customer != nullptr)
        CopyNamesAndAddress(*offer.Customer, *offer.NameVersion);
    // An offer with a customer keeps no prospect snapshot.
    offer.NameVersion->SIDOSNIMIID = 0;
    offer.NameVersion->RecordId = DO3Sidos::GetRefId(offer.Customer.get());
    const DO3Asiakas* c = offer.Customer.get();

    std::unique_ptr<DO3Maksehto> terms;
    if (c != nullptr && c->PaymentTerms != nullptr && c->PaymentTerms->RecordId != 0)
        terms = ReadMaksehtoById(c->PaymentTerms->RecordId, 1);
    else
        terms = ReadMaksehtoByCode(QStringLiteral("1"), 1);
    SetPaymentTerms(terms != nullptr && terms->ReadResult == 0 ? std::move(terms) : nullptr);

    std::unique_ptr<DO3Toimtapa> method;
    if (c != nullptr && c->DeliveryMethod != nullptr && c->DeliveryMethod->RecordId != 0)
        method = ReadToimtapaById(c->DeliveryMethod->RecordId, 1);
    SetDeliveryMethod(method != nullptr && method->ReadResult == 0 ? std::move(method) : nullptr);
    std::unique_ptr<DO3Toimehto> deliveryTerms;
    if (c != nullptr && c->DeliveryTerms != nullptr && c->DeliveryTerms->RecordId != 0)
        deliveryTerms = ReadToimehtoById(c->DeliveryTerms->RecordId, 1);
    SetDeliveryTerms(deliveryTerms != nullptr && deliveryTerms->ReadResult == 0 ? std::move(deliveryTerms) : nullptr);

    std::unique_ptr<DO3Valuutta> currency;
    if (c != nullptr && c->Currency != nullptr && c->Currency->RecordId != 0)
        currency = ReadValuuttaById(c->Currency->RecordId, 1);
    // EUR is held as no currency, so SetCurrency gives the rate 1.0 and pricing gets no currency
    // code; the comparison ignores case, so "eur" counts too.
    if (currency != nullptr &&
        (currency->ReadResult != 0 || currency->VALUUTTATUNNUS.compare(QLatin1String("EUR"), Qt::CaseInsensitive) == 0))
        currency.reset();
    SetCurrency(std::move(currency));
    offer.MYYNTYYPPI = c != nullptr ? c->MYYNTYYPPI : 0;
}

void CBUS3Tarjous::SetHandler(std::unique_ptr<DO3Henkkunta> handler) {
    DO3Henkkunta::AssignRef(Offer()->Handler, handler.get());
}
void CBUS3Tarjous::SetPaymentTerms(std::unique_ptr<DO3Maksehto> terms) {
    DO3Maksehto::AssignRef(Offer()->PaymentTerms, terms.get());
}
void CBUS3Tarjous::SetDeliveryTerms(std::unique_ptr<DO3Toimehto> terms) {
    DO3Toimehto::AssignRef(Offer()->DeliveryTerms, terms.get());
}
void CBUS3Tarjous::SetDeliveryMethod(std::unique_ptr<DO3Toimtapa> method) {
    DO3Toimtapa::AssignRef(Offer()->DeliveryMethod, method.get());
}
void CBUS3Tarjous::SetContact(std::unique_ptr<DO3Sidoshenk> contact) {
    DO3Sidoshenk::AssignRef(Offer()->Contact, contact.get());
}
void CBUS3Tarjous::SetCurrency(std::unique_ptr<DO3Valuutta> currency) {
    DO3Tarjous& offer = *Offer();
    DO3Valuutta::AssignRef(offer.Currency, currency.get());
    offer.VALKURSSI = offer.Currency != nullptr ? offer.Currency->LASKUKURSSI : 1.0;
}
void CBUS3Tarjous::SetRowVatCode(std::unique_ptr<DO3Alvkoodi> vatCode) {
    if (DO3Tilausrivi* row = Offer()->GetCurrentRow())
        DO3Alvkoodi::AssignRef(row->VatCode, vatCode.get());
}

void CBUS3Tarjous::PriceRowFromProduct(const COB1Tuotteet& product, int priceLevel) {
    DifferentProduct = true;
    DO3Tarjous& offer = *Offer();
    // The cast gives null both for no current row and for a row of another type, and both end
    // without a change to the row.
    auto* row = dynamic_cast<DO3Myyntirivi*>(offer.GetCurrentRow());
    if (row == nullptr)
        return;
    std::unique_ptr<COB1Tuoteryhma> group = FindProductGroup(product.Ryhmaindex);
    if (group == nullptr)
        return;
    row->SetGroupCode(group->Ryhma);
    // An offer with a nonzero MYYNTYYPPI uses code 3 whatever the product group says. The register
    // is read only when the wanted code differs from the header's: with header code 1, a domestic
    // offer and group code 1 leave row->VatCode as it is, while MYYNTYYPPI 2 gives 3 and the row
    // takes that code.
    const std::int16_t vatCode = offer.MYYNTYYPPI != 0 ? std::int16_t{3} : group->Alvkoodi;
    const std::int16_t headerCode = offer.HeaderVatCode != nullptr ? offer.HeaderVatCode->ALVTUNNUS : 0;
    if (vatCode != headerCode) {
        std::unique_ptr<DO3Alvkoodi> code = ReadAlvkoodiByCode(vatCode, 1);
        if (code != nullptr && code->ReadResult == 0)
            DO3Alvkoodi::AssignRef(row->VatCode, code.get());
    }
    const SettingsValues& s = Settings();
    row->TUOTETUNNUS = product.Tuotenumero;
    row->TUOTENIMI = product.Tuotenimi;
    row->Viivakoodi = product.Viivakoodi;
    row->YKSIKKO = product.Yksikko;
    // Keskihinta counts as missing when it is zero at the purchase price decimals, and Ostohinta
    // then stands in for it.
    row->KATEHINTA = IsZeroAt(product.Keskihinta, s.PurchasePriceDecimals) ? product.Ostohinta : product.Keskihinta;
    // Compared before AssignFromProduct below overwrites the row's product; afterwards there would
    // be no old id to compare with.
    if (row->Product != nullptr && row->Product->RecordId == product.TuoteID)
        DifferentProduct = false;
    DO3Tilaustuote::EnsureRef(row->Product)->AssignFromProduct(product);

    OfferPricingInput input;
    const DO3Asiakas* customer = offer.Customer.get();
    if (customer != nullptr) {
        input.customerPriceLevel = customer->HINTARYHMA;
        input.customerRowDiscount = customer->RIVIALENNUS;
        // Contract prices are looked up by customer id, so a prospect, whose Customer object has
        // id 0, is left out.
        if (customer->RecordId != 0 && customer->Flags.HasContractPrices) {
            if (std::unique_ptr<COB1Asiahint> price = FindCustomerPrice(customer->RecordId, product.TuoteID))
                input.contractPrice = static_cast<const ContractPriceValues&>(*price);
        }
    }
    input.chosenPriceLevel = priceLevel;
    input.salesType = offer.MYYNTYYPPI;
    if (offer.Currency != nullptr && !offer.Currency->VALUUTTATUNNUS.isEmpty()) {
        input.currencyCode = offer.Currency->VALUUTTATUNNUS;
        input.currencyRate = offer.Currency->LASKUKURSSI;
    }
    if (row->VatCode != nullptr) {
        input.vatIncludedPercent = row->VatCode->ALVSISPROS;
        input.vatPercent = row->VatCode->ALVPROS;
    }
    if (product.RecyclingFeeClass != 0) {
        std::unique_ptr<DO3Kiermaksu> fee = ReadKiermaksuByCode(product.RecyclingFeeClass, 1);
        if (fee != nullptr && fee->ReadResult == 0)
            input.recyclingFee = fee->KIERMAKSU;
    }
    input.hideDiscounts = s.HideDiscounts;
    input.recyclingFeeInPrice = s.RecyclingFeeInPrice;
    // PriceOfferRow has to stay the left operand: it prices the row, and with the setting tested
    // first the row would go unpriced whenever notices are off.
    if (PriceOfferRow(*row, product, input) && s.AutoNotifyContractPrice)
        ShowNotice(kNoticeContractPrice);
}

// ---- numbering and states

void CBUS3Tarjous::TakeOfferNumber() {
    std::int32_t number = 0;
    if (CDAO3Numesarj::TakeNextNumberInTransaction(kNumberSeries, number) == 0)
        Offer()->TARJOUSNO = QString::number(number);
}

int CBUS3Tarjous::PrepareSave(std::int32_t windowState, std::int32_t targetState) {
    DO3Tarjous& offer = *Offer();
    std::int32_t id = offer.RecordId;
    if (windowState == 0 && id == 0) {
        if (const int taken = CDAO3Numesarj::TakeNextNumberInTransaction(kIdSeries, id); taken != 0)
            return taken;
    }
    // An offer that already has a number keeps it. TakeOfferNumber returns no result, so when the
    // series gives none the number stays empty and this method still returns 0.
    if (offer.TARJOUSNO.isEmpty())
        TakeOfferNumber();
    offer.RecordId = id;
    offer.TILA = targetState;
    return 0;
}

// An empty TARJOUSNO makes PrepareSave draw a new number, and a text id of 0 sends SaveTexts to
// its append branch; with the old ids it would update the template's stored texts.
void CBUS3Tarjous::ClearForNew() {
    DO3Tarjous& offer = *Offer();
    offer.RecordId = 0;
    offer.TILA = 0;
    offer.TARJOUSPAIVA = TodayDayNumber();
    offer.TOIMPAIVA = offer.TARJOUSPAIVA;
    // TILAPAIVA is set 14 days ahead by plain day number: 45000 gives 45014.
    offer.TILAPAIVA = offer.TARJOUSPAIVA + 14;
    offer.TARJOUSNO.clear();
    // The texts become the new offer's; the template's stay as stored.
    for (DO3Tilaustext* text : {offer.GetMemoText(), offer.GetOpeningText(), offer.GetClosingText()})
        text->RecordId = 0;
}

int CBUS3Tarjous::SetState(std::int32_t state, std::int32_t offerId) {
    return SetStateOfSelected(state, {offerId});
}

// Each id is located and read into the shared data object, so Offer() no longer holds the offer
// loaded before the call. The first id that cannot be found, read or saved ends the loop with 1.
// An empty list gives 0 once the transaction has begun.
int CBUS3Tarjous::SetStateOfSelected(std::int32_t state, const std::vector<std::int32_t>& offerIds) {
    TransactionGuard transaction(Database());
    if (!transaction.Begun())
        return 1;
    CDAO3Tarjous* dao = OfferDao();
    TVEK3Table* table = dao->GetTable();
    int result = 0;
    try {
        for (const std::int32_t id : offerIds) {
            if (!table->GotoId(id) || dao->Read() != 0) {
                result = 1;
                break;
            }
            Offer()->TILA = state;
            if (dao->Save(0) != 0) {
                result = 1;
                break;
            }
        }
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "state change of offers failed:" << error.what();
        result = 1;
    }
    // A failure can leave an edit unfinished; it is dropped before the transaction ends.
    if (result != 0 && table->VEKTable.State() != store::CursorState::Browse)
        table->VEKTable.Cancel();
    transaction.End(result);
    return result;
}

} // namespace orvel
