#pragma once

// The plain side of a benchmark that runs on either engine: statements
// prepared once on a connection of the engine's own client library (the
// SQLite C API on the data set's files, libpq on the server), run with text
// parameters, every cell of every row read (Cells says how). Nothing of the
// program's store runs on this side; the program's connection is asked only
// where the data lives (files, the server's schema names).
#include "platform/store/connection.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

class PlainSql {
public:
    // server: a libpq conninfo, or empty for SQLite. schemas: the program's
    // schemas the statements name, attached under the same names on SQLite.
    PlainSql(orvel::store::Connection& program, const QString& server, const std::vector<QString>& schemas)
        : program_(program) {
        if (!server.isEmpty()) {
            pg_ = PQconnectdb(server.toUtf8().constData());
            if (PQstatus(pg_) != CONNECTION_OK)
                std::fprintf(stderr, "plain side: %s\n", PQerrorMessage(pg_));
            return;
        }
        sqlite3_open_v2(QFile::encodeName(program.FileOf(QStringLiteral("main"))).constData(), &lite_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        for (const QString& schema : schemas) {
            if (schema.compare(QStringLiteral("main"), Qt::CaseInsensitive) == 0)
                continue;
            const QByteArray attach =
                ("ATTACH DATABASE '" + program.FileOf(schema) + "' AS \"" + schema + "\"").toUtf8();
            if (sqlite3_exec(lite_, attach.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                std::fprintf(stderr, "plain side: %s\n", sqlite3_errmsg(lite_));
        }
    }
    ~PlainSql() {
        for (sqlite3_stmt* s : liteStatements_)
            sqlite3_finalize(s);
        if (lite_ != nullptr)
            sqlite3_close_v2(lite_);
        if (pg_ != nullptr)
            PQfinish(pg_);
    }
    PlainSql(const PlainSql&) = delete;
    PlainSql& operator=(const PlainSql&) = delete;

    // The table as the engine names it in SQL text.
    QString Table(const QString& schema, const QString& table) const { return program_.dialect().Table(schema, table); }

    // Prepares a statement with "?" placeholders once; returns its number.
    int Prepare(const QString& sql) {
        if (pg_ != nullptr) {
            QString numbered;
            int number = 0;
            for (const QChar c : sql)
                numbered += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++number) : QString(c);
            const std::string name = "plain" + std::to_string(pgStatements_.size());
            PGresult* result = PQprepare(pg_, name.c_str(), numbered.toUtf8().constData(), 0, nullptr);
            if (PQresultStatus(result) != PGRES_COMMAND_OK)
                std::fprintf(stderr, "plain side: %s\n", PQerrorMessage(pg_));
            PQclear(result);
            pgStatements_.push_back(name);
            return static_cast<int>(pgStatements_.size()) - 1;
        }
        sqlite3_stmt* s = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(lite_, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &s,
                               nullptr) != SQLITE_OK)
            std::fprintf(stderr, "plain side: %s: %s\n", text.constData(), sqlite3_errmsg(lite_));
        liteStatements_.push_back(s);
        return static_cast<int>(liteStatements_.size()) - 1;
    }

    // How Run reads a cell on SQLite: as text, as a program that shows or
    // writes every cell does, or as the engine holds it, as a program that
    // keeps the values does (asking for a number as text times the engine's
    // formatting of it). The server sends every cell as text.
    enum class Cells { AsText, AsStored };

    // Runs a prepared statement; the cells read that are not empty.
    int Run(int statement, const std::vector<QByteArray>& parameters = {}, Cells cells = Cells::AsText) {
        if (pg_ == nullptr)
            return RunLite(liteStatements_[static_cast<size_t>(statement)], parameters, cells);
        std::vector<const char*> values;
        for (const QByteArray& p : parameters)
            values.push_back(p.constData());
        PGresult* result = PQexecPrepared(pg_, pgStatements_[static_cast<size_t>(statement)].c_str(),
                                          static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
        // Statements that write answer with no rows.
        if (PQresultStatus(result) != PGRES_TUPLES_OK && PQresultStatus(result) != PGRES_COMMAND_OK)
            std::fprintf(stderr, "plain side: %s\n", PQerrorMessage(pg_));
        int filled = 0;
        for (int row = 0; row < PQntuples(result); ++row)
            for (int column = 0; column < PQnfields(result); ++column)
                filled += QString::fromUtf8(PQgetvalue(result, row, column), PQgetlength(result, row, column)).isEmpty()
                              ? 0
                              : 1;
        PQclear(result);
        return filled;
    }

private:
    int RunLite(sqlite3_stmt* s, const std::vector<QByteArray>& parameters, Cells cells) {
        int filled = 0;
        for (size_t i = 0; i < parameters.size(); ++i)
            sqlite3_bind_text(s, static_cast<int>(i) + 1, parameters[i].constData(),
                              static_cast<int>(parameters[i].size()), SQLITE_TRANSIENT);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(s)) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(s); ++column)
                filled += (cells == Cells::AsText ? TextCellIsEmpty(s, column) : StoredCellIsEmpty(s, column)) ? 0 : 1;
        }
        if (step != SQLITE_DONE)
            std::fprintf(stderr, "plain side: %s\n", sqlite3_errmsg(lite_));
        sqlite3_reset(s);
        return filled;
    }

    static bool TextCellIsEmpty(sqlite3_stmt* s, int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                                 sqlite3_column_bytes(s, column))
            .isEmpty();
    }

    // A number is never empty, as its text never is.
    static bool StoredCellIsEmpty(sqlite3_stmt* s, int column) {
        switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL:
            return true;
        case SQLITE_INTEGER:
            (void)sqlite3_column_int64(s, column);
            return false;
        case SQLITE_FLOAT:
            (void)sqlite3_column_double(s, column);
            return false;
        default:
            return sqlite3_column_bytes(s, column) == 0;
        }
    }

    orvel::store::Connection& program_;
    sqlite3* lite_ = nullptr;
    PGconn* pg_ = nullptr;
    std::vector<sqlite3_stmt*> liteStatements_;
    std::vector<std::string> pgStatements_;
};
