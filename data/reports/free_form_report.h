#pragma once

#include "data/reports/free_form_columns.h"
#include "data/reports/report_work_table.h"
#include "platform/store/connection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace orvel {

// How a free-form column's value is made from its stored field.
enum class FreeFormValue {
    Stored,     // the stored field as it is
    PlusOne,    // the stored number + 1 (a price group stored from 0, shown from 1)
    Hundredths, // the stored hundredths as a number with 2 decimals, rounded half away from zero
    Calculated, // made by the list's module from the row as it is read (the product prices)
};

// One column a free-form list knows: what the user sees of it (caption, width
// in pixels, title alignment, cell decimals), the result field the grid shows,
// and where its value comes from: a table of the statement (its alias in the
// list's join table) and the stored field behind it. A column sorts on that
// stored field, also when it shows a value made from it; a Calculated column
// has none and is sorted after the fetch, by its calculated values.
struct FreeFormColumn {
    const char* caption;
    const char* field;
    store::ColumnType type;
    const char* source;
    int width;
    bool titleRight;
    const char* alias;
    const char* stored;
    FreeFormValue value = FreeFormValue::Stored;
    // Fixed decimals of the cells (CellDecimals); -1 shows the value as stored.
    int decimals = -1;
};

// decimals of a FreeFormColumn that follow the settings.
inline constexpr int kSalesPriceDecimals = -2;
inline constexpr int kPurchasePriceDecimals = -3;
// The cells' fixed decimals of the column (the price settings where it names
// them); -1: the value as stored.
int CellDecimals(const FreeFormColumn& column);

// The rows of a free-form list (customers, staff, products): the list's query
// run once per build into a table of this connection's in-memory database,
// which the grid, the print and the spreadsheet read like any report's work
// table. Its layout is fixed by the list's known columns, one column each (and
// what a module keeps beside them); a build fills only the columns chosen. The
// table has no index: its rows stay in the order the statement wrote them,
// which is the list's order, so the engine sorts them once, as it selects them.
//
// The statement is made from the chosen entries through the known columns
// alone: an entry is matched to its known column by FieldName, and only the
// known column's alias and stored field (and bound values) enter the SQL.
class TDR3Vapaaraportti : public TDR3Raportti {
public:
    TDR3Vapaaraportti(const std::vector<FreeFormColumn>& known, TVEK3Database* database = nullptr);

    const std::vector<FreeFormColumn>& KnownColumns() const { return known_; }
    // Every known column as a column entry, in the list's order: what a
    // window's AvailableColumns starts with.
    std::vector<gridKentta> ColumnEntries() const;
    // The known column of a field (case-insensitive); null when there is none.
    const FreeFormColumn* Known(const QString& field) const;
    // The known columns of the entries, in order. Throws store::StoreError
    // (UnknownField) for an entry no known column has.
    std::vector<const FreeFormColumn*> Chosen(const std::vector<gridKentta>& selected) const;

    // A Calculated column's value for a row whose stored fields field gives
    // (by name); the fields it reads are CalculatedReads. Null here.
    using FieldOfRow = std::function<store::Value(const QString& field)>;
    virtual store::Value CalculatedValue(const FreeFormColumn& column, const FieldOfRow& field) const;
    virtual QStringList CalculatedReads(const FreeFormColumn& column) const;

    // Empties the table and fills it by the statement BuildSql wrote last;
    // Ready := 1. Nothing is run (and Ready stays 0) without a statement (no
    // column chosen). Engine errors pass out with Ready 0.
    virtual void OpenQuery();

    // The statement that fills the table, as BuildSql wrote it last, and its
    // bound values; empty when no column was chosen.
    QString QueryText;
    store::NamedParams QueryParams;

protected:
    store::TableDef WorkTableLayout(const QString& tableName) const override;

    // "INSERT INTO <table> (<the fields of chosen>) SELECT <their values>":
    // the caller adds FROM, the conditions and ORDER BY. A column of a source
    // that is not empty and not among joined is written empty (its table is
    // not in the statement). extra: further fields of the table and their
    // values (a module's own).
    struct ExtraField {
        QString field;
        QString value;
    };
    QString InsertSelect(const std::vector<const FreeFormColumn*>& chosen, const QStringList& joined,
                         const std::vector<ExtraField>& extra = {}) const;
    // The column's table is in the statement (see InsertSelect).
    static bool Present(const FreeFormColumn& column, const QStringList& joined);
    // " ORDER BY " and the terms.
    static QString OrderBy(const QStringList& terms);
    // The value a chosen column is selected as (Calculated columns: null).
    QString ValueOf(const FreeFormColumn& column) const;
    // "alias.field", quoted as the engine names fields.
    QString Qualified(const char* alias, const char* field) const;
    // An ascending sort term, nulls first on every engine.
    QString Ascending(const QString& expression) const;
    // Ready := 1 and the table open at its first row (after a statement of
    // the caller's own filled it).
    void Finish();

private:
    std::vector<FreeFormColumn> known_;
};

} // namespace orvel
