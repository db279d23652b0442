#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/object_list.h"
#include "data/frames/orvel_object.h"
#include "data/frames/value_row.h"
#include "data/parties/party_minor_objects.h"
#include "data/parties/party_objects.h"
#include "data/products/product_record.h"
#include "data/products/product_source.h"
#include "data/registers/register_objects_codes.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_objects_refs.h"
#include "data/registers/register_objects_staff.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace orvel {

struct TuoteryhmaValues {
    QString Code;
    QString Name;
    std::int16_t Kind = 0;
    double Number1 = 0;
    double Number2 = 0;
};

// A product-group reference of a row (RecordId = TUOTERYHMAID). Only the id and
// the code are used; the other members are cleared and copied and nothing else
// sets or reads them.
class DO3Tuoteryhma : public ValueRow<DO3Tuoteryhma, TuoteryhmaValues>, public DO3RefFunctions<DO3Tuoteryhma> {
public:
    void Init() override;
    static auto References() {
        return OwnedReferences(&DO3Tuoteryhma::VatCode, &DO3Tuoteryhma::SalesAccount, &DO3Tuoteryhma::PurchaseAccount);
    }

    std::unique_ptr<DO3Alvkoodi> VatCode;
    std::unique_ptr<DO3Kptili> SalesAccount;
    std::unique_ptr<DO3Kptili> PurchaseAccount;
};

struct TuoteValues {
    QString Tuoteindex;
    QString TUOTETUNNUS; // 24
    QString TUOTENIMI;   // 36
    QString Viivakoodi;
    QString SpareText;
    QString YKSIKKO; // 4
};

// The product part of a row and of a product reference.
class DO3Tuote : public ValueRow<DO3Tuote, TuoteValues> {
public:
    void Init() override;
    static auto References() { return OwnedReferences(&DO3Tuote::Group); }

    // Makes the group reference when there is none and sets its code.
    void SetGroupCode(const QString& code);
    // RecordId, index text, number, name, bar code and unit from the product;
    // the spare text is emptied; the group code from its stock-group index.
    void AssignFromProduct(const ProductSource& product);
    void AssignFromProduct(const COB1Tuotteet& product) { AssignFromProduct(ProductSource::From(product)); }

    std::unique_ptr<DO3Tuoteryhma> Group; // TUOTERYHMAID
};

// The product reference of a row (RecordId = TUOTEID).
class DO3Tilaustuote : public DO3Tuote, public DO3RefFunctions<DO3Tilaustuote> {
public:
    using DO3RefFunctions<DO3Tilaustuote>::AssignRef;
    using DO3RefFunctions<DO3Tilaustuote>::EnsureRef;
    using DO3RefFunctions<DO3Tilaustuote>::GetRefId;
    using DO3RefFunctions<DO3Tilaustuote>::SetRefId;
};

// The stored fields of a document row; the computed amounts stay outside.
struct TilausriviValues {
    std::int16_t RIVI = 0;
    QString TEKSTI; // 80, comment rows only
    // Not stored: a row is a comment row because it lives in TARJOUSKOMM.
    bool IsComment = false;
    double HINTA = 0;
    double KERROIN = 1.0;
    QString ALENNUS; // 5: a discount text
    double MAARA = 0;
    std::int32_t PAIVA = 0;
};

// A document row. For offer rows RecordId holds the offer's TARJOUSID.
// Clear and Assign take the stored fields and the three references; the
// computed amounts stay.
class DO3Tilausrivi : public ValueRow<DO3Tilausrivi, TilausriviValues, DO3Tuote> {
public:
    DO3Tilausrivi();

    void Init() override;
    static auto References() {
        return OwnedReferences(&DO3Tilausrivi::Product, &DO3Tilausrivi::Account, &DO3Tilausrivi::VatCode);
    }

    // MAARA * (HINTA - discount), rounded to 4 decimals; an empty discount
    // text is no discount.
    double CalcNet() const;
    // The computed amounts from quantity, price, discount text and the VAT
    // code's ALVPROS (charged) and ALVSISPROS (included in the price). A row
    // without a VAT code counts as 0 % both ways.
    void CalcAmounts();
    // "%04d" of DateToYearWeek(PAIVA), or empty when the row has no date.
    QString GetDeliveryWeekText() const;

