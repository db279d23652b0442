#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/orvel_object.h"
#include "data/frames/value_row.h"
#include "data/parties/party_minor_objects.h"
#include "data/registers/register_objects.h"
#include "data/registers/register_objects_refs.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace orvel {

// An address (SIDOSOSOITE; RecordId = SIDOSOSOITEID; no TILA column). Also the
// own address of every party, whose columns live in the party's own rows.
class DO3Sidososoite : public DA3OrvelDbObj, public DO3RefFunctions<DO3Sidososoite> {
public:
    // Written out: the postal address, postcode, town and country code are no
    // bound members (read by hand, or derived) and are cleared and copied here.
    void Clear() override;
    void Assign(const DA3OrvelObj* source) override;

    // Stores the four texts; 1 when any differed from the stored one (exact,
    // case-sensitive), and VERSIO then grows by 1; else 0. The postcode and
    // town are derived from the postal address, so a role row written by the
    // same save carries the new ones.
    int SetAddress(const QString& street, const QString& postal, const QString& country, const QString& countryCode);
    // Stores POSTIOSOITE and splits it into POSTINO and POSTITOIMI.
    void SetPostalAddress(const QString& text);
    // 1 when street, postal address and country are all empty after trimming;
    // the country code does not count.
    int IsBlank() const;

    QString LAHIOSOITE;  // 30
    QString POSTIOSOITE; // 30: postcode and town, "00100 HELSINKI"
    QString MAA;         // 30
    // Not stored with a separate address; SIDOSDET holds it for the own address.
    QString MAAKOODI; // 2
    // Derived from POSTIOSOITE; the role rows store them for the own address.
    std::int32_t POSTINO = 0;
    QString POSTITOIMI; // 25
};

struct SidosValues {
    std::int16_t SIDOSTYYPPI = 0;
    QString NIMI;  // 30
    QString NIMI2; // 30: department, "Osasto"
    QString NIMI3; // 30: branch, "Toimipiste"
};

// The common part of a party and of a name snapshot: type, three names and the
// own address, which exists for the object's whole life. VERSIO counts the
// changes of the names and the own address.
class DO3Sidos : public ValueRow<DO3Sidos, SidosValues> {
public:
    DO3Sidos();

    void Init() override;
    static auto References() { return OwnedReferences(&DO3Sidos::Address); }

    // The party's RecordId, 0 for null; used for every party pointer.
    static std::int32_t GetRefId(const DO3Sidos* ref) { return ref != nullptr ? ref->RecordId : 0; }

    // Stores the names and the own address; true when a name or the address
    // differed (exact comparison), and VERSIO then grows by exactly 1.
    bool SetNamesAndAddress(const QString& name1, const QString& name2, const QString& name3, const QString& street,
                            const QString& postal, const QString& country, const QString& countryCode);
    // One text of the own address each; none of them changes VERSIO.
    void SetStreetAddress(const QString& text);
    void SetPostalAddress(const QString& text);
    void SetCountry(const QString& text);
    void SetCountryCode(const QString& text);
    // The town alone.
    void SetPostOffice(const QString& text);

    // The own (invoicing) address; never null, its RecordId stays 0.
    std::unique_ptr<DO3Sidososoite> Address;
};

// The party master row (SIDOSDET; RecordId = SIDOSID; no TILA column), and the
// common part of a customer or supplier object, which also holds its role row.
class DO3Sidosdet : public DO3Sidos, public DO3RefFunctions<DO3Sidosdet> {
public:
    DO3Sidosdet();

    using DO3RefFunctions<DO3Sidosdet>::AssignRef;
    using DO3RefFunctions<DO3Sidosdet>::EnsureRef;
    using DO3RefFunctions<DO3Sidosdet>::GetRefId;
    using DO3RefFunctions<DO3Sidosdet>::SetRefId;

    // References are cleared, not freed; an existing currency gets the
    // home-currency defaults.
    void Clear() override;
    void Assign(const DA3OrvelObj* source) override;
    void Init() override;

    // The address to deliver to: the delivery address (made when null, so it
    // is never null afterwards) unless it is blank, then the own address.
    DO3Sidososoite* GetDeliveryAddress();

