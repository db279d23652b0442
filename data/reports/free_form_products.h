#pragma once

#include "data/reports/free_form_report.h"

#include <QString>

#include <vector>

namespace orvel {

class TVEK1Database;

// Larger than the example report (sales_report.h) for the 42 columns the list offers and the six prices of each row,
// calculated when a row is read rather than stored.

// The free-form product list (report 59): the products of TUOTTEET that have
// a row in the product groups VARRYHMA, with the columns chosen from its 42
// known columns. The twelve price columns are not stored: each row's six
// prices are calculated without and with VAT by the products' price
// calculation (BC1HintaLaskenta) from the stored price and code of each level,
// the level-1 price, the purchase price and the VAT rates of the group's VAT
// code: the inputs are kept in each row, and a price is calculated when it is
// read (CalculatedValue), as a grid, a print or an export reads it. Rows in the order of the first chosen column,
// ascending, then of the second when it is no price or price factor (its name holds no "Hinta"), then by product; a
// first column that is a calculated price is sorted after the prices are calculated.
class TQRATuotevapaa : public TDR3Vapaaraportti {
public:
    // older: the module of the product tables (null: module 3 of the session).
    explicit TQRATuotevapaa(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // The known columns in the order of the chooser's list.
    static const std::vector<FreeFormColumn>& Columns();

    // Writes QueryText and QueryParams for the chosen columns (none: no
    // statement): only the products of the group with that key (empty: every
    // group). Nothing is run. Throws store::StoreError for an entry no known
    // column has.
    void BuildSql(const std::vector<gridKentta>& selected, const QString& groupKey);
    // The base's fill; when the first chosen column is a price, that price
    // calculated into every row and the rows ordered by it, the statement's
    // order kept among equal prices.
    void OpenQuery() override;

    // A price column's value: the price calculation of its level, without or
    // with VAT, from the inputs kept in the row. Every other column: null.
    store::Value CalculatedValue(const FreeFormColumn& column, const FieldOfRow& field) const override;
    QStringList CalculatedReads(const FreeFormColumn& column) const override;

protected:
    // The known columns, then the price inputs of every row.
    store::TableDef WorkTableLayout(const QString& tableName) const override;

private:
    void StoreSortPrice();

    TVEK1Database* older_;
    // Whether a price column is chosen, and the one the rows are sorted by
    // (null: none).
    bool prices_ = false;
    const FreeFormColumn* sortPrice_ = nullptr;
};

} // namespace orvel
