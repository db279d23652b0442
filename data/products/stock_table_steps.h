#pragma once

#include "data/data_log.h"
#include "data/frames/older_table.h"
#include "platform/store/store_error.h"

#include <QString>

namespace orvel {

// Steps the recipe, stocktaking and stock-value modules take on their tables.

// Creates the table when the data set lacks it, then opens it.
template <class Table> void OpenOrCreate(Table& table) {
    if (table.CreateTableIfMissing() != 0)
        throw store::StoreError(0, QStringLiteral("Taulua %1 ei voi luoda").arg(table.TableName));
    table.OpenTable();
}

// Drops an edit or insert left open by a failed write; what names the write
// in the log should the cancel itself fail.
void CancelPendingEdit(TVEK1AFRTable& table, const char* what);

} // namespace orvel
