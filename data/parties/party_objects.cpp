#include "data/parties/party_objects.h"

#include "core/text_helpers.h"

#include <array>

namespace orvel {

// ---- DO3Sidososoite

void DO3Sidososoite::Clear() {
    LAHIOSOITE.clear();
    POSTIOSOITE.clear();
    MAA.clear();
    MAAKOODI.clear();
    POSTINO = 0;
    POSTITOIMI.clear();
    DA3OrvelDbObj::Clear();
}

void DO3Sidososoite::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    const auto* s = dynamic_cast<const DO3Sidososoite*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    LAHIOSOITE = s->LAHIOSOITE;
    POSTIOSOITE = s->POSTIOSOITE;
    MAA = s->MAA;
    MAAKOODI = s->MAAKOODI;
    POSTINO = s->POSTINO;
    POSTITOIMI = s->POSTITOIMI;
}

int DO3Sidososoite::SetAddress(const QString& street, const QString& postal, const QString& country,
                               const QString& countryCode) {
    const bool changed = LAHIOSOITE != street || POSTIOSOITE != postal || MAA != country || MAAKOODI != countryCode;
    LAHIOSOITE = street;
    SetPostalAddress(postal);
    MAA = country;
    MAAKOODI = countryCode;
    if (!changed) {
        return 0;
    }
    ++VERSIO;
    return 1;
}

void DO3Sidososoite::SetPostalAddress(const QString& text) {
    POSTIOSOITE = text;
    int code = 0;
    SplitPostcode(text, code, POSTITOIMI);
    POSTINO = code;
}

int DO3Sidososoite::IsBlank() const {
    return LAHIOSOITE.trimmed().isEmpty() && POSTIOSOITE.trimmed().isEmpty() && MAA.trimmed().isEmpty() ? 1 : 0;
}

// ---- DO3Sidos

DO3Sidos::DO3Sidos() {
    DO3Sidos::Init();
}

void DO3Sidos::Init() {
    Address = std::make_unique<DO3Sidososoite>();
}

void DO3Sidos::Clear() {
    SIDOSTYYPPI = 0;
    NIMI.clear();
    NIMI2.clear();
    NIMI3.clear();
    Address->Clear();
    DA3OrvelDbObj::Clear();
}

void DO3Sidos::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    const auto* s = dynamic_cast<const DO3Sidos*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    SIDOSTYYPPI = s->SIDOSTYYPPI;
    NIMI = s->NIMI;
    NIMI2 = s->NIMI2;
    NIMI3 = s->NIMI3;
    Address->Assign(s->Address.get());
}

bool DO3Sidos::SetNamesAndAddress(const QString& name1, const QString& name2, const QString& name3,
                                  const QString& street, const QString& postal, const QString& country,
                                  const QString& countryCode) {
    const bool namesChanged = NIMI != name1 || NIMI2 != name2 || NIMI3 != name3;
    NIMI = name1;
    NIMI2 = name2;
    NIMI3 = name3;
    const bool addressChanged = Address->SetAddress(street, postal, country, countryCode) != 0;
    if (!namesChanged && !addressChanged) {
        return false;
    }
    ++VERSIO;
    return true;
}

void DO3Sidos::SetStreetAddress(const QString& text) {
    Address->LAHIOSOITE = text;
}

void DO3Sidos::SetPostalAddress(const QString& text) {
    Address->SetPostalAddress(text);
}

void DO3Sidos::SetCountry(const QString& text) {
    Address->MAA = text;
}

void DO3Sidos::SetCountryCode(const QString& text) {
    Address->MAAKOODI = text;
}

void DO3Sidos::SetPostOffice(const QString& text) {
    Address->POSTITOIMI = text;
}

// ---- DO3Sidosdet

DO3Sidosdet::DO3Sidosdet() {
    DO3Sidosdet::Init();
}

void DO3Sidosdet::Init() {
    PostalAddress.reset();
    DeliveryAddress.reset();
    InvoicingParty.reset();
    VatCode.reset();
    PaymentTerms.reset();
    DeliveryTerms.reset();
    DeliveryMethod.reset();
    Currency.reset();
    Account.reset();
}

namespace {

template <typename T> void ClearRef(const std::unique_ptr<T>& ref) {
    if (ref) {
        ref->Clear();
    }
}

} // namespace

void DO3Sidosdet::Clear() {
    AAKKOSID.clear();
    VATNUMERO.clear();
    SALDO = 0;
    LUOTTORAJA = 0;
    PUHELIN.clear();
    FAKSI.clear();
    SWIFT.clear();
    IBAN.clear();
    EMAIL.clear();
    WWWSIVU.clear();
    VAKIOVIITE.clear();
    Inactive = false;
    ClearRef(PostalAddress);
    ClearRef(DeliveryAddress);
    ClearRef(InvoicingParty);
    ClearRef(VatCode);
    ClearRef(PaymentTerms);
    ClearRef(DeliveryTerms);
    ClearRef(DeliveryMethod);
    if (Currency) {
        Currency->Clear();
        Currency->SetDefaults();
    }
    ClearRef(Account);
    DO3Sidos::Clear();
}

