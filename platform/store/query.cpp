/*
 * Holds the full result of an SQL text in memory, and drops it before a new connection, text, Open
 * or ExecSQL, so old rows never pass for new ones.
 */
#include "platform/store/query.h"

namespace orvel::store {

namespace {
const Value kNullQueryValue;
}

void Query::SetConnection(Connection* connection) {
    Close();
    connection_ = connection;
}

void Query::SetSQL(const QString& sql) {
    Close();
    sql_ = sql;
    params_.clear();
}

QStringList Query::ParamNames() const {
    QStringList names;
    for (const QString& name : TranslateNamedParameters(sql_).names) {
        // A text with :id and later :ID lists one name, in its first spelling.
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

void Query::SetParam(const QString& name, const Value& value) {
    params_.insert(name, value);
}

void Query::RequireConnection() const {
    if (connection_ == nullptr || !connection_->IsOpen())
        throw StoreError(ErrorCode::General, QStringLiteral("Database is not open"));
}

void Query::Open() {
    Close();
    RequireConnection();
    rows_ = connection_->Query(sql_, params_);
    row_ = 0;
    // Reached only when the query did not throw: a failed Open leaves the query closed and empty.
    active_ = true;
}

void Query::Close() {
    active_ = false;
    rows_ = RowSet();
    row_ = 0;
}

std::int64_t Query::ExecSQL() {
    Close();
    RequireConnection();
    return connection_->Execute(sql_, params_);
}

QueryField Query::FieldByName(const QString& name) const {
    const int column = rows_.ColumnIndex(name);
    if (column < 0)
        throw StoreError(ErrorCode::UnknownField, QStringLiteral("Field '%1' not found").arg(name));
    return Fields(column);
}

QueryField Query::Fields(int column) const {
    // With 3 rows, Next stops at row_ 3, which gives the shared null here.
    if (row_ < 0 || row_ >= RecordCount() || column < 0 || column >= rows_.columns.size())
        return QueryField(&kNullQueryValue);
    // The field points into rows_, so it must not be used after Close, Open or ExecSQL.
    return QueryField(&rows_.rows[static_cast<size_t>(row_)][static_cast<size_t>(column)]);
}

} // namespace orvel::store
