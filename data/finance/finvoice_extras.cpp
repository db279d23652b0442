/*
 * Reads and writes the additional Finvoice texts of a sales list, one row per list in a table of
 * their own. Both directions find the row by its list number and copy just the text part of the
 * row object. Saving goes through WriteRow, either inside the transaction already open on the
 * database or inside one that SaveFinvoiceExtras opens and ends itself.
 */
#include "data/finance/finvoice_extras.h"

#include "data/data_log.h"
#include "data/frames/transaction_guard.h"

namespace orvel {

namespace {

constexpr TableNames kFinvoiceNames{"FINVOICE30", "MYYNLISTA", "", "Finvoice30"};

int WriteRow(TDB3Finvoice30& table, std::int32_t list, const FinvoiceExtraTexts& texts) {
    DO3Finvoice30 row;
    row.MYYNLISTA = list;
    // The cast assigns the six texts alone, leaving the key set above untouched.
    static_cast<FinvoiceExtraTexts&>(row) = texts;
    if (table.GotoId(list)) {
        const int result = table.UpdateObject(&row, 1);
        if (result != 0 && table.VEKTable.State() == store::CursorState::Edit)
            table.VEKTable.Cancel(); // releases the row's lock
        return result;
    }
    // Tested only after the lookup: an existing row must still be overwritten when the texts were
    // cleared, while a list without a row gets none for empty texts.
    if (texts.HasNoFinvoiceExtras())
        return 0;
    return table.AppendObject(&row);
}

} // namespace

bool FinvoiceExtraTexts::HasNoFinvoiceExtras() const {
    return BuyerReferenceIdentifier.isEmpty() && AccountDimensionText.isEmpty() && DeliverySiteCode.isEmpty() &&
           ClassificationCode.isEmpty() && ClassificationText.isEmpty() && TenderReference.isEmpty();
}

// Each column is tied to its member by pointer, so the order here need not follow
// FinvoiceExtraTexts. A new text needs a column here, a member there and a term in
// HasNoFinvoiceExtras, or a row holding just that text would not be inserted.
const TableDeclaration<DO3Finvoice30>& Finvoice30Declaration() {
    using R = DO3Finvoice30;
    using C = Columns<R>;
    static const TableDeclaration<R> table("FINVOICE30",
                                           {C::Integer("MYYNLISTA", &R::MYYNLISTA, kNotNull),
                                            C::Text("DELIVERYSITECODE", 35, &R::DeliverySiteCode),
                                            C::Text("CLASSIFICATIONCODE", 10, &R::ClassificationCode),
                                            C::Text("CLASSIFICATIONTEXT", 70, &R::ClassificationText),
                                            C::Text("BUYERREFERENCEIDENTIFIER", 70, &R::BuyerReferenceIdentifier),
                                            C::Text("ACCOUNTDIMENSIONTEXT", 35, &R::AccountDimensionText),
                                            C::Text("TENDERREFERENCE", 70, &R::TenderReference)},
                                           {store::MakeIndex("PK_FINVOICE30", "MYYNLISTA", true, true)});
    return table;
}

TDA3Finvoice30::TDA3Finvoice30(TVEK3Database* database, bool open)
    : NamedTable(kFinvoiceNames, Finvoice30Declaration(), database, open) {}

int ReadFinvoiceExtras(TDB3Finvoice30& table, std::int32_t list, FinvoiceExtraTexts& texts) {
    // Cleared first, so a missing or unreadable row cannot leave the texts of a previously loaded
    // order behind.
    texts = FinvoiceExtraTexts{};
    if (!table.GotoId(list))
        return 0;
    DO3Finvoice30 row;
    if (table.ReadInto(&row) != 0)
        return 1;
    texts = row;
    return 0;
}

int SaveFinvoiceExtras(TDB3Finvoice30& table, std::int32_t list, const FinvoiceExtraTexts& texts) {
    TVEK3Database* database = table.Database;
    // An open transaction belongs to the caller, who must act on the result; an exception from
    // WriteRow also passes through to it on this path.
    if (database != nullptr && database->InTransaction())
        return WriteRow(table, list, texts);
    TransactionGuard transaction(database);
    if (!transaction.Begun())
        return 1;
    // Stays 1 when WriteRow throws, so End and the caller both see a failure.
    int result = 1;
    try {
        result = WriteRow(table, list, texts);
    } catch (...) {
        LogSwallowed("SaveFinvoiceExtras", table.TableName);
    }
    transaction.End(result);
    return result;
}

} // namespace orvel
