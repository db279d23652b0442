#pragma once

#include "platform/store/cursor_view.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

class TDB1AOstotila;
class TVEK1Database;

// The header data a purchase list shows beside a key row: looked up in the
// order's header (OSTOTILA) by the row's Lista.
struct PurchaseHeaderLookup {
    QString Tilausnumero;
    QString Toimosasto; // the supplier's department
    QString Vastosasto; // the recipient's department
    double Tilaussumma = 0;
    QString Valuutta;
    int Kassapv = 0;
};

// The same header data as the list keeps it for its cells: the texts as the
// store gives them (UTF-8, an empty text where the header holds none), so
// that a cell shows them without converting them for every paint.
struct PurchaseHeaderCells {
    store::Value Tilausnumero = store::Value::Text({});
    store::Value Toimosasto = store::Value::Text({});
    store::Value Vastosasto = store::Value::Text({});
    double Tilaussumma = 0;
    store::Value Valuutta = store::Value::Text({});
    int Kassapv = 0;
};

// The order headers of the rows a purchase list has shown, read a page of
// rows at a time (one statement for the page) before the page is painted and
// kept until Clear. A list without a header reads as empty data.
class PurchaseHeaderPages {
public:
    // database: the older-store module whose OSTOTILA holds the headers.
    explicit PurchaseHeaderPages(TVEK1Database* database);
    ~PurchaseHeaderPages();
    PurchaseHeaderPages(const PurchaseHeaderPages&) = delete;
    PurchaseHeaderPages& operator=(const PurchaseHeaderPages&) = delete;

    // The headers of the page's rows not read yet (view: the list's view,
    // which reads Lista). An engine error is logged and leaves them unread.
    void ReadPage(const std::vector<store::ViewRow>& rows, const store::CursorView& view);
    // The header columns as a join of the list's pages on Lista
    // (GridModel::SetPageJoin): ReadPage then takes them from the rows.
    store::CursorView::PageJoin PageJoin();
    // The kept header of the list, or null when it was not read. Valid
    // until the next ReadPage, HeaderOf or Clear.
    const PurchaseHeaderCells* Find(std::int32_t list) const;
    // The header of one list, read now when it was not kept.
    PurchaseHeaderLookup HeaderOf(std::int32_t list);
    void Clear() { headers_.clear(); }

private:
    // The header table, opened on first use (created on a new data set).
    TDB1AOstotila& Headers();

    TVEK1Database* database_;
    std::unique_ptr<TDB1AOstotila> table_;
    QHash<std::int32_t, PurchaseHeaderCells> headers_;
};

} // namespace orvel
