/*
 * Clears, copies and compares the in-memory parties, addresses, name snapshots and labels. Clear
 * and Assign run as chains through the class levels, and each level sets by hand what its column
 * declaration leaves out. SetNamesAndAddress compares before it stores and raises VERSIO, while
 * the single-text setters leave VERSIO alone. The flag structs turn their bools into one stored
 * number and back.
 */
#include "data/parties/party_objects.h"

#include "data/parties/party_tables.h"

#include "core/text_helpers.h"

#include <array>

namespace orvel {

// ---- DO3Sidososoite

// The postal address is stored as one text and split into postcode and town
// when read; the country code and the split parts live on the party tables.
void DO3Sidososoite::Clear() {
    SidososoiteDeclaration().Clear(*this);
    POSTIOSOITE.clear();
    MAAKOODI.clear();
    POSTINO = 0;
    POSTITOIMI.clear();
    DA3OrvelDbObj::Clear();
}

void DO3Sidososoite::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    SidososoiteDeclaration().Assign(*this, source);
    const auto* s = dynamic_cast<const DO3Sidososoite*>(source);
    // A null source, or one of another class, gives null here: the four members below then keep
    // their values.
    if (s == nullptr || s == this) {
        return;
    }
    POSTIOSOITE = s->POSTIOSOITE;
    MAAKOODI = s->MAAKOODI;
    POSTINO = s->POSTINO;
    POSTITOIMI = s->POSTITOIMI;
}

