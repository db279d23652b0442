/*
 * Links sessions of the older table store to the program's one store connection. A session
 * registers itself under a generated name and can be found by it until it is destroyed.
 * AliasSchema first gets the connection, then turns the alias into a directory and the directory
 * into a schema name, and attaches the store file if the connection lacks that schema. Connection,
 * directory and user name each come from a replaceable source, with a default when none is
 * installed.
 */
#include "data/frames/older_database.h"

#include "core/settings_workstation.h"
#include "data/session.h"
#include "data/settings/store_configuration.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <utility>

namespace orvel {

namespace {

int sessionCounter = 0;

// Never destroyed: when the program ends through exit() (the window system's
// connection lost), the program's session, made before this table, is freed
// after it and still takes itself out.
QHash<QString, OlderStoreSession*>& Sessions() {
    static auto* const sessions = new QHash<QString, OlderStoreSession*>;
    return *sessions;
}

// Built on first call, so it is ready however early a source is installed; the two functions below
// work the same way.
OlderStoreConnectionSource& ConnectionSource() {
    static OlderStoreConnectionSource source;
    return source;
}

OlderStoreAliasDirectorySource& AliasDirectorySource() {
    static OlderStoreAliasDirectorySource source;
    return source;
}

OlderStoreUserNameSource& UserNameSource() {
    static OlderStoreUserNameSource source;
    return source;
}

// The program's one connection is the newer store's; the older tables are
// attached to it.
store::Connection* DefaultConnection() {
    return &GetSession()->GetDatabase()->Connection();
}

QString DefaultUserName() {
    CVEK3Istunto* session = GetSession();
    if (session->User && !session->User->LOGINTUNNUS.isEmpty())
        return session->User->LOGINTUNNUS;
    return session->GetUserDisplayName();
}

} // namespace

OlderStoreConnectionSource SetOlderStoreConnectionSource(OlderStoreConnectionSource source) {
    // The previous source is returned, so a caller can install its own for a while and then put
    // the old one back.
    return std::exchange(ConnectionSource(), std::move(source));
}

OlderStoreAliasDirectorySource SetOlderStoreAliasDirectorySource(OlderStoreAliasDirectorySource source) {
    return std::exchange(AliasDirectorySource(), std::move(source));
}

OlderStoreUserNameSource SetOlderStoreUserNameSource(OlderStoreUserNameSource source) {
    return std::exchange(UserNameSource(), std::move(source));
}

QString OlderStoreSchemaName(const QString& directory) {
    // Every table works its schema out when it opens: the name of an
    // absolute directory, which no change of the working directory alters,
    // is worked out once per thread.
    thread_local QHash<QString, QString> known;
    // A relative directory depends on the working directory, so it is neither looked up nor
    // remembered.
    const bool absolute = QDir::isAbsolutePath(directory);
    if (absolute) {
        const auto found = known.constFind(directory);
        if (found != known.constEnd())
            return *found;
    }
    // Spellings of one path must give one schema: "/data/firm/" and "/data/x/../firm" both become
    // "/data/firm" before hashing. Links are not resolved.
    const QString path = QDir::cleanPath(QDir(directory).absolutePath());
    // Keeps 12 of the 40 hex digits, so every schema name is "old_" plus 12 characters, 16 in all.
    // Changing the hash or the length changes the name of every schema.
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    const QString schema = QStringLiteral("old_") + QString::fromLatin1(hash);
    if (absolute) {
        // Emptying the whole cache at 64 entries keeps it bounded and costs only time, as the same
        // directory always hashes to the same name.
        if (known.size() >= 64)
            known.clear();
        known.insert(directory, schema);
    }
    return schema;
}

OlderStoreSession::OlderStoreSession(const QString& netDir)
    : sessionName_(QStringLiteral("Session%1").arg(++sessionCounter)), netDir_(netDir) {
    // Stored in lower case, as Find and the destructor also look it up, so "SESSION1" finds
    // "Session1". The table holds a plain pointer, which the destructor has to take out.
    Sessions().insert(sessionName_.toLower(), this);
}

OlderStoreSession::~OlderStoreSession() {
    Sessions().remove(sessionName_.toLower());
}

OlderStoreSession* OlderStoreSession::Find(const QString& sessionName) {
    return Sessions().value(sessionName.toLower(), nullptr);
}

store::Connection& OlderStoreSession::Connection() const {
    store::Connection* connection = ConnectionSource() ? ConnectionSource()() : DefaultConnection();
    if (!connection || !connection->IsOpen())
        throw store::StoreError(store::ErrorCode::TableClosed, QStringLiteral("No open table store connection."));
    const QString user = UserNameSource() ? UserNameSource()() : DefaultUserName();
    // The name is compared on each call, so a change of user reaches the connection the next time
    // a session uses it, and an unchanged name is not set again.
    if (connection->UserName() != user)
        connection->SetUserName(user);
    return *connection;
}

QString OlderStoreSession::AliasSchema(const QString& alias) const {
    store::Connection& connection = Connection();
    // A blank alias skips the directory source and ends in the same TableNotFound error as an
    // unknown one.
    const QString directory = alias.trimmed().isEmpty() ? QString()
                              : AliasDirectorySource()  ? AliasDirectorySource()(alias)
                                                        : AliasDirectory(alias);
    if (directory.isEmpty())
        throw store::StoreError(store::ErrorCode::TableNotFound, QStringLiteral("Unknown alias: %1").arg(alias));
    const QString schema = OlderStoreSchemaName(directory);
    // Two aliases of one directory arrive at the same schema name, so the second finds it attached
    // and skips Attach.
    if (!connection.HasSchema(schema))
        connection.Attach(schema, directory, QString::fromLatin1(kOlderStoreFileName),
                          store::ErrorCode::OlderRecordLocked);
    return schema;
}

TVEK1Database::TVEK1Database(QObject* owner, const QString& networkDirectory) : QObject(owner) {
    session_ = std::make_unique<OlderStoreSession>(networkDirectory.isEmpty() ? WorkstationGroup().NetworkDirectory
                                                                              : networkDirectory);
}

TVEK1Database::~TVEK1Database() = default;

} // namespace orvel
