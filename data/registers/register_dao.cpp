/*
 * Forwards a code register's record operations to one table module and adds the steps that need
 * more than a single call, such as the soft delete and the filtered read of one layout. The calls
 * share the table's single cursor, so a row is located first, and the read, edit or delete that
 * follows acts on that position.
 */
#include "data/registers/register_dao.h"

#include "data/data_log.h"

#include "data/registers/register_registries.h"
#include "platform/store/filter.h"

namespace orvel {

QO4Dao::QO4Dao(RegisterKind kind) : Table(CS4Table::Instance().GetTable(kind)) {}

std::unique_ptr<DA3OrvelDbObj> QO4Dao::ReadForEdit() {
    return Table->EditReadNew();
}

int QO4Dao::EditReadInto(DA3OrvelDbObj* object) {
    return Table->EditReadInto(object);
}

int QO4Dao::Insert(DA3OrvelDbObj* object) {
    return Table->AppendObject(object);
}

std::unique_ptr<DA3OrvelDbObj> QO4Dao::ReadCurrent() {
    return Table->ReadNew();
}

int QO4Dao::ReadInto(DA3OrvelDbObj* object) {
    return Table->ReadInto(object);
}

int QO4Dao::Delete() {
    return Table->DeleteRecord();
}

// The row with key 57 gets TILA 57, so look-ups that ask for TILA 0 no longer find it, while its
// key still does.
int QO4Dao::MarkDeleted() {
    store::Cursor& cursor = Table->VEKTable;
    // A register without a state column (the layout fields) has no soft delete.
    if (cursor.Active() && !cursor.HasField(QStringLiteral("TILA"))) {
        return 1;
    }
    try {
        // An edit already under way is kept and its pending values are posted too; only otherwise
        // is one started here.
        if (cursor.State() != store::CursorState::Edit) {
            try {
                cursor.Edit();
            } catch (const store::StoreError& error) {
                // The table frame gets the error first; the rethrow then takes it to the outer
                // catch, which cancels and returns 1.
                Table->VEKTableEditError(error);
                throw;
            }
        }
        cursor.FieldByName(QStringLiteral("TILA")).SetInteger(cursor.FieldByName(Table->KeyField).AsInteger());
        try {
            cursor.Post();
        } catch (const store::StoreError& error) {
            Table->VEKTablePostError(error);
            throw;
        }
        return 0;
    } catch (...) {
        LogSwallowed("MarkDeleted", Table->TableName);
        // Cancel can throw as well; its own try keeps that from escaping a method that reports
        // failure by its result.
        try {
            if (cursor.Active() && cursor.State() != store::CursorState::Browse) {
                cursor.Cancel();
            }
        } catch (...) {
            LogSwallowed("MarkDeleted", Table->TableName);
        }
        return 1;
    }
}

int QO4Dao::Update(DA3OrvelDbObj* object, std::uint8_t editFirst) {
    return Table->UpdateObject(object, editFirst);
}

std::unique_ptr<CVEK3Oblist> QO4Dao::ReadAll() {
    return Table->ReadAllObjects();
}

void QO4Dao::CloseTable() {
    if (Table != nullptr && Table->VEKTable.Active()) {
        Table->VEKTable.Close();
    }
}

bool QO4Dao::GotoId(std::int32_t id) {
    return Table->GotoId(id);
}

bool QO4Dao::LocateCode(const QString& text) {
    return Table->LocateActiveText(Table->CodeField, text);
}

bool QO4Dao::LocateCodeInt(std::int32_t value) {
    return Table->LocateActiveInt(Table->CodeField, value);
}

bool QO4Dao::LocateActiveInt(const QString& field, std::int32_t value) {
    return Table->LocateActiveInt(field, value);
}

bool QO4Dao::LocateCodeValues(const store::Params& values, int count) {
    // For the code field KPKAUSIID;TILINO the list becomes KPKAUSIID;TILINO;TILA, so three values
    // are needed in that order, with count 3.
    return Table->LocateValues(Table->CodeField + QStringLiteral(";TILA"), values, count);
}

void QO4Dao::SetFilter(const QString& text) {
    Table->ApplyFilter(text);
}

std::unique_ptr<CVEK3Oblist> QO4Lomkentta::ListByForm(std::int32_t layoutId) {
    // Declared before the table is opened, so both a return and an exception undo the filter and
    // close the table, after ReadAll has built its list. The catch is needed because an exception
    // leaving this destructor would end the program.
    struct Restore {
        QO4Lomkentta* dao;
        ~Restore() {
            try {
                dao->Table->ClearFilter();
                dao->CloseTable();
            } catch (...) {
                LogSwallowed("clearing the layout filter", dao->Table->TableName);
            }
        }
    } restore{this};
    Table->OpenTable();
    // The layout condition as a typed, bound condition.
    Table->VEKTable.SetFilter(store::FilterExpr::Where(QStringLiteral("LOMAKEID"), store::CompareOp::Equal, layoutId));
    Table->VEKTable.SetFiltered(true);
    return ReadAll();
}

} // namespace orvel