void DO3Sidosdet::Assign(const DA3OrvelObj* source) {
    DO3Sidos::Assign(source);
    const auto* s = dynamic_cast<const DO3Sidosdet*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    AAKKOSID = s->AAKKOSID;
    VATNUMERO = s->VATNUMERO;
    SALDO = s->SALDO;
    LUOTTORAJA = s->LUOTTORAJA;
    PUHELIN = s->PUHELIN;
    FAKSI = s->FAKSI;
    SWIFT = s->SWIFT;
    IBAN = s->IBAN;
    EMAIL = s->EMAIL;
    WWWSIVU = s->WWWSIVU;
    VAKIOVIITE = s->VAKIOVIITE;
    Inactive = s->Inactive;
    DO3Sidososoite::AssignRef(PostalAddress, s->PostalAddress.get());
    DO3Sidososoite::AssignRef(DeliveryAddress, s->DeliveryAddress.get());
    DO3Sidosdet::AssignRef(InvoicingParty, s->InvoicingParty.get());
    DO3Alvkoodi::AssignRef(VatCode, s->VatCode.get());
    DO3Maksehto::AssignRef(PaymentTerms, s->PaymentTerms.get());
    DO3Toimehto::AssignRef(DeliveryTerms, s->DeliveryTerms.get());
    DO3Toimtapa::AssignRef(DeliveryMethod, s->DeliveryMethod.get());
    DO3Valuutta::AssignRef(Currency, s->Currency.get());
    DO3Kptili::AssignRef(Account, s->Account.get());
}

DO3Sidososoite* DO3Sidosdet::GetDeliveryAddress() {
    DO3Sidososoite* delivery = DO3Sidososoite::EnsureRef(DeliveryAddress);
    return delivery->IsBlank() != 0 ? Address.get() : delivery;
}

// ---- Flags

namespace {

// The VALINNAT bit of each customer flag, in the order the object holds them.
constexpr std::array<int, 11> kCustomerBits{0, 1, 2, 3, 6, 4, 5, 7, 8, 9, 10};

// Works for const and non-const flags alike.
template <typename Flags> auto CustomerFlagsInOrder(Flags& f) {
    using Pointer = decltype(&f.ShowMemoOnOrder);
    return std::array<Pointer, 11>{&f.ShowMemoOnOrder,
                                   &f.HasContractPrices,
                                   &f.SmallInvoiceSurcharge,
                                   &f.BarcodeOnDeliveryNote,
                                   &f.BarcodeOnOrderConfirmation,
                                   &f.EInvoice,
                                   &f.EInvoiceViaIntermediary,
                                   &f.BranchInContactField,
                                   &f.NoCdataInEInvoice,
                                   &f.FactoringCustomer,
                                   &f.CarriedBit10};
}

} // namespace

std::int32_t CustomerFlags::Pack() const {
    const auto flags = CustomerFlagsInOrder(*this);
    std::int32_t options = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (*flags[i]) {
            options |= 1 << kCustomerBits[i];
        }
    }
    return options;
}

void CustomerFlags::Unpack(std::int32_t options) {
    auto flags = CustomerFlagsInOrder(*this);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        *flags[i] = (options & (1 << kCustomerBits[i])) != 0;
    }
}

bool* CustomerFlags::ByMask(std::int32_t mask) {
    auto flags = CustomerFlagsInOrder(*this);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (mask == (1 << kCustomerBits[i])) {
            return flags[i];
        }
    }
    return nullptr;
}

std::int32_t SupplierFlags::Pack() const {
    return (ShowMemoOnOrder ? 1 : 0) | (CarriedBit1 ? 2 : 0) | (CarriedBit4 ? 16 : 0) | (CarriedBit5 ? 32 : 0);
}

void SupplierFlags::Unpack(std::int32_t options) {
    ShowMemoOnOrder = (options & 1) != 0;
    CarriedBit1 = (options & 2) != 0;
    CarriedBit4 = (options & 16) != 0;
    CarriedBit5 = (options & 32) != 0;
}

// ---- DO3Asiakas

DO3Asiakas::DO3Asiakas() {
    DO3Asiakas::Init();
    DO3Asiakas::Clear();
}

void DO3Asiakas::Init() {
    Group.reset();
    Salesperson.reset();
    District.reset();
    for (auto& layout : Layouts) {
        layout.reset();
    }
}

void DO3Asiakas::Clear() {
    ASIAKASNO = 0;
    MYYNTYYPPI = 0;
    LISATEKSTI.clear();
    RIVIALENNUS.clear();
    LASKUAL1PROS = 0;
    LASKUAL2PROS = 0;
    HINTARYHMA = 0;
    KAUSILASKUTUS = 0;
    RIVIYHDIS = 0;
    Flags = CustomerFlags{};
    TOIMTUNNISTE.clear();
    ClearRef(Group);
    ClearRef(Salesperson);
    ClearRef(District);
    for (auto& layout : Layouts) {
        ClearRef(layout);
    }
    DO3Sidosdet::Clear();
    SIDOSTYYPPI = PartyType::Customer;
}

