/*
 * Sets up a register's table module from its kind and definition, checks the names against the
 * declared columns and opens the table on request.
 */
#include "data/registers/register_tables_base.h"

#include "core/message_presenter.h"

#include <QCoreApplication>

namespace orvel {

RegisterTableModule::RegisterTableModule(RegisterKind kind, const store::TableDef& definition, TVEK3Database* database,
                                         bool open)
    : TVEK3Table(database), kind_(kind), definition_(definition) {
    // The names must be set before the check that reads them. A virtual call made here runs this
    // class's InitNames, even when a derived class overrides it.
    InitNames(true);
    RequireDeclaredNames(*this, definition_);
    if (open) {
        OpenTableDirect(*this);
    }
}

void RegisterTableModule::InitNames(bool set) {
    // With set false the names stay cleared.
    ClearNames();
    if (set) {
        const RegisterNames names = NamesOf(kind_);
        KeyField = QString::fromLatin1(names.keyField);
        CodeField = QString::fromLatin1(names.codeField);
        Caption = names.caption;
        SetTableName(QString::fromLatin1(names.tableName));
    }
}

void ShowPlainMessage(const QString& text) {
    CurrentPresenter().Show(QCoreApplication::applicationName(), text, MessageIcon::Information, MessageButtons::Ok);
}

} // namespace orvel