    std::unique_ptr<DO3Tilaustuote> Product; // TUOTEID
    std::unique_ptr<DO3Kptili> Account;      // KPTILIID
    std::unique_ptr<DO3Alvkoodi> VatCode;    // ALVKOODIID

    // Computed by CalcAmounts; Clear and Assign leave them.
    double NetAmount = 0;
    double GrossAmount = 0;
    double VatAmount = 0;
    double UnitNet = 0;
    double UnitGross = 0;
    double PriceNet = 0;
    double PriceGross = 0;
};

struct MyyntiriviValues {
    double KATEHINTA = 0;    // cost price for the margin
    double KIERMAKSU = 0;    // recycling fee per unit
    bool OptionFlag = false; // VALINNAT bit 0
};

// An offer row (TARJOUSRIVI, or TARJOUSKOMM for a comment row).
class DO3Myyntirivi : public ValueRow<DO3Myyntirivi, MyyntiriviValues, DO3Tilausrivi> {};

class DO3Tilaustext;
const TableDeclaration<DO3Tilaustext>& TarjoustextDeclaration();

// A free text of a document (TARJOUSTEXT; RecordId = the document's id).
class DO3Tilaustext : public DeclaredRow<DO3Tilaustext, &TarjoustextDeclaration>,
                      public DO3RefFunctions<DO3Tilaustext> {
public:
    static constexpr std::int16_t kMemo = 1;
    static constexpr std::int16_t kOpening = 2;
    static constexpr std::int16_t kClosing = 3;

    QString MUISTIO;
    std::int16_t TEXTTYPE = 0;
};

// The VAT breakdown of a document: ten slots keyed by the VAT percentage times
// ten, cut to an integer (24.0 % is 240); key -1 marks an empty slot. Slot 0
// always belongs to the header's ALVPROS.
struct VatBreakdown {
    static constexpr int kSlots = 10;
    std::array<double, kSlots> Bases{};
    std::array<double, kSlots> Amounts{};
    std::array<std::int16_t, kSlots> Keys{};
};

// The header fields of a document.
struct TilausValues {
    std::int32_t TILAPAIVA = 0;
    QString PROJEKTI;   // 12
    QString KUSTPAIKKA; // 12
    QString KULJVAK;    // 1: "K" or "E"
    double ALVPROS = 0; // percent; Clear sets DefaultVatPercent
    double TOIMKULUT = 0;
    double ALVSUMMA = 0;
    double VEROTONSUMMA = 0;
    double TARJOUSYHT = 0;
    double VALKURSSI = 1.0;
    double VAIHTELURAJA = 0;
    double HYVITYSPROS = 0;
    std::int16_t MYYNTYYPPI = 0;
};

// A document header with its owned rows, a cursor over them, its memo text and
// its VAT breakdown. Concrete documents make their own row class (NewRow).
// Clear and Assign take the header fields and references; not the rows,
// cursor, header VAT code or breakdown.
class DO3Tilaus : public ValueRow<DO3Tilaus, TilausValues> {
public:
    DO3Tilaus();
    ~DO3Tilaus() override;

    // Also ALVPROS from DefaultVatPercent and the rate of the home currency;
    // the rows are freed; the header VAT code is kept.
    void Clear() override;
    void Init() override;
    static auto References() {
        return OwnedReferences(&DO3Tilaus::Handler, &DO3Tilaus::PaymentTerms, &DO3Tilaus::DeliveryTerms,
                               &DO3Tilaus::DeliveryMethod, &DO3Tilaus::Currency, &DO3Tilaus::Contact,
                               &DO3Tilaus::MemoText);
    }

    // An empty row of the document's row class.
    virtual std::unique_ptr<DO3Tilausrivi> NewRow() = 0;

