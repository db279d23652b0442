#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/named_table.h"
#include "data/frames/orvel_object.h"

#include <QString>

#include <cstdint>

namespace orvel {

// The references of a Finvoice 3.0 invoice that the sales order header has no
// room for, in the order the order object carries them. Sizes are the
// FINVOICE30 column widths, which the dialog's fields enforce.
struct FinvoiceExtraTexts {
    QString BuyerReferenceIdentifier; // 70
    QString AccountDimensionText;     // 35
    QString DeliverySiteCode;         // 35, kept and shown but written into no invoice
    QString ClassificationCode;       // 10
    QString ClassificationText;       // 70
    QString TenderReference;          // 70

    // True when all six texts are empty (the order has no extra fields).
    bool HasNoFinvoiceExtras() const;
    bool operator==(const FinvoiceExtraTexts&) const = default;
};

class DO3Finvoice30;
const TableDeclaration<DO3Finvoice30>& Finvoice30Declaration();

// One FINVOICE30 row: the texts of one sales list (MYYNLISTA = the order's
// Myyntilista). The table has no TILA and no TAPAHTUMA.
class DO3Finvoice30 : public DeclaredRow<DO3Finvoice30, &Finvoice30Declaration>, public FinvoiceExtraTexts {
public:
    std::int32_t MYYNLISTA = 0;
};

// ---- FINVOICE30, keyed on MYYNLISTA: at most one row per sales list.
class TDA3Finvoice30 : public NamedTable<DO3Finvoice30> {
public:
    explicit TDA3Finvoice30(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Finvoice30 : public TDA3Finvoice30 {
public:
    using TDA3Finvoice30::TDA3Finvoice30;
};

// What loading a sales order header does with the table: the row of the list
// into texts (found by key), or six empty texts when there is none. 0 when
// read or absent, 1 when the row could not be read (the texts are then empty).
int ReadFinvoiceExtras(TDB3Finvoice30& table, std::int32_t list, FinvoiceExtraTexts& texts);

// What saving a sales order header does with the table: an existing row of
// the list is updated (also to six empty texts: a row is never deleted by
// saving); otherwise a row is inserted only when a text is not empty. The
// write joins the caller's transaction when one is open, so it commits or
// rolls back with the order's save; without one it runs in a transaction of
// its own. 0 on success (nothing to write included), 1 when the write failed
// (the table frame has shown the engine's error).
int SaveFinvoiceExtras(TDB3Finvoice30& table, std::int32_t list, const FinvoiceExtraTexts& texts);

} // namespace orvel
