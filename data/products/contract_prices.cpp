/*
 * Reads customers' contract prices, singly or as a list, and writes list rows back to ASIAHINT.
 * FindCustomerPrice looks up one key and hands the caller a new object. TDV1AAsiahint instead
 * keeps a list in memory, filled by a joined query, while its own table cursor finds the stored
 * row again by customer and product id before a row is read or deleted. The methods that write
 * read the list again afterwards for the customer opened last, so OpenForCustomer has to come
 * before them.
 */
#include "data/products/contract_prices.h"

#include "core/settings_values.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/products/product_tables.h"
#include "data/session.h"

#include <QLoggingCategory>

#include <exception>

namespace orvel {

namespace {

Q_LOGGING_CATEGORY(lcContractPrices, "orvel.data.contractprices")

} // namespace

std::unique_ptr<COB1Asiahint> FindCustomerPrice(std::int32_t customerId, std::int32_t productId,
                                                TVEK1Database* database) {
    try {
        TDB1AAsiahint table(database != nullptr ? database : GetSession()->GetParadoxDatabase3(), false);
        // A data set without the table gives null here, before Open is tried and with nothing
        // logged.
        if (!table.TableExists())
            return nullptr;
        table.VEKTable->Open();
        if (!table.LocateKey({customerId, productId}, 2))
            return nullptr;
        std::unique_ptr<DA3OrvelObj> read = table.ReadNew();
        // The type is checked while the smart pointer still owns the object, so a row of another
        // type is freed on return; release comes only after the check.
        if (dynamic_cast<COB1Asiahint*>(read.get()) == nullptr)
            return nullptr;
        return std::unique_ptr<COB1Asiahint>(static_cast<COB1Asiahint*>(read.release()));
    } catch (const std::exception& error) {
        // To the caller a failed read looks the same as a missing price; only the log tells them
        // apart.
        qCWarning(lcContractPrices) << "contract price of customer" << customerId << "product" << productId
                                    << "not read:" << error.what();
        return nullptr;
    }
}

std::unique_ptr<TVEK1AFRTable> CDAO1Asiahint::NewTable(TVEK1Database* database) {
    return std::make_unique<TDB1AAsiahint>(database, true);
}

TDV1AAsiahint::TDV1AAsiahint(TVEK1Database* database) : TDB1AAsiahint(database, false) {
    // The table has to exist before OpenTable below, so creation comes first.
    CreateTableIfMissing();
    // The list joins the products, which a new data set may not have yet.
    TDB1ATuotteet(database, false).CreateTableIfMissing();
    OpenTable();
}

int TDV1AAsiahint::OpenForCustomer(std::int32_t customerId) {
    customerId_ = customerId;
    // The old list goes before the query runs, so a failure to open it cannot leave another
    // customer's prices showing.
    rows_.clear();
    current_ = -1;
    try {
        OlderQuery query;
        query.SessionName = VEKTable->SessionName;
        query.DatabaseName = Settings().CustomerAlias;
        // An inner join: a price whose product is gone is not listed. The
        // warehouse alias is a setting, checked before it joins the text; the
        // customer is bound.
        using A = AsiahintColumns;
        using T = TuotteetColumns;
        // The select order is fixed by the reads below: fields 0 to 3 come from the price row, 4
        // to 6 from the product. Sorting by product id after the number keeps products with the
        // same number in a steady order.
        query.SQL << QStringLiteral("select %1, %2 from {ASIAHINT} a join %3 t on %4 = %5 where %6 = :AsiakasID "
                                    "order by %7, %5")
                         .arg(SqlColumnList({A::AsiakasID, A::TuoteID, A::Hinta, A::Alennus}, u"a"),
                              SqlColumnList({T::Ryhmaindex, T::Tuotenumero, T::Tuotenimi}, u"t"),
                              OlderQuery::OtherAliasTable(Settings().WarehouseAlias, QStringLiteral("TUOTTEET")),
                              SqlColumn(u"t", T::TuoteID), SqlColumn(u"a", A::TuoteID), SqlColumn(u"a", A::AsiakasID),
                              SqlColumn(u"t", T::Tuotenumero));
        query.SetParam(QStringLiteral("AsiakasID"), customerId);
        query.Open();
        for (query.First(); !query.Eof(); query.Next()) {
            ContractPriceListRow row;
            row.AsiakasID = query.Fields(0).AsInteger();
            row.TuoteID = query.Fields(1).AsInteger();
            row.Hinta = query.Fields(2).AsFloat();
            row.Alennus = query.Fields(3).AsFloat();
            row.Ryhmaindex = query.Fields(4).AsString();
            row.Tuotenumero = query.Fields(5).AsString();
            row.Tuotenimi = query.Fields(6).AsString();
            rows_.push_back(row);
        }
        query.Close();
        current_ = rows_.empty() ? -1 : 0;
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcContractPrices) << "price list of customer" << customerId << "not read:" << error.what();
        return 1;
    }
}

