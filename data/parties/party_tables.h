#pragma once

#include "data/frames/declared_table.h"
#include "data/frames/named_table.h"
#include "data/frames/table_frame.h"
#include "data/parties/party_objects.h"

#include <QString>

#include <cstdint>

namespace orvel {

// ---- SIDOSDET: the party master row of every customer and supplier.
// The own address is read through SetPostalAddress, so postcode and town are
// derived. SALDO is written only when the row is new: an update keeps the
// stored balance, which only AddToBalance changes.
// The columns of SIDOSDET that SQL texts name; the declaration uses these names.
// The columns of SIDOSHENK that SQL texts name; the declaration uses these names.
struct SidoshenkColumns {
    static constexpr const char* SIDOSID = "SIDOSID";
};

struct SidosdetColumns {
    static constexpr const char* SIDOSID = "SIDOSID";
    static constexpr const char* NIMI = "NIMI";
    static constexpr const char* NIMI2 = "NIMI2";
    static constexpr const char* NIMI3 = "NIMI3";
    static constexpr const char* LAHIOSOITE = "LAHIOSOITE";
    static constexpr const char* POSTIOSOITE = "POSTIOSOITE";
    static constexpr const char* MAA = "MAA";
    static constexpr const char* PUHELIN = "PUHELIN";
    static constexpr const char* FAKSI = "FAKSI";
    static constexpr const char* EMAIL = "EMAIL";
    static constexpr const char* LASKUSIDOSID = "LASKUSIDOSID";
};
const TableDeclaration<DO3Sidosdet>& SidosdetDeclaration();
class TDA3Sidosdet : public NamedTable<DO3Sidosdet> {
public:
    explicit TDA3Sidosdet(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Sidosdet : public TDA3Sidosdet {
public:
    using TDA3Sidosdet::TDA3Sidosdet;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
    // SALDO of the current row into the object; nothing else.
    void ReadBalance(DO3Sidosdet* object);
    // The object's balance into SALDO of the edit buffer; TAPAHTUMA untouched.
    void WriteBalance(const DO3Sidosdet* object);
};

// ---- ASIAKAS: the customer role row.
// POSTINO and POSTITOIMI come from the party's own address, SIDOSLAJITUNNUS
// from its group, VALINNAT from the eleven customer flags.
// The columns of ASIAKAS that SQL texts name; the declaration uses these names.
struct AsiakasColumns {
    static constexpr const char* SIDOSID = "SIDOSID";
    static constexpr const char* ASIAKASNO = "ASIAKASNO";
    static constexpr const char* SIDOSLAJITUNNUS = "SIDOSLAJITUNNUS";
    static constexpr const char* TILA = "TILA";
    static constexpr const char* AKTIIVI = "AKTIIVI";
};
const TableDeclaration<DO3Asiakas>& AsiakasDeclaration();
class TDA3Asiakas : public NamedTable<DO3Asiakas> {
public:
    explicit TDA3Asiakas(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Asiakas : public TDA3Asiakas {
public:
    using TDA3Asiakas::TDA3Asiakas;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
    // SIDOSLAJITUNNUS of the current row.
    std::int32_t CurrentGroupCode();
    // Bits 0 to 10 of VALINNAT of the current row into the customer flags.
    void ReadOptions(DO3Asiakas* object);
    // The flags into VALINNAT of the edit buffer; every other bit becomes 0.
    void WriteOptions(const DO3Asiakas* object);
};

// ---- TOIMITTA: the supplier role row.
const TableDeclaration<DO3Toimitta>& ToimittaDeclaration();
class TDA3Toimitta : public NamedTable<DO3Toimitta> {
public:
    explicit TDA3Toimitta(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Toimitta : public TDA3Toimitta {
public:
    using TDA3Toimitta::TDA3Toimitta;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
    // Bits 0, 1, 4 and 5 of VALINNAT.
    void ReadOptions(DO3Toimitta* object);
    void WriteOptions(const DO3Toimitta* object);
};

// ---- SIDOSOSOITE: mailing and delivery addresses. A new address must have
// its id before it is written: an address without one fails the write, so
// that 0 is never stored as an id.
const TableDeclaration<DO3Sidososoite>& SidososoiteDeclaration();
class TDA3Sidososoite : public NamedTable<DO3Sidososoite> {
public:
    explicit TDA3Sidososoite(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Sidososoite : public TDA3Sidososoite {
public:
    using TDA3Sidososoite::TDA3Sidososoite;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

// ---- SIDOSNIMI: names and own address of a party at one version. An
// object without a party id is stored with its own SIDOSNIMIID as SIDOSID.
class TDA3Sidosnimi : public NamedTable<DO3Sidosnimi> {
public:
    explicit TDA3Sidosnimi(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Sidosnimi : public TDA3Sidosnimi {
public:
    using TDA3Sidosnimi::TDA3Sidosnimi;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

// ---- SIDOSHENK: contact persons; VALINNAT is written as 0 and never read.
class TDA3Sidoshenk : public NamedTable<DO3Sidoshenk> {
public:
    explicit TDA3Sidoshenk(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Sidoshenk : public TDA3Sidoshenk {
public:
    using TDA3Sidoshenk::TDA3Sidoshenk;
};

// ---- SIDOSLAJI: customer and supplier groups.
class TDA3Sidoslaji : public NamedTable<DO3Sidoslaji> {
public:
    explicit TDA3Sidoslaji(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Sidoslaji : public TDA3Sidoslaji {
public:
    using TDA3Sidoslaji::TDA3Sidoslaji;
};

// ---- SIDOSKOM: the memo of a party, keyed by the party id.
class TDA3Sidoskom : public NamedTable<DO3Sidoskom> {
public:
    explicit TDA3Sidoskom(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Sidoskom : public TDA3Sidoskom {
public:
    using TDA3Sidoskom::TDA3Sidoskom;
};

// ---- SIDOSLOMAKE: a party's layout per kind of printout. A row without a
// kind (TULOSTE 0) is refused: "Tulostetyyppi puuttuu !!!" and the write fails.
class TDA3Sidoslomake : public NamedTable<DO3Sidoslomake> {
public:
    explicit TDA3Sidoslomake(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Sidoslomake : public TDA3Sidoslomake {
public:
    using TDA3Sidoslomake::TDA3Sidoslomake;
    void WriteFields(DA3OrvelDbObj* object) override;
};

// ---- POSTLISTA: mailing lists.
class TDA3Postlista : public NamedTable<DO3Postlista> {
public:
    explicit TDA3Postlista(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Postlista : public TDA3Postlista {
public:
    using TDA3Postlista::TDA3Postlista;
};

// ---- SIDOSTARRA: the entries of a mailing list. AAKKOSID, POSTINO and
// SIDOSTYYPPI are the party object's (made when null).
class TDA3Sidostarra : public NamedTable<DO3Sidostarra> {
public:
    explicit TDA3Sidostarra(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Sidostarra : public TDA3Sidostarra {
public:
    using TDA3Sidostarra::TDA3Sidostarra;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

} // namespace orvel
