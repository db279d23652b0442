#pragma once

#include "platform/store/connection.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace orvel::store {

// A field of the current row of a query; null reads as 0 or empty text.
class QueryField {
public:
    explicit QueryField(const Value* value) : value_(value) {}
    bool IsNull() const { return value_->IsNull(); }
    std::int32_t AsInteger() const { return static_cast<std::int32_t>(value_->ToInt()); }
    std::int64_t AsLargeInt() const { return value_->ToInt(); }
    double AsFloat() const { return value_->ToDouble(); }
    QString AsString() const { return value_->ToString(); }
    bool AsBoolean() const { return value_->ToInt() != 0; }
    int AsDate() const { return static_cast<int>(value_->ToInt()); }
    const Value& AsValue() const { return *value_; }

private:
    const Value* value_;
};

// An SQL statement with named parameters (":name"), as the query frames use
// it: set the text, the parameters, then Open for rows
// or ExecSQL for a statement without rows. The rows are read in full on Open,
// so an open query holds no read lock. Failures throw StoreError.
class Query {
public:
    explicit Query(Connection* connection = nullptr) : connection_(connection) {}
    void SetConnection(Connection* connection);
    Connection* connection() const { return connection_; }

    // Setting the text closes the query and forgets the parameter values.
    void SetSQL(const QString& sql);
    const QString& SQL() const { return sql_; }
    void ClearSQL() { SetSQL(QString()); }
    // Names of the parameters, in order of first use.
    QStringList ParamNames() const;
    void SetParam(const QString& name, const Value& value);
    void ClearParams() { params_.clear(); }

    void Open();
    void Close();
    bool Active() const { return active_; }
    // Rows changed.
    std::int64_t ExecSQL();

    void First() { row_ = 0; }
    void Next() {
        if (row_ < RecordCount())
            ++row_;
    }
    bool Eof() const { return row_ >= RecordCount(); }
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecordCount() const { return static_cast<int>(rows_.rows.size()); }
    int RecNo() const { return row_; }
    void MoveTo(int row) { row_ = row; }
    const QStringList& FieldNames() const { return rows_.columns; }
    // Throws StoreError (UnknownField); reading past the last row gives null.
    QueryField FieldByName(const QString& name) const;
    QueryField Fields(int column) const;
    const RowSet& Rows() const { return rows_; }

private:
    void RequireConnection() const;
    Connection* connection_;
    QString sql_;
    NamedParams params_;
    RowSet rows_;
    int row_ = 0;
    bool active_ = false;
};

} // namespace orvel::store
