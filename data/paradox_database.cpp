/*
 * Turns an alias of the older table store into a schema on the program's one connection.
 * AliasSchema gets the connection, finds the alias's directory, derives the schema name from that
 * directory and attaches the store file there if the schema is missing. Two replaceable functions,
 * shared by all sessions, supply the connection and the directory; without a directory function
 * the settings do.
 */
#include "data/paradox_database.h"

#include "core/settings_values.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"

#include <QCryptographicHash>
#include <QDir>

namespace orvel {

namespace {

int sessionCounter = 0;

ParadoxConnectionSource& ConnectionSource() {
    static ParadoxConnectionSource source;
    return source;
}

ParadoxAliasDirectorySource& AliasDirectorySource() {
    static ParadoxAliasDirectorySource source;
    return source;
}

QString DirectoryFromSettings(const QString& alias) {
    const SettingsValues& s = Settings();
    const std::pair<const QString*, const QString*> pairs[] = {
        {&s.SalesAlias, &s.SalesDirectory},
        {&s.WarehouseAlias, &s.WarehouseDirectory},
        {&s.CustomerAlias, &s.CustomerDirectory},
        {&s.WorkAlias, &s.WorkDirectory},
    };
    // The first match wins, in the order sales, warehouse, customer, work; no match gives an empty
    // text, which AliasSchema reports as TableNotFound.
    for (const auto& [name, directory] : pairs)
        if (name->compare(alias, Qt::CaseInsensitive) == 0)
            return *directory;
    return {};
}

} // namespace

void SetParadoxConnectionSource(ParadoxConnectionSource source) {
    ConnectionSource() = std::move(source);
}

void SetParadoxAliasDirectorySource(ParadoxAliasDirectorySource source) {
    AliasDirectorySource() = std::move(source);
}

QString ParadoxSchemaName(const QString& directory) {
    // The path is made absolute and cleaned first, so that "data" and "data/./" get the same
    // schema. The name is "old_" plus the first 12 hex digits of the hash, 16 characters whatever
    // the path length.
    const QString path = QDir::cleanPath(QDir(directory).absolutePath());
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("old_") + QString::fromLatin1(hash);
}

TVEK1Session::TVEK1Session(const QString& netDir)
    : sessionName_(QStringLiteral("Session%1").arg(++sessionCounter)), netDir_(netDir) {}

store::Connection& TVEK1Session::Connection() const {
    store::Connection* connection = ConnectionSource() ? ConnectionSource()() : nullptr;
    if (!connection || !connection->IsOpen())
        throw store::StoreError(store::ErrorCode::TableClosed, QStringLiteral("No open table store connection."));
    return *connection;
}

QString TVEK1Session::AliasSchema(const QString& alias) const {
    store::Connection& connection = Connection();
    const QString directory = AliasDirectorySource() ? AliasDirectorySource()(alias) : DirectoryFromSettings(alias);
    // The blank check is needed because an alias left empty in the settings would match an empty
    // alias and yield its directory.
    if (alias.trimmed().isEmpty() || directory.isEmpty())
        throw store::StoreError(store::ErrorCode::TableNotFound, QStringLiteral("Unknown alias: %1").arg(alias));
    const QString schema = ParadoxSchemaName(directory);
    if (!connection.HasSchema(schema))
        connection.Attach(schema, directory, QString::fromLatin1(kParadoxStoreName),
                          store::ErrorCode::OlderRecordLocked);
    return schema;
}

TVEK1Database::TVEK1Database(QObject* owner, const QString& networkDirectory) : QObject(owner) {
    session_ =
        std::make_unique<TVEK1Session>(networkDirectory.isEmpty() ? Settings().NetworkDirectory : networkDirectory);
}

TVEK1Database::~TVEK1Database() = default;

} // namespace orvel
