#pragma once

#include "data/frames/named_table.h"
#include "data/purchases/payment_objects.h"

namespace orvel {

// The columns of OSTOSUOR (and of the same names in OSTOLAMA) that SQL texts
// name (data/frames/sql_names.h); the declarations use these names.
struct OstosuorColumns {
    static constexpr const char* KPKAUSI = "KPKAUSI";
    static constexpr const char* TOSITE = "TOSITE";
    static constexpr const char* OMALASKUNO = "OMALASKUNO";
    static constexpr const char* MAKSUPAIVA = "MAKSUPAIVA";
    static constexpr const char* MAKSETTU = "MAKSETTU";
    static constexpr const char* PANKKITILI = "PANKKITILI";
    static constexpr const char* OSTOVELKA = "OSTOVELKA";
    static constexpr const char* KASSAALEN = "KASSAALEN";
    static constexpr const char* OSTOLISTA = "OSTOLISTA";
    static constexpr const char* LISATIETO = "LISATIETO";
};

// ---- OSTOLAMA: purchase invoices chosen for payment. The store numbers
// AUTOINDEX on insert; the row object never holds it.
class TDA3Ostolama : public NamedTable<DO3Ostolama> {
public:
    explicit TDA3Ostolama(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Ostolama : public TDA3Ostolama {
public:
    using TDA3Ostolama::TDA3Ostolama;
};

// ---- OSTOSUOR: payments made on purchase invoices.
class TDA3Ostosuor : public NamedTable<DO3Ostosuor> {
public:
    explicit TDA3Ostosuor(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Ostosuor : public TDA3Ostosuor {
public:
    using TDA3Ostosuor::TDA3Ostosuor;
};

} // namespace orvel
