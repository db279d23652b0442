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
class TVEK1Session {
public:
    explicit TVEK1Session(const QString& netDir);
    TVEK1Session(const TVEK1Session&) = delete;
    TVEK1Session& operator=(const TVEK1Session&) = delete;

    // Generated, unique within the running program ("Session1", "Session2"...).
    const QString& SessionName() const { return sessionName_; }
    // The network control directory.
    const QString& NetDir() const { return netDir_; }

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

    TVEK1Session* VEKSession() const { return session_.get(); }

private:
    std::unique_ptr<TVEK1Session> session_;
};

// Where the older sessions find the program's connection and the directory of
// an alias. Until the program installs its own, the connection is the newer
// store's and an alias's directory comes from the settings values.
using ParadoxConnectionSource = std::function<store::Connection*()>;
using ParadoxAliasDirectorySource = std::function<QString(const QString& alias)>;
void SetParadoxConnectionSource(ParadoxConnectionSource source);
void SetParadoxAliasDirectorySource(ParadoxAliasDirectorySource source);

// Schema under which the older tables of a data directory are attached.
QString ParadoxSchemaName(const QString& directory);
inline constexpr const char* kParadoxStoreName = "OrvelParadox";

} // namespace orvel
