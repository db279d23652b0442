#pragma once

// A benchmark data set in a directory of its own made the session's (the
// session is the process's), so that windows open on it as the menus open
// them. Several such data sets may exist; one at a time is the session's.
#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/frames/table_frame.h"
#include "data/session.h"

#include <QDir>
#include <QFile>
#include <QString>

// The settings point at the directory's sales and report folders, a data set
// is made there when there is none yet (as a first start makes it), and the
// session and the frames' default database are on it. The session before is
// freed. Returns the session's database.
inline orvel::TVEK3Database* UseDirectoryAsSession(const QString& directory) {
    using namespace orvel;
    FreeSession();
    ResetSettings(directory);
    const QDir dir(directory);
    Settings().SalesDirectory = dir.filePath(QStringLiteral("myynti"));
    Settings().WorkDirectory = dir.filePath(QStringLiteral("raportti"));
    QDir().mkpath(Settings().SalesDirectory);
    QDir().mkpath(Settings().WorkDirectory);
    if (!QFile::exists(QDir(Settings().SalesDirectory).filePath(QStringLiteral("Orvel.db")))) {
        TVEK3Database create;
        create.Connect(Settings().SalesDirectory, Settings().SalesDirectory + QStringLiteral("/work"));
    }
    TVEK3Database* database = GetSession()->GetDatabase();
    SetDefaultDatabaseProvider([database] { return database; });
    return database;
}
