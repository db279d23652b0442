#pragma once

#include "data/frames/older_dao.h"
#include "data/products/product_tables.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

class TVEK3Database;

// The contract price of a customer for a product (ASIAHINT), read from the
// row with exactly that key: a new object the caller owns, or null when there
// is none (or the table cannot be read). There is no fallback to groups or to
// other customers. database null: the session's module 3.
std::unique_ptr<COB1Asiahint> FindCustomerPrice(std::int32_t customerId, std::int32_t productId,
                                                TVEK1Database* database = nullptr);

// The data-access object of the contract prices.
class CDAO1Asiahint : public CVEK1Dao {
public:
    CDAO1Asiahint() = default;
    explicit CDAO1Asiahint(TVEK1AFRTable* table) : CVEK1Dao(table) {}

    std::unique_ptr<DA3OrvelObj> NewObject() override { return std::make_unique<COB1Asiahint>(); }
    std::unique_ptr<TVEK1AFRTable> NewTable(TVEK1Database* database) override;
    QString GetKeyFieldName() override { return QStringLiteral("TUOTENUMERO"); }
};

// One line of a customer's price list: the stored row with the group, number
// and name of its product.
struct ContractPriceListRow {
    std::int32_t AsiakasID = 0;
    std::int32_t TuoteID = 0;
    double Hinta = 0;
    double Alennus = 0;
    QString Ryhmaindex;
    QString Tuotenumero;
    QString Tuotenimi;
};

// The price list of the window: a customer's ASIAHINT rows joined with the
// products (a price whose product is gone is not listed), in product-number
// order, and the table the rows are written through. The list keeps a current
// row as a grid does.
class TDV1AAsiahint : public TDB1AAsiahint {
public:
    // database null: module 4. The table is created when missing.
    explicit TDV1AAsiahint(TVEK1Database* database = nullptr);

    // Reads the customer's list again; 0 ok, 1 on an engine error (logged,
    // the list is then empty). The current row becomes the first.
    int OpenForCustomer(std::int32_t customerId);
    std::int32_t CustomerId() const { return customerId_; }

    const std::vector<ContractPriceListRow>& Rows() const { return rows_; }
    bool ListEmpty() const { return rows_.empty(); }
    // -1 on an empty list.
    int CurrentIndex() const { return current_; }
    void SetCurrentIndex(int index);
    const ContractPriceListRow* CurrentRow() const;

    // Moves to the first row whose field ("Tuotenumero", "Tuotenimi",
    // "Ryhmaindex") equals the text without regard to case; partial: starts
    // with it. false (the row kept) when none does.
    bool LocateInList(const QString& field, const QString& text, bool partial);

    // The current list row's stored row into the object (its group, number and
    // name from the list). mode 2 reads; any other mode reads with the record
    // lock. 0 ok, 1 not found or failed.
    int ReadListRow(COB1Asiahint* object, int mode);
    // Write the object, read the list again and move to the object's product
    // number. 0 ok, 1 failed (the table has shown its message).
    int AppendAndReopen(COB1Asiahint* object);
    int UpdateAndReopen(COB1Asiahint* object);
    int DeleteAndReopen(COB1Asiahint* object);

private:
    int Reopen(const COB1Asiahint* object);

    std::int32_t customerId_ = 0;
    std::vector<ContractPriceListRow> rows_;
    int current_ = -1;
};

} // namespace orvel
