/*
 * Checks the party objects in memory, with no database. Customers, suppliers and addresses are
 * built on the stack, changed through their setters, and compared field by field. The setters
 * derive postcode and town from the postal text and decide whether a version counter goes up.
 * Further tests pack flags into a bit mask and copy or clear whole parties together with the
 * objects they refer to. Those references sit in owning pointers that may be null and are filled
 * on demand by the EnsureRef and SetRefId functions.
 */
#include "data/parties/party_objects.h"

#include "data/parties/party_naming.h"

#include <gtest/gtest.h>

#include <QString>

#include <tuple>

namespace orvel {
namespace {

// A postcode is taken when a blank follows the digits, with or without a letter prefix and hyphen.
// Otherwise the code is 0 and the whole trimmed text becomes the town, so "00100HELSINKI" and a
// lone "00100" both end up as towns.
TEST(PartyPostcode, PostalAddressSplitsRealFinnishForms) {
    struct Case {
        const char* postal;
        // The postcode is a number, so leading zeros are lost: "00100" becomes 100 and "00002"
        // becomes 2. Zero stands for no postcode.
        int code;
        const char* town;
    };
    const Case cases[] = {
        {"00100 HELSINKI", 100, "HELSINKI"},
        {"FI-00100 HELSINKI", 100, "HELSINKI"},
        {"FIN-02150 ESPOO", 2150, "ESPOO"},
        {"33100 Tampere", 33100, "Tampere"},
        {"  90100   OULU  ", 90100, "OULU"},
        {"AX-22100 MARIEHAMN", 22100, "MARIEHAMN"},
        {"00002 HELSINKI 10", 2, "HELSINKI 10"},
        {"HELSINKI", 0, "HELSINKI"},
        {"00100HELSINKI", 0, "00100HELSINKI"},
        {"00100", 0, "00100"},
        {"", 0, ""},
        {"   ", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.postal);
        DO3Sidososoite address;
        address.SetPostalAddress(QString::fromUtf8(c.postal));
        // The postal text is kept exactly as given, outer blanks included; just the derived town
        // is trimmed.
        EXPECT_EQ(address.POSTIOSOITE, QString::fromUtf8(c.postal));
        EXPECT_EQ(address.POSTINO, c.code);
        EXPECT_EQ(address.POSTITOIMI, QString::fromUtf8(c.town));

        // The party's own address and SetAddress split the same way.
        DO3Asiakas customer;
        customer.SetNamesAndAddress("N", "", "", "Katu 1", QString::fromUtf8(c.postal), "", "");
        EXPECT_EQ(customer.Address->POSTINO, c.code);
        EXPECT_EQ(customer.Address->POSTITOIMI, QString::fromUtf8(c.town));
    }
}

// SetAddress returns how much it added to VERSIO: 1 when a text differs from the stored one, 0
// when the call repeats it.
TEST(PartyVersion, SetAddressRaisesVersionOnlyWhenATextDiffers) {
    DO3Sidososoite address;
    EXPECT_EQ(address.SetAddress("Katu 1", "00100 HELSINKI", "Suomi", "FI"), 1);
    EXPECT_EQ(address.VERSIO, 1);
    EXPECT_EQ(address.SetAddress("Katu 1", "00100 HELSINKI", "Suomi", "FI"), 0);
    EXPECT_EQ(address.VERSIO, 1);
    // Case counts, and so does the country code alone.
    EXPECT_EQ(address.SetAddress("KATU 1", "00100 HELSINKI", "Suomi", "FI"), 1);
    EXPECT_EQ(address.SetAddress("KATU 1", "00100 HELSINKI", "Suomi", "SE"), 1);
    // Four calls so far, of which the second changed nothing: 1 + 0 + 1 + 1 = 3.
    EXPECT_EQ(address.VERSIO, 3);
    // A new postal address brings its postcode and town along at once.
    address.SetAddress("KATU 1", "33100 TAMPERE", "Suomi", "SE");
    EXPECT_EQ(address.POSTINO, 33100);
    EXPECT_EQ(address.POSTITOIMI, "TAMPERE");
}

// The party and its address each have a VERSIO. The party's goes up by one for a call that changes
// anything, however many texts differ, and the return value tells whether it did.
TEST(PartyVersion, SetNamesAndAddressCountsOneChangePerCall) {
    DO3Toimitta party;
    EXPECT_TRUE(party.SetNamesAndAddress("Oy Ab", "Osasto", "Toimipiste", "Katu 1", "00100 HELSINKI", "Suomi", "FI"));
    EXPECT_EQ(party.VERSIO, 1);
    EXPECT_EQ(party.Address->VERSIO, 1);

    EXPECT_FALSE(party.SetNamesAndAddress("Oy Ab", "Osasto", "Toimipiste", "Katu 1", "00100 HELSINKI", "Suomi", "FI"));
    EXPECT_EQ(party.VERSIO, 1);

    // Names and address changed together still add one.
    EXPECT_TRUE(party.SetNamesAndAddress("OY AB", "Osasto2", "", "Katu 2", "00100 HELSINKI", "Suomi", "FI"));
    EXPECT_EQ(party.VERSIO, 2);

    // The country code alone raises both counters.
    EXPECT_TRUE(party.SetNamesAndAddress("OY AB", "Osasto2", "", "Katu 2", "00100 HELSINKI", "Suomi", "SE"));
    EXPECT_EQ(party.VERSIO, 3);
    // The address counted the first call, the new street "Katu 2" and the new country code; the
    // repeated call added nothing.
    EXPECT_EQ(party.Address->VERSIO, 3);

    // The single setters never count.
    party.SetStreetAddress("Tie 3");
    party.SetPostalAddress("02150 ESPOO");
    party.SetCountry("Ruotsi");
    party.SetCountryCode("SE");
    // This has to come after SetPostalAddress, which derives the town ESPOO from its text. Setting
    // the post office replaces that town and leaves the postcode 2150 alone.
    party.SetPostOffice("ESBO");
    EXPECT_EQ(party.VERSIO, 3);
    EXPECT_EQ(party.Address->POSTINO, 2150);
    EXPECT_EQ(party.Address->POSTITOIMI, "ESBO");
}

// GetDeliveryAddress creates the missing delivery address even while it returns the party's own
// one, so a caller can go on to fill DeliveryAddress without a null check.
TEST(PartyDeliveryAddress, BlankDeliveryAddressMeansTheOwnAddress) {
    DO3Asiakas customer;
    customer.SetStreetAddress("Oma katu 1");
    ASSERT_EQ(customer.DeliveryAddress, nullptr);
    EXPECT_EQ(customer.GetDeliveryAddress(), customer.Address.get());
    ASSERT_NE(customer.DeliveryAddress, nullptr);

    // A country code or blanks alone leave it blank.
    customer.DeliveryAddress->MAAKOODI = "FI";
    customer.DeliveryAddress->LAHIOSOITE = "   ";
    EXPECT_EQ(customer.GetDeliveryAddress(), customer.Address.get());

    // One non-blank text is enough to make the delivery address count, here the country name
    // without any street.
    customer.DeliveryAddress->MAA = "Suomi";
    EXPECT_EQ(customer.GetDeliveryAddress(), customer.DeliveryAddress.get());
}

// Clearing a customer does not give zero flags: the mask returns to the defaults 4 + 256 = 260,
// and EInvoice, set before the call, is gone. The party type is restored as well. A new supplier
// starts with no flags.
TEST(PartyFlags, ClearedCustomerAndSupplierDefaults) {
    DO3Asiakas customer;
    customer.Flags.EInvoice = true;
    customer.SIDOSTYYPPI = 0;
    customer.Clear();
    EXPECT_EQ(customer.SIDOSTYYPPI, PartyType::Customer);
    EXPECT_EQ(customer.Flags.Pack(), 4 | 256);

    DO3Toimitta supplier;
    EXPECT_EQ(supplier.SIDOSTYYPPI, PartyType::Supplier);
    EXPECT_EQ(supplier.Flags.Pack(), 0);
}

TEST(PartyFlags, CustomerBitsFollowTheirOwnOrder) {
    // Flag 5 of the object is bit 6 and flags 6 and 7 are bits 4 and 5.
    CustomerFlags flags;
    // Starts from an empty mask, so that Pack shows just the flag set next, free of any defaults.
    flags.Unpack(0);
    flags.BarcodeOnOrderConfirmation = true;
    EXPECT_EQ(flags.Pack(), 64);
    flags.Unpack(16 | 32);
    EXPECT_TRUE(flags.EInvoice);
    EXPECT_TRUE(flags.EInvoiceViaIntermediary);
    EXPECT_FALSE(flags.BarcodeOnOrderConfirmation);

    // Every bit 0..10 survives a round trip; bits 11..15 are dropped.
    flags.Unpack(0xFFFF);
    // 0x7FF is 2047, the sum of bits 0 to 10.
    EXPECT_EQ(flags.Pack(), 0x7FF);
    EXPECT_TRUE(flags.CarriedBit10);

    // ByMask returns the address of the flag member that a single bit stands for. It gives null
    // for 3, which joins two bits, and for 4096, which is bit 12 and outside the flags.
    EXPECT_EQ(flags.ByMask(2), &flags.HasContractPrices);
    EXPECT_EQ(flags.ByMask(64), &flags.BarcodeOnOrderConfirmation);
    EXPECT_EQ(flags.ByMask(3), nullptr);
    EXPECT_EQ(flags.ByMask(4096), nullptr);

    SupplierFlags supplier;
    supplier.Unpack(0xFFFF);
    // A supplier keeps four bits, 0, 1, 4 and 5, so a full mask comes back as 1 + 2 + 16 + 32 =
    // 51.
    EXPECT_EQ(supplier.Pack(), 1 | 2 | 16 | 32);
}

// AssignRef creates the target when the pointer is null and copies deeply: the copy owns its own
// address, layouts and currency, so clearing it cannot touch the source.
TEST(PartyCopy, AssignRefMakesACustomerWithLayoutsOfTheirKinds) {
    DO3Asiakas source;
    source.RecordId = 42;
    source.NIMI = "Asiakas";
    source.Address->SetPostalAddress("00100 HELSINKI");
    for (std::size_t i = 0; i < source.Layouts.size(); ++i) {
        // Each slot gets its own id, 100 plus its index, so layouts that changed places in the
        // copy would show up.
        DO3Lomake::EnsureRef(source.Layouts[i], DO3Asiakas::kLayoutKinds[i])->RecordId = 100 + static_cast<int>(i);
    }
    DO3Sidososoite::EnsureRef(source.DeliveryAddress)->LAHIOSOITE = "Toimitus 1";
    DO3Valuutta::EnsureRef(source.Currency, true);
    source.Flags.FactoringCustomer = true;

    std::unique_ptr<DO3Asiakas> copy;
    DO3Asiakas::AssignRef(copy, &source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(DO3Asiakas::GetRefId(copy.get()), 42);
    EXPECT_EQ(copy->NIMI, "Asiakas");
    EXPECT_EQ(copy->Address->POSTINO, 100);
    EXPECT_NE(copy->Address.get(), source.Address.get());
    for (std::size_t i = 0; i < copy->Layouts.size(); ++i) {
        ASSERT_NE(copy->Layouts[i], nullptr);
        EXPECT_EQ(copy->Layouts[i]->TULOSTE, DO3Asiakas::kLayoutKinds[i]);
        EXPECT_EQ(copy->Layouts[i]->RecordId, 100 + static_cast<int>(i));
    }
    EXPECT_EQ(copy->DeliveryAddress->LAHIOSOITE, "Toimitus 1");
    EXPECT_EQ(copy->Currency->VALUUTTATUNNUS, "EUR");
    EXPECT_TRUE(copy->Flags.FactoringCustomer);

    // Clear keeps the references and clears them; the currency gets the home defaults.
    copy->Clear();
    ASSERT_NE(copy->Layouts[0], nullptr);
    EXPECT_EQ(copy->Layouts[0]->RecordId, 0);
    // Clearing a layout resets its id to 0 but keeps its kind, since the slot still belongs to
    // that kind; slot 0 holds kind 1.
    EXPECT_EQ(copy->Layouts[0]->TULOSTE, 1);
    EXPECT_EQ(copy->Currency->VALUUTTATUNNUS, "EUR");
    EXPECT_EQ(copy->Address->POSTINO, 0);
    EXPECT_EQ(copy->DeliveryAddress->LAHIOSOITE, "");
}

TEST(PartyCopy, SupplierCopiesItsPartiesAndLayout) {
    DO3Toimitta source;
    source.TOIMITTANO = 7;
    // SetRefId creates the referred party with nothing but its id, which is what the copy is
    // compared by.
    DO3Sidosdet::SetRefId(source.Forwarder, 11);
    DO3Sidosdet::SetRefId(source.Carrier, 12);
    DO3Lomake::EnsureRef(source.PurchaseLayout, DO3Toimitta::kLayoutKind)->RecordId = 5;
    source.Flags.CarriedBit4 = true;

    DO3Toimitta copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.TOIMITTANO, 7);
    EXPECT_EQ(DO3Sidosdet::GetRefId(copy.Forwarder.get()), 11);
    EXPECT_EQ(DO3Sidosdet::GetRefId(copy.Carrier.get()), 12);
    EXPECT_EQ(copy.PurchaseLayout->TULOSTE, 5);
    EXPECT_TRUE(copy.Flags.CarriedBit4);
    EXPECT_EQ(copy.SIDOSTYYPPI, PartyType::Supplier);
}

// The members that no table declaration binds (the balance, the role row's
// key and active flag, the address parts derived from the postal text) are
// copied and cleared by hand: a copy must not lose them.
TEST(PartyCopy, MembersOutsideTheDeclarationsAreCopiedAndCleared) {
    DO3Asiakas source;
    source.AAKKOSID = "ASIAKAS OY";
    source.SALDO = 123.45;
    source.Inactive = true;
    source.SetCountryCode("FI");
    source.SetPostalAddress("00100 HELSINKI");
    DO3Sidososoite* delivery = DO3Sidososoite::EnsureRef(source.DeliveryAddress);
    delivery->SetPostalAddress("33100 TAMPERE");
    delivery->MAAKOODI = "SE";

    // Gathers the hand-copied members into one comparable tuple. It reads through DeliveryAddress
    // without a check, so both parties compared must have one.
    const auto byHand = [](const DO3Asiakas& party) {
        return std::make_tuple(party.AAKKOSID, party.SALDO, party.Inactive, party.Address->MAAKOODI,
                               party.Address->POSTIOSOITE, party.Address->POSTITOIMI, party.DeliveryAddress->POSTINO,
                               party.DeliveryAddress->POSTITOIMI, party.DeliveryAddress->MAAKOODI);
    };
    DO3Asiakas copy;
    copy.Assign(&source);
    ASSERT_NE(copy.DeliveryAddress, nullptr);
    EXPECT_EQ(byHand(copy), byHand(source));
    EXPECT_EQ(copy.DeliveryAddress->POSTINO, 33100);

    copy.Clear();
    DO3Asiakas blank;
    // Clear keeps the copy's delivery address as an empty object, so the blank party needs an
    // empty one too before byHand can read it.
    DO3Sidososoite::EnsureRef(blank.DeliveryAddress);
    EXPECT_EQ(byHand(copy), byHand(blank));
    EXPECT_EQ(copy.SIDOSTYYPPI, PartyType::Customer);
}

// For this type the reference id is SIDOSNIMIID, not RecordId: the two are set to 77 and 5 and
// stay independent. Setting the reference to 0 keeps the object and its RecordId.
TEST(PartyNameSnapshot, ReferenceFunctionsWorkOnTheRowKey) {
    std::unique_ptr<DO3Sidosnimi> ref;
    EXPECT_EQ(DO3Sidosnimi::GetRefId(ref.get()), 0);
    DO3Sidosnimi::SetRefId(ref, 77);
    ASSERT_NE(ref, nullptr);
    ref->RecordId = 5;
    EXPECT_EQ(DO3Sidosnimi::GetRefId(ref.get()), 77);
    DO3Sidosnimi::SetRefId(ref, 0);
    EXPECT_EQ(ref->SIDOSNIMIID, 0);
    EXPECT_EQ(ref->RecordId, 5);
}

TEST(PartyGroup, GetCodeOfNullIsZero) {
    EXPECT_EQ(DO3Sidoslaji::GetCode(nullptr), 0);
    DO3Sidoslaji group;
    group.SIDOSLAJITUNNUS = 12;
    EXPECT_EQ(DO3Sidoslaji::GetCode(&group), 12);
}

// The header of a party window shows the name and department lines, never the
// branch line, trimmed and joined by one space.
TEST(ListConformance, HeadersShowTheNameAndDepartmentLines) {
    DO3Sidos party;
    party.NIMI = QStringLiteral(" Alfa Oy ");
    party.NIMI2 = QStringLiteral(" Osasto ");
    party.NIMI3 = QStringLiteral("Toimipiste");
    EXPECT_EQ(FormatPartyName(&party), "Alfa Oy Osasto");
    EXPECT_EQ(FormatPartyName(nullptr), "");
}

} // namespace
} // namespace orvel
