#pragma once

#include "platform/store/schema.h"

#include <QList>
#include <QString>

namespace orvel {

// A persistent field of a grid view over an older table: a named field object
// ("VEKTable" followed by the field name without blanks) that a grid binds to,
// with its type, size and display format.
struct OlderViewField {
    QString Name;
    QString FieldName;
    int FieldIndex = 0;
    store::ColumnType Type = store::ColumnType::Integer;
    int Size = 0;
    QString DisplayFormat;
};

// One field object per column of the definitions, in field order.
QList<OlderViewField> MakeViewFields(const store::TableDef& definitions);
// The field object of that name; null when there is none.
OlderViewField* FindViewField(QList<OlderViewField>& fields, const QString& name);

} // namespace orvel