int DO3Sidososoite::SetAddress(const QString& street, const QString& postal, const QString& country,
                               const QString& countryCode) {
    // Compared before the stores below, since afterwards nothing would differ. The postal address
    // is split even when nothing changed, so POSTINO and POSTITOIMI follow the text.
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

bool DO3Sidos::SetNamesAndAddress(const QString& name1, const QString& name2, const QString& name3,
                                  const QString& street, const QString& postal, const QString& country,
                                  const QString& countryCode) {
    const bool namesChanged = NIMI != name1 || NIMI2 != name2 || NIMI3 != name3;
    NIMI = name1;
    NIMI2 = name2;
    NIMI3 = name3;
    // Called in its own statement: inside the test a changed name would short-circuit it and the
    // address would not be stored. A changed address raises its own VERSIO as well as the party's.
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

// The own address is not touched: it comes from the DO3Sidos constructor and must not become null.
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

// By hand: the search key and the active flag live on the role tables, and
// the balance is written only by AddToBalance; a cleared currency takes its
// defaults.
void DO3Sidosdet::Clear() {
    SidosdetDeclaration().Clear(*this);
    AAKKOSID.clear();
    SALDO = 0;
    Inactive = false;
    if (Currency) {
        // Runs after the declaration has cleared the references, or the defaults would be lost
        // again.
        Currency->SetDefaults();
    }
    DO3Sidos::Clear();
}

void DO3Sidosdet::Assign(const DA3OrvelObj* source) {
    DO3Sidos::Assign(source);
    SidosdetDeclaration().Assign(*this, source);
    const auto* s = dynamic_cast<const DO3Sidosdet*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    AAKKOSID = s->AAKKOSID;
    SALDO = s->SALDO;
    Inactive = s->Inactive;
}

DO3Sidososoite* DO3Sidosdet::GetDeliveryAddress() {
    DO3Sidososoite* delivery = DO3Sidososoite::EnsureRef(DeliveryAddress);
    // The result is borrowed and may be the own address itself, so a change made through it can
    // alter the party's invoicing address.
    return delivery->IsBlank() != 0 ? Address.get() : delivery;
}

// ---- Flags

namespace {

// The VALINNAT bit of each customer flag, in the order the object holds them.
constexpr std::array<int, 11> kCustomerBits{0, 1, 2, 3, 6, 4, 5, 7, 8, 9, 10};

// Works for const and non-const flags alike.
template <typename Flags> auto CustomerFlagsInOrder(Flags& f) {
    using Pointer = decltype(&f.ShowMemoOnOrder);
    // Position i here belongs to kCustomerBits[i]: BarcodeOnOrderConfirmation at position 4 goes
    // with bit 6, EInvoice at position 5 with bit 4. Reordering one list without the other would
    // swap stored flags.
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

// A fresh CustomerFlags packs to 260: SmallInvoiceSurcharge gives bit 2 (4) and NoCdataInEInvoice
// bit 8 (256).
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

// Mask 64 finds bit 6 and so BarcodeOnOrderConfirmation; 0, 3 and 2048 match nothing. The pointer
// leads into this object, so writing through it changes the flag directly.
bool* CustomerFlags::ByMask(std::int32_t mask) {
    auto flags = CustomerFlagsInOrder(*this);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (mask == (1 << kCustomerBits[i])) {
            return flags[i];
        }
    }
    return nullptr;
}

// Bits 2 and 3 have no member and are dropped: unpacking 63 and packing again gives 51.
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

// By hand: the flags (VALINNAT keeps some bits on update) and the layouts,
// which are stored in SIDOSLOMAKE.
void DO3Asiakas::Clear() {
    AsiakasDeclaration().Clear(*this);
    Flags = CustomerFlags{};
    for (auto& layout : Layouts) {
        ClearRef(layout);
    }
    DO3Sidosdet::Clear();
    // Set after the base clear, which resets SIDOSTYYPPI as a bound column of SIDOSDET.
    SIDOSTYYPPI = PartyType::Customer;
}

void DO3Asiakas::Assign(const DA3OrvelObj* source) {
    DO3Sidosdet::Assign(source);
    AsiakasDeclaration().Assign(*this, source);
    const auto* s = dynamic_cast<const DO3Asiakas*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    Flags = s->Flags;
    for (std::size_t i = 0; i < Layouts.size(); ++i) {
        // The index ties layout and kind together: Layouts[2] is copied with kind 8.
        DO3Lomake::AssignRef(Layouts[i], s->Layouts[i].get(), kLayoutKinds[i]);
    }
}

// Gives the address of the owning pointer, so the caller can fill or replace the layout. Kind 7
// leads to Layouts[3], which may itself hold null; kind 5, the supplier's, finds nothing.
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

// By hand: the flags and the purchase layout, as for a customer.
void DO3Toimitta::Clear() {
    ToimittaDeclaration().Clear(*this);
    Flags = SupplierFlags{};
    ClearRef(PurchaseLayout);
    DO3Sidosdet::Clear();
    SIDOSTYYPPI = PartyType::Supplier;
}

void DO3Toimitta::Assign(const DA3OrvelObj* source) {
    DO3Sidosdet::Assign(source);
    ToimittaDeclaration().Assign(*this, source);
    const auto* s = dynamic_cast<const DO3Toimitta*>(source);
    if (s == nullptr || s == this) {
        return;
    }
    Flags = s->Flags;
    DO3Lomake::AssignRef(PurchaseLayout, s->PurchaseLayout.get(), kLayoutKind);
}

// ---- DO3Sidosnimi

DO3Sidosnimi* DO3Sidosnimi::EnsureRef(std::unique_ptr<DO3Sidosnimi>& ref) {
    if (!ref) {
        ref = std::make_unique<DO3Sidosnimi>();
    }
    return ref.get();
}

// A non-zero id makes the object when needed and changes its key alone, so names already in it
// stay. Id 0 with no object makes none and returns null.
DO3Sidosnimi* DO3Sidosnimi::SetRefId(std::unique_ptr<DO3Sidosnimi>& ref, std::int32_t id) {
    if (id != 0) {
        EnsureRef(ref)->SIDOSNIMIID = id;
    } else if (ref) {
        ref->SIDOSNIMIID = 0;
    }
    return ref.get();
}

// A null source empties an existing object but keeps it allocated, so pointers to it stay valid.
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

} // namespace orvel
