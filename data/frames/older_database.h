#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace orvel {

namespace store {
class Connection;
}

// One engine session of the older table store. Every session reaches the
// tables through the program's one store connection. An alias names a data
// directory; the older tables of a directory live in one store file there
// ("OrvelParadox.db"), attached to that connection on first use, so aliases of
// the same directory see the same tables, as they did on disk.
//
// Errors: Connection() and AliasSchema() throw store::StoreError when the
// connection or the alias's file cannot be reached.
class OlderStoreSession {
public:
    explicit OlderStoreSession(const QString& netDir);
    ~OlderStoreSession();
    OlderStoreSession(const OlderStoreSession&) = delete;
    OlderStoreSession& operator=(const OlderStoreSession&) = delete;

    // Generated, unique within the running program ("Session1", "Session2"...).
    const QString& SessionName() const { return sessionName_; }
    // The network control directory.
    const QString& NetDir() const { return netDir_; }

    // The session of that name while it lives; null otherwise.
    static OlderStoreSession* Find(const QString& sessionName);

    // Also tells the connection the current user, whom a copy refused a record
    // lock sees named as the holder.
    store::Connection& Connection() const;
    // The schema of the alias's store file, attaching it when it is not yet.
    // An alias with no directory throws StoreError (TableNotFound).
    QString AliasSchema(const QString& alias) const;

private:
    QString sessionName_;
    QString netDir_;
};

// The data module of one older-store session. The network control directory
// is the given text when it is not empty, otherwise the NetworkDirectory setting.
class TVEK1Database : public QObject {
public:
    TVEK1Database(QObject* owner, const QString& networkDirectory);
    ~TVEK1Database() override;

    OlderStoreSession* VEKSession() const { return session_.get(); }

private:
    std::unique_ptr<OlderStoreSession> session_;
};

// Where the older sessions find the program's connection, the directory of an
// alias and the current user's name. By default: the newer store's connection
// of the session, AliasDirectory of the store configuration, and the session
// user's login name (its full name when it has none). Tests install their own.
// An empty function puts the default back.
using OlderStoreConnectionSource = std::function<store::Connection*()>;
using OlderStoreAliasDirectorySource = std::function<QString(const QString& alias)>;
using OlderStoreUserNameSource = std::function<QString()>;
OlderStoreConnectionSource SetOlderStoreConnectionSource(OlderStoreConnectionSource source);
OlderStoreAliasDirectorySource SetOlderStoreAliasDirectorySource(OlderStoreAliasDirectorySource source);
OlderStoreUserNameSource SetOlderStoreUserNameSource(OlderStoreUserNameSource source);

// Schema under which the older tables of a data directory are attached.
QString OlderStoreSchemaName(const QString& directory);
inline constexpr const char* kOlderStoreFileName = "OrvelParadox";

} // namespace orvel