    // Kept in the role row (AAKKOSID): the key lists sort and search by.
    QString AAKKOSID;  // 30
    QString VATNUMERO; // 20
    // Written only by the balance update (CDAO3Sidosdet::AddToBalance).
    double SALDO = 0;
    double LUOTTORAJA = 0;
    QString PUHELIN;    // 20
    QString FAKSI;      // 20
    QString SWIFT;      // 34: supplier's BIC; a customer's e-invoice operator
    QString IBAN;       // 34: supplier's account; a customer's e-invoice address
    QString EMAIL;      // 80
    QString WWWSIVU;    // 80
    QString VAKIOVIITE; // 20
    // Role row's AKTIIVI: 1 = not active.
    bool Inactive = false;

    std::unique_ptr<DO3Sidososoite> PostalAddress;   // POSTISIDOSOSOITEID
    std::unique_ptr<DO3Sidososoite> DeliveryAddress; // TOIMSIDOSOSOITEID
    std::unique_ptr<DO3Sidosdet> InvoicingParty;     // LASKUSIDOSID
    std::unique_ptr<DO3Alvkoodi> VatCode;            // ALVKOODIID
    std::unique_ptr<DO3Maksehto> PaymentTerms;       // MAKSEHTOID
    std::unique_ptr<DO3Toimehto> DeliveryTerms;      // TOIMEHTOID
    std::unique_ptr<DO3Toimtapa> DeliveryMethod;     // TOIMTAPAID
    std::unique_ptr<DO3Valuutta> Currency;           // VALUUTTAID
    std::unique_ptr<DO3Kptili> Account;              // KPTILIID
};

// CustomerFlags: the eleven options of a customer, kept in VALINNAT of ASIAKAS.
struct CustomerFlags {
    bool ShowMemoOnOrder = false;            // bit 0
    bool HasContractPrices = false;          // bit 1
    bool SmallInvoiceSurcharge = true;       // bit 2, "Pienlaskutuslisä"
    bool BarcodeOnDeliveryNote = false;      // bit 3
    bool BarcodeOnOrderConfirmation = false; // bit 6
    bool EInvoice = false;                   // bit 4, "Asiakkaalle verkkolasku"
    bool EInvoiceViaIntermediary = false;    // bit 5
    bool BranchInContactField = false;       // bit 7
    bool NoCdataInEInvoice = true;           // bit 8
    bool FactoringCustomer = false;          // bit 9
    bool CarriedBit10 = false;               // bit 10: kept as read, no window sets it

    // Bits 0 to 10; bits 11 to 15 are always 0.
    std::int32_t Pack() const;
    void Unpack(std::int32_t options);
    // The flag of a one-bit mask of bits 0 to 10; null for any other mask.
    bool* ByMask(std::int32_t mask);
};

// SupplierFlags: bit 0 shows the memo with a purchase order; bits 1, 4 and 5
// are only carried.
struct SupplierFlags {
    bool ShowMemoOnOrder = false; // bit 0
    bool CarriedBit1 = false;
    bool CarriedBit4 = false;
    bool CarriedBit5 = false;

    std::int32_t Pack() const;
    void Unpack(std::int32_t options);
};

// A customer: SIDOSDET plus the role row ASIAKAS (RecordId = SIDOSID).
class DO3Asiakas : public DO3Sidosdet, public DO3RefFunctions<DO3Asiakas> {
public:
    // The PrintFormType of each layout reference, in the object's order:
    // delivery note, invoice, cash invoice, parcel label, order confirmation, offer.
    static constexpr std::array<std::int16_t, 6> kLayoutKinds{1, 2, 8, 7, 3, 6};

    DO3Asiakas();

    using DO3RefFunctions<DO3Asiakas>::AssignRef;
    using DO3RefFunctions<DO3Asiakas>::EnsureRef;
    using DO3RefFunctions<DO3Asiakas>::SetRefId;
    using DO3Sidos::GetRefId;

    // SIDOSTYYPPI becomes 1.
    void Clear() override;
    // Layout references are copied with their kinds.
    void Assign(const DA3OrvelObj* source) override;
    void Init() override;

    // The layout reference of a PrintFormType; null for a kind customers do not use.
    std::unique_ptr<DO3Lomake>* LayoutOfKind(std::int16_t kind);

