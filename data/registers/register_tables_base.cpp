#include "data/registers/register_tables_base.h"

#include "core/message_presenter.h"

#include <QCoreApplication>

namespace orvel {

RegisterTableModule::RegisterTableModule(RegisterKind kind, const store::TableDef& definition, TVEK3Database* database,
                                         bool open)
    : TVEK3Table(database), kind_(kind), definition_(definition) {
    InitNames(true);
    if (open) {
        OpenTableDirect(*this);
    }
}

void RegisterTableModule::InitNames(bool set) {
    ClearNames();
    if (set) {
        const RegisterNames names = NamesOf(kind_);
        KeyField = QString::fromLatin1(names.keyField);
        CodeField = QString::fromLatin1(names.codeField);
        Caption = names.caption;
        SetTableName(QString::fromLatin1(names.tableName));
    }
}

void OpenTableDirect(TVEK3Table& table) {
    if (table.VEKTable.Active()) {
        return;
    }
    if (const store::TableDef* definition = table.TableDefinition(); definition != nullptr && table.Database) {
        table.Database->Connection().EnsureTable(*definition);
    }
    table.VEKTable.Open();
}

store::TableDef RegisterTableDef(const char* name, QList<store::ColumnDef> columns, QList<store::IndexDef> indexes,
                                 bool hasTila) {
    store::TableDef def;
    def.name = QString::fromLatin1(name);
    def.columns = std::move(columns);
    if (hasTila) {
        def.columns << store::IntegerColumn(QStringLiteral("TILA"));
    }
    def.columns << store::IntegerColumn(QStringLiteral("TAPAHTUMA"));
    def.indexes = std::move(indexes);
    return def;
}

void RegisterRow::ReadBase(DA3OrvelDbObj& object, const char* keyField) {
    object.RecordId = (*this)[keyField].AsInteger();
    object.TILA = (*this)["TILA"].AsInteger();
    object.TAPAHTUMA = (*this)["TAPAHTUMA"].AsInteger();
}

void RegisterRow::WriteBase(const DA3OrvelDbObj& object, const char* keyField) {
    (*this)[keyField].SetInteger(object.RecordId);
    (*this)["TILA"].SetInteger(object.TILA);
    StampTransaction();
}

void RegisterRow::ReadNoState(DA3OrvelDbObj& object, const char* keyField) {
    object.RecordId = (*this)[keyField].AsInteger();
    object.TAPAHTUMA = (*this)["TAPAHTUMA"].AsInteger();
}

void RegisterRow::WriteNoState(const DA3OrvelDbObj& object, const char* keyField) {
    (*this)[keyField].SetInteger(object.RecordId);
    StampTransaction();
}

void ShowPlainMessage(const QString& text) {
    CurrentPresenter().Show(QCoreApplication::applicationName(), text, MessageIcon::Information, MessageButtons::Ok);
}

void RegisterRow::StampTransaction() {
    (*this)["TAPAHTUMA"].SetInteger(table_.Database != nullptr ? table_.Database->CurrentTransaction : 0);
}

} // namespace orvel
