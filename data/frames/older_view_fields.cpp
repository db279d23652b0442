/*
 * Derives the named field objects of a grid view from a table's column definitions and finds one
 * of them by name.
 */
#include "data/frames/older_view_fields.h"

namespace orvel {

QList<OlderViewField> MakeViewFields(const store::TableDef& definitions) {
    QList<OlderViewField> fields;
    for (int i = 0; i < definitions.columns.size(); ++i) {
        const store::ColumnDef& column = definitions.columns[i];
        QString name = column.name;
        // Only the object name loses its blanks: column "Tili nro" gives "VEKTableTilinro", while
        // FieldName keeps "Tili nro".
        name.remove(QLatin1Char(' '));
        fields.append({QStringLiteral("VEKTable") + name, column.name, i, column.type, column.size, QString()});
    }
    return fields;
}

// The whole name is compared, prefix included. The result points into the caller's list, so it
// must not be used after the list changes.
OlderViewField* FindViewField(QList<OlderViewField>& fields, const QString& name) {
    for (OlderViewField& field : fields)
        if (field.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

} // namespace orvel