    std::int32_t ASIAKASNO = 0;
    // 0 "Kotimaa", 1 "EU-yhteisö", 2 "Ulkomaa".
    std::int16_t MYYNTYYPPI = 0;
    QString LISATEKSTI;  // 30
    QString RIVIALENNUS; // 5: a discount text
    // Percent; stored as hundredths.
    double LASKUAL1PROS = 0;
    double LASKUAL2PROS = 0;
    // 0 to 5: "Hinta 1" to "Hinta 6".
    std::int16_t HINTARYHMA = 0;
    std::int16_t KAUSILASKUTUS = 0;
    std::int16_t RIVIYHDIS = 0;
    CustomerFlags Flags;
    QString TOIMTUNNISTE;                              // 35
    std::unique_ptr<DO3Sidoslaji> Group;               // SIDOSLAJIID
    std::unique_ptr<DO3Henkkunta> Salesperson;         // HENKKUNTAID
    std::unique_ptr<DO3Myynpiiri> District;            // MYYNPIIRIID
    std::array<std::unique_ptr<DO3Lomake>, 6> Layouts; // SIDOSLOMAKE rows, kinds as kLayoutKinds
};

// A supplier: SIDOSDET plus the role row TOIMITTA (RecordId = SIDOSID).
class DO3Toimitta : public DO3Sidosdet, public DO3RefFunctions<DO3Toimitta> {
public:
    static constexpr std::int16_t kLayoutKind = 5;

    DO3Toimitta();

    using DO3RefFunctions<DO3Toimitta>::AssignRef;
    using DO3RefFunctions<DO3Toimitta>::EnsureRef;
    using DO3RefFunctions<DO3Toimitta>::SetRefId;
    using DO3Sidos::GetRefId;

    // SIDOSTYYPPI becomes 2.
    void Clear() override;
    void Assign(const DA3OrvelObj* source) override;
    void Init() override;

    std::int32_t TOIMITTANO = 0;
    std::int16_t OSTOTYYPPI = 0;
    SupplierFlags Flags;
    std::unique_ptr<DO3Sidoslaji> Group;       // SIDOSLAJIID
    std::unique_ptr<DO3Lomake> PurchaseLayout; // SIDOSLOMAKE row of kind 5
    std::unique_ptr<DO3Sidosdet> Forwarder;    // HUOLITSIJAID
    std::unique_ptr<DO3Sidosdet> Carrier;      // KULJLIIKEID
};

class DO3Sidosnimi;
const TableDeclaration<DO3Sidosnimi>& SidosnimiDeclaration();

// The names and own address of a party at one version (SIDOSNIMI). RecordId is
// the party's SIDOSID, VERSIO its version; the row's own key is SIDOSNIMIID,
// on which the reference functions work.
class DO3Sidosnimi : public DeclaredRow<DO3Sidosnimi, &SidosnimiDeclaration, DO3Sidos> {
public:
    static std::int32_t GetRefId(const DO3Sidosnimi* ref) { return ref != nullptr ? ref->SIDOSNIMIID : 0; }
    static DO3Sidosnimi* EnsureRef(std::unique_ptr<DO3Sidosnimi>& ref);
    // Id 0 clears SIDOSNIMIID of an existing object, never its RecordId.
    static DO3Sidosnimi* SetRefId(std::unique_ptr<DO3Sidosnimi>& ref, std::int32_t id);
    static DO3Sidosnimi* AssignRef(std::unique_ptr<DO3Sidosnimi>& ref, const DA3OrvelObj* source);

    std::int32_t SIDOSNIMIID = 0;
};

// The columns of SIDOSTARRA that SQL texts name; the declaration uses these names.
struct SidostarraColumns {
    static constexpr const char* POSTLISTAID = "POSTLISTAID";
};
class DO3Sidostarra;
const TableDeclaration<DO3Sidostarra>& SidostarraDeclaration();

// One mailing label (SIDOSTARRA; RecordId = SIDOSTARRAID; no TILA column): a
// party, and optionally one of its contacts, on a mailing list. The row's
// AAKKOSID, POSTINO and SIDOSTYYPPI are those of the party object.
class DO3Sidostarra : public DeclaredRow<DO3Sidostarra, &SidostarraDeclaration> {
public:
    void Init() override;

    std::unique_ptr<DO3Postlista> List;    // POSTLISTAID
    std::unique_ptr<DO3Sidosdet> Party;    // SIDOSID
    std::unique_ptr<DO3Sidoshenk> Contact; // SIDOSHENKID, 0 for none
};

} // namespace orvel
