#pragma once

#include "data/frames/named_table.h"
#include "data/sales/offer_objects.h"

namespace orvel {

// ---- TARJOUS: offer headers.
const TableDeclaration<DO3Tarjous>& TarjousDeclaration();
class TDA3Tarjous : public NamedTable<DO3Tarjous> {
public:
    explicit TDA3Tarjous(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Tarjous : public TDA3Tarjous {
public:
    using TDA3Tarjous::TDA3Tarjous;
};

// The columns of TARJOUSRIVI and TARJOUSKOMM that SQL texts name; both
// declarations use these names.
struct OfferRowColumns {
    static constexpr const char* TARJOUSID = "TARJOUSID";
};

// ---- TARJOUSRIVI: product rows of offers, keyed by offer and position. The
// product number and name columns take their widths from the settings
// ProductNumberLength and ProductNameLength when the module names the table.
const TableDeclaration<DO3Myyntirivi>& TarjousriviDeclaration();
// The declaration with the two widths of the current settings.
store::TableDef TarjousriviDefinitionForSettings();
class TDA3Tarjousrivi : public NamedTable<DO3Myyntirivi> {
public:
    explicit TDA3Tarjousrivi(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Tarjousrivi : public TDA3Tarjousrivi {
public:
    using TDA3Tarjousrivi::TDA3Tarjousrivi;
};

// ---- TARJOUSKOMM: comment rows of offers; a row read here is a comment row.
const TableDeclaration<DO3Myyntirivi>& TarjouskommDeclaration();
class TDA3Tarjouskomm : public NamedTable<DO3Myyntirivi> {
public:
    explicit TDA3Tarjouskomm(TVEK3Database* database = nullptr, bool open = false);
    void ReadFields(DA3OrvelDbObj* object) override;
};
class TDB3Tarjouskomm : public TDA3Tarjouskomm {
public:
    using TDA3Tarjouskomm::TDA3Tarjouskomm;
};

// ---- TARJOUSTEXT: the memo, opening and closing texts of offers.
class TDA3Tarjoustext : public NamedTable<DO3Tilaustext> {
public:
    explicit TDA3Tarjoustext(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Tarjoustext : public TDA3Tarjoustext {
public:
    using TDA3Tarjoustext::TDA3Tarjoustext;
};

} // namespace orvel
