// The PostgreSQL client library is opened when the first connection to a
// server is made: on SQLite, the default, the program never loads it nor the
// TLS, Kerberos and LDAP libraries that it needs.
#include "platform/loader/lazy_library.h"

#include <libpq-fe.h>

namespace {

// Gives all the definitions below the same library object. It is a function and not an object at
// namespace scope because such an object would be built at program start, in an order relative to
// other files' static objects that C++ does not fix. Here construction waits for the first call,
// so a caller that runs during start-up also finds a finished object. The reference stays valid
// until static objects are destroyed at exit, and callers do not own it. The unnamed namespace
// keeps the name LibPq out of other files.
orvel::LazyLibrary& LibPq() {
    // Built once, even if two threads make the first call together: C++ lets one run the
    // constructor while the other waits. Should the constructor throw, the object counts as not
    // built and the next call tries again. Later calls skip this line and get the same object.
    static orvel::LazyLibrary library(ORVEL_LIBPQ_SONAME);
    return library;
}

} // namespace

// Each entry lists the library, return type, function name, parameter list and the names to pass
// on. Both lists stand in parentheses so that their commas do not split them into more macro
// arguments. Types must agree with the declarations in libpq-fe.h. The last list must repeat the
// parameters in their order: the compiler would not notice tup_num and field_num exchanged, both
// being int, nor paramLengths and paramFormats, both const int*. Callers such as
// PostgresDriver::MarkWith use the ordinary libpq names and need not mention the library.
ORVEL_LAZY_FUNCTION(LibPq(), int, PQbackendPID, (const PGconn* conn), (conn))
ORVEL_LAZY_FUNCTION(LibPq(), void, PQclear, (PGresult * res), (res))
ORVEL_LAZY_FUNCTION(LibPq(), char*, PQcmdStatus, (PGresult * res), (res))
ORVEL_LAZY_FUNCTION(LibPq(), char*, PQcmdTuples, (PGresult * res), (res))
ORVEL_LAZY_FUNCTION(LibPq(), PGconn*, PQconnectdb, (const char* conninfo), (conninfo))
ORVEL_LAZY_FUNCTION(LibPq(), void, PQconninfoFree, (PQconninfoOption * connOptions), (connOptions))
ORVEL_LAZY_FUNCTION(LibPq(), PQconninfoOption*, PQconninfoParse, (const char* conninfo, char** errmsg),
                    (conninfo, errmsg))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQconsumeInput, (PGconn * conn), (conn))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQenterPipelineMode, (PGconn * conn), (conn))
ORVEL_LAZY_FUNCTION(LibPq(), char*, PQerrorMessage, (const PGconn* conn), (conn))
ORVEL_LAZY_FUNCTION(LibPq(), PGresult*, PQexec, (PGconn * conn, const char* query), (conn, query))
ORVEL_LAZY_FUNCTION(LibPq(), PGresult*, PQexecParams,
                    (PGconn * conn, const char* command, int nParams, const Oid* paramTypes,
                     const char* const* paramValues, const int* paramLengths, const int* paramFormats,
                     int resultFormat),
                    (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat))
ORVEL_LAZY_FUNCTION(LibPq(), PGresult*, PQexecPrepared,
                    (PGconn * conn, const char* stmtName, int nParams, const char* const* paramValues,
                     const int* paramLengths, const int* paramFormats, int resultFormat),
                    (conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQexitPipelineMode, (PGconn * conn), (conn))
ORVEL_LAZY_FUNCTION(LibPq(), void, PQfinish, (PGconn * conn), (conn))
ORVEL_LAZY_FUNCTION(LibPq(), char*, PQfname, (const PGresult* res, int field_num), (res, field_num))
ORVEL_LAZY_FUNCTION(LibPq(), void, PQfreemem, (void* ptr), (ptr))
ORVEL_LAZY_FUNCTION(LibPq(), Oid, PQftype, (const PGresult* res, int field_num), (res, field_num))
ORVEL_LAZY_FUNCTION(LibPq(), PGresult*, PQgetResult, (PGconn * conn), (conn))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQgetisnull, (const PGresult* res, int tup_num, int field_num),
                    (res, tup_num, field_num))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQgetlength, (const PGresult* res, int tup_num, int field_num),
                    (res, tup_num, field_num))
ORVEL_LAZY_FUNCTION(LibPq(), char*, PQgetvalue, (const PGresult* res, int tup_num, int field_num),
                    (res, tup_num, field_num))
ORVEL_LAZY_FUNCTION(LibPq(), PGresult*, PQmakeEmptyPGresult, (PGconn * conn, ExecStatusType status), (conn, status))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQnfields, (const PGresult* res), (res))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQntuples, (const PGresult* res), (res))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQpipelineSync, (PGconn * conn), (conn))
ORVEL_LAZY_FUNCTION(LibPq(), PGresult*, PQprepare,
                    (PGconn * conn, const char* stmtName, const char* query, int nParams, const Oid* paramTypes),
                    (conn, stmtName, query, nParams, paramTypes))
ORVEL_LAZY_FUNCTION(LibPq(), char*, PQresultErrorField, (const PGresult* res, int fieldcode), (res, fieldcode))
ORVEL_LAZY_FUNCTION(LibPq(), ExecStatusType, PQresultStatus, (const PGresult* res), (res))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQsendPrepare,
                    (PGconn * conn, const char* stmtName, const char* query, int nParams, const Oid* paramTypes),
                    (conn, stmtName, query, nParams, paramTypes))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQsendQuery, (PGconn * conn, const char* query), (conn, query))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQsendQueryParams,
                    (PGconn * conn, const char* command, int nParams, const Oid* paramTypes,
                     const char* const* paramValues, const int* paramLengths, const int* paramFormats,
                     int resultFormat),
                    (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQsendQueryPrepared,
                    (PGconn * conn, const char* stmtName, int nParams, const char* const* paramValues,
                     const int* paramLengths, const int* paramFormats, int resultFormat),
                    (conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat))
ORVEL_LAZY_FUNCTION(LibPq(), int, PQsetClientEncoding, (PGconn * conn, const char* encoding), (conn, encoding))
ORVEL_LAZY_FUNCTION(LibPq(), PQnoticeProcessor, PQsetNoticeProcessor,
                    (PGconn * conn, PQnoticeProcessor proc, void* arg), (conn, proc, arg))
ORVEL_LAZY_FUNCTION(LibPq(), ConnStatusType, PQstatus, (const PGconn* conn), (conn))
ORVEL_LAZY_FUNCTION(LibPq(), PGTransactionStatusType, PQtransactionStatus, (const PGconn* conn), (conn))