    // The row cursor is 0-based. NextRow appends one new row when it moves past the last.
    void NextRow();
    void PriorRow();
    void FirstRow();
    void LastRow();
    // n counted from 1; outside 1..count nothing changes.
    void GoToRow(int n);
    // Appends rows until there are at least n, then the cursor goes to row n.
    void EnsureRowCount(int n);
    // A new row at the cursor; the rows from there move down. Throws
    // std::out_of_range when the cursor is outside 0..count.
    void InsertRow();
    // Frees the row under the cursor. Throws std::out_of_range without one.
    void DeleteRow();
    // A current row whose quantity is zero at 2 decimals becomes a new comment
    // row. Throws std::out_of_range without a current row.
    void MakeCommentRow();
    int GetRowCount() const;
    // The row at a 0-based index; null when the object there is not a row.
    // Throws std::out_of_range for an index outside the list.
    DO3Tilausrivi* GetRow(int index) const;
    DO3Tilausrivi* GetCurrentRow() const;
    // The memo text, made on first use with TEXTTYPE 1.
    DO3Tilaustext* GetMemoText();

    // Row amounts, the VAT breakdown, ALVSUMMA, VEROTONSUMMA and TARJOUSYHT.
    void CalcTotals();
    // Adds to slot 0.
    void AddHeaderVat(double base, double vat);
    // Adds to the slot of the rate, taking the next free slot for a new rate.
    // Returns the slot, or -1 when all ten are taken by other rates: nothing
    // is then written and VatBreakdownOverflow is set.
    int AddToVatBreakdown(double rate, double base, double vat);
    // "24.0% = 5.60  14.0% = 1.40": the VAT amounts (or the bases) of the slots
    // with a rate above 0; slot 0 only when its base is not zero.
    QString GetVatAmountsText() const;
    QString GetVatBasesText() const;

    std::unique_ptr<DO3Henkkunta> Handler;       // KASITTELIJAID
    std::unique_ptr<DO3Maksehto> PaymentTerms;   // MAKSEHTOID
    std::unique_ptr<DO3Toimehto> DeliveryTerms;  // TOIMEHTOID
    std::unique_ptr<DO3Toimtapa> DeliveryMethod; // TOIMTAPAID
    std::unique_ptr<DO3Valuutta> Currency;       // VALUUTTAID, never null
    std::unique_ptr<DO3Sidoshenk> Contact;       // SIDOSHENKID
    std::unique_ptr<DO3Tilaustext> MemoText;     // TARJOUSTEXT of type 1
    CVEK3Oblist Rows;                            // the rows in their order
    int RowCursor = 0;
    std::unique_ptr<DO3Alvkoodi> HeaderVatCode; // the code new rows start with
    VatBreakdown Breakdown;
    // Set by CalcTotals when a rate found no slot; such a document must not be saved.
    bool VatBreakdownOverflow = false;

protected:
    // Appends a new row; the cursor is not moved.
    void AppendNewRow();

private:
    QString BreakdownText(const std::array<double, VatBreakdown::kSlots>& values) const;
    int nextFreeSlot_ = 1;
};

struct TarjousValues {
    std::int32_t TARJOUSPAIVA = 0;
    QString TARJOUSNO; // 12
    std::int32_t TOIMPAIVA = 0;
};

// An offer (TARJOUS; RecordId = TARJOUSID, TILA = its OfferState).
class DO3Tarjous : public ValueRow<DO3Tarjous, TarjousValues, DO3Tilaus> {
public:
    DO3Tarjous();
    ~DO3Tarjous() override;

    // Also TILAPAIVA today + 14, the dates today; the opening and closing
    // texts are kept.
    void Clear() override;
    void Init() override;
    static auto References() { return OwnedReferences(&DO3Tarjous::Customer, &DO3Tarjous::NameVersion); }

    // A DO3Myyntirivi with a copy of the header VAT code (an empty header VAT
    // code is made first when there is none).
    std::unique_ptr<DO3Tilausrivi> NewRow() override;
    DO3Tilaustext* GetOpeningText();
    DO3Tilaustext* GetClosingText();

    std::unique_ptr<DO3Asiakas> Customer;      // SIDOSID
    std::unique_ptr<DO3Sidosnimi> NameVersion; // SIDOSNIMIID, never null
    std::unique_ptr<DO3Tilaustext> OpeningText;
    std::unique_ptr<DO3Tilaustext> ClosingText;
};

// The offer states.
enum OfferState : std::int32_t {
    kOfferTemplate = 10,
    kOfferOpen = 20,
    kOfferProcessed = 100,
    kOfferDeleted = 999,
};

// Today as a day number.
std::int32_t TodayDayNumber();

} // namespace orvel