void TDV1AAsiahint::SetCurrentIndex(int index) {
    // An index out of range is ignored and the current row kept: with three rows, 3 and -1 both
    // change nothing.
    if (index >= 0 && index < static_cast<int>(rows_.size()))
        current_ = index;
}

const ContractPriceListRow* TDV1AAsiahint::CurrentRow() const {
    // The pointer leads into rows_, so it must not be kept across OpenForCustomer, which clears
    // and refills the list.
    return current_ >= 0 && current_ < static_cast<int>(rows_.size()) ? &rows_[static_cast<size_t>(current_)] : nullptr;
}

bool TDV1AAsiahint::LocateInList(const QString& field, const QString& text, bool partial) {
    // Any field other than the name or the group falls through to the product number.
    auto value = [&field](const ContractPriceListRow& row) {
        if (field.compare(QLatin1String(TuotteetColumns::Tuotenimi), Qt::CaseInsensitive) == 0)
            return row.Tuotenimi;
        if (field.compare(QLatin1String(TuotteetColumns::Ryhmaindex), Qt::CaseInsensitive) == 0)
            return row.Ryhmaindex;
        return row.Tuotenumero;
    };
    for (size_t i = 0; i < rows_.size(); ++i) {
        const QString v = value(rows_[i]);
        if (partial ? v.startsWith(text, Qt::CaseInsensitive) : v.compare(text, Qt::CaseInsensitive) == 0) {
            current_ = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

int TDV1AAsiahint::ReadListRow(COB1Asiahint* object, int mode) {
    const ContractPriceListRow* row = CurrentRow();
    if (row == nullptr || object == nullptr)
        return 1;
    try {
        // The list holds only copies, so the stored row is looked up again by its key; one deleted
        // since the list was read ends here with 1.
        if (!LocateKey({row->AsiakasID, row->TuoteID}, 2))
            return 1;
        const int result = mode == 2 ? ReadInto(object) : EditReadInto(object);
        if (result != 0)
            return 1;
        // These three come from the join, so they are copied from the list row, after the read has
        // filled the object.
        object->Ryhma = row->Ryhmaindex;
        object->Tuotenumero = row->Tuotenumero;
        object->Tuotenimi = row->Tuotenimi;
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcContractPrices) << "price row not read:" << error.what();
        return 1;
    }
}

int TDV1AAsiahint::Reopen(const COB1Asiahint* object) {
    OpenForCustomer(customerId_);
    // The match is by prefix, so after 12 is deleted a remaining 120 can become current. With no
    // match the first row stays current, as OpenForCustomer left it.
    LocateInList(TuotteetColumns::Tuotenumero, object->Tuotenumero, true);
    return 0;
}

int TDV1AAsiahint::AppendAndReopen(COB1Asiahint* object) {
    // The result is kept across the reopening, so the caller learns how the write went, not how
    // the list read went.
    const int result = AppendObject(object);
    Reopen(object);
    return result;
}

int TDV1AAsiahint::UpdateAndReopen(COB1Asiahint* object) {
    int result = 1;
    try {
        // A record already in Edit is written where the cursor stands, without comparing its key
        // with the object's, so the cursor must not move between the locking read and this call.
        // Otherwise the row is located first.
        if (VEKTable->State() == store::CursorState::Edit) {
            result = UpdateObject(object, 0);
        } else if (LocateKey({object->AsiakasID, object->TuoteID}, 2)) {
            result = UpdateObject(object, 1);
        }
        // A refused write can leave the record in Edit; without the cancel the next update would
        // take the first branch above and write to this record.
        if (result != 0 && VEKTable->State() != store::CursorState::Browse)
            VEKTable->Cancel();
    } catch (const std::exception& error) {
        qCWarning(lcContractPrices) << "price row not updated:" << error.what();
        result = 1;
    }
    Reopen(object);
    return result;
}

int TDV1AAsiahint::DeleteAndReopen(COB1Asiahint* object) {
    int result = 1;
    try {
        // The key comes from the object, not from the list's current row. A row not found leaves
        // result at 1.
        if (LocateKey({object->AsiakasID, object->TuoteID}, 2))
            result = DeleteRecord();
    } catch (const std::exception& error) {
        qCWarning(lcContractPrices) << "price row not deleted:" << error.what();
    }
    Reopen(object);
    return result;
}

} // namespace orvel