void DO3Asiakas::Assign(const DA3OrvelObj* source) {
    DO3Sidosdet::Assign(source);
    const auto* s = dynamic_cast<const DO3Asiakas*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    ASIAKASNO = s->ASIAKASNO;
    MYYNTYYPPI = s->MYYNTYYPPI;
    LISATEKSTI = s->LISATEKSTI;
    RIVIALENNUS = s->RIVIALENNUS;
    LASKUAL1PROS = s->LASKUAL1PROS;
    LASKUAL2PROS = s->LASKUAL2PROS;
    HINTARYHMA = s->HINTARYHMA;
    KAUSILASKUTUS = s->KAUSILASKUTUS;
    RIVIYHDIS = s->RIVIYHDIS;
    Flags = s->Flags;
    TOIMTUNNISTE = s->TOIMTUNNISTE;
    DO3Sidoslaji::AssignRef(Group, s->Group.get());
    DO3Henkkunta::AssignRef(Salesperson, s->Salesperson.get());
    DO3Myynpiiri::AssignRef(District, s->District.get());
    for (std::size_t i = 0; i < Layouts.size(); ++i) {
        DO3Lomake::AssignRef(Layouts[i], s->Layouts[i].get(), kLayoutKinds[i]);
    }
}

std::unique_ptr<DO3Lomake>* DO3Asiakas::LayoutOfKind(std::int16_t kind) {
    for (std::size_t i = 0; i < kLayoutKinds.size(); ++i) {
        if (kLayoutKinds[i] == kind) {
            return &Layouts[i];
        }
    }
    return nullptr;
}

// ---- DO3Toimitta

DO3Toimitta::DO3Toimitta() {
    DO3Toimitta::Init();
    DO3Toimitta::Clear();
}

void DO3Toimitta::Init() {
    Group.reset();
    PurchaseLayout.reset();
    Forwarder.reset();
    Carrier.reset();
}

void DO3Toimitta::Clear() {
    TOIMITTANO = 0;
    OSTOTYYPPI = 0;
    Flags = SupplierFlags{};
    ClearRef(Group);
    ClearRef(PurchaseLayout);
    ClearRef(Forwarder);
    ClearRef(Carrier);
    DO3Sidosdet::Clear();
    SIDOSTYYPPI = PartyType::Supplier;
}

void DO3Toimitta::Assign(const DA3OrvelObj* source) {
    DO3Sidosdet::Assign(source);
    const auto* s = dynamic_cast<const DO3Toimitta*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    TOIMITTANO = s->TOIMITTANO;
    OSTOTYYPPI = s->OSTOTYYPPI;
    Flags = s->Flags;
    DO3Sidoslaji::AssignRef(Group, s->Group.get());
    DO3Lomake::AssignRef(PurchaseLayout, s->PurchaseLayout.get(), kLayoutKind);
    DO3Sidosdet::AssignRef(Forwarder, s->Forwarder.get());
    DO3Sidosdet::AssignRef(Carrier, s->Carrier.get());
}

// ---- DO3Sidosnimi

void DO3Sidosnimi::Clear() {
    SIDOSNIMIID = 0;
    DO3Sidos::Clear();
}

void DO3Sidosnimi::Assign(const DA3OrvelObj* source) {
    DO3Sidos::Assign(source);
    if (const auto* s = dynamic_cast<const DO3Sidosnimi*>(source); s != nullptr && s != this) {
        SIDOSNIMIID = s->SIDOSNIMIID;
    }
}

DO3Sidosnimi* DO3Sidosnimi::EnsureRef(std::unique_ptr<DO3Sidosnimi>& ref) {
    if (!ref) {
        ref = std::make_unique<DO3Sidosnimi>();
    }
    return ref.get();
}

DO3Sidosnimi* DO3Sidosnimi::SetRefId(std::unique_ptr<DO3Sidosnimi>& ref, std::int32_t id) {
    if (id != 0) {
        EnsureRef(ref)->SIDOSNIMIID = id;
    } else if (ref) {
        ref->SIDOSNIMIID = 0;
    }
    return ref.get();
}

DO3Sidosnimi* DO3Sidosnimi::AssignRef(std::unique_ptr<DO3Sidosnimi>& ref, const DA3OrvelObj* source) {
    if (source != nullptr) {
        EnsureRef(ref)->Assign(source);
    } else if (ref) {
        ref->Clear();
    }
    return ref.get();
}

// ---- DO3Sidostarra

void DO3Sidostarra::Init() {
    List.reset();
    Party.reset();
    Contact.reset();
}

void DO3Sidostarra::Clear() {
    ClearRef(List);
    ClearRef(Party);
    ClearRef(Contact);
    DA3OrvelDbObj::Clear();
}

void DO3Sidostarra::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    const auto* s = dynamic_cast<const DO3Sidostarra*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    DO3Postlista::AssignRef(List, s->List.get());
    DO3Sidosdet::AssignRef(Party, s->Party.get());
    DO3Sidoshenk::AssignRef(Contact, s->Contact.get());
}

} // namespace orvel
