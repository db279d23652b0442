/*
 * Creates a directory path level by level and judges success by whether the directory is there at
 * the end, not by the single mkdir results.
 */
#include "core/directories.h"

#include "core/helper_errors.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace orvel {

void CreateDirectoryPath(const QString& path) {
    if (!path.isEmpty() && QFileInfo(path).isDir())
        return;
    if (!path.isEmpty()) {
        // Walk up to the first level that exists, then make the rest top down.
        QStringList missing;
        // Removes a trailing slash, with which path() would return the same directory instead of
        // its parent.
        QString level = QDir::cleanPath(path);
        while (!level.isEmpty() && !QFileInfo::exists(level)) {
            missing.prepend(level);
            const QString parent = QFileInfo(level).path();
            // A root is its own parent; without this stop a root that does not exist would loop
            // forever.
            if (parent == level)
                break;
            level = parent;
        }
        for (const QString& dir : missing)
            QDir().mkdir(dir);
    }
    if (path.isEmpty() || !QFileInfo(path).isDir())
        throw HelperError(QStringLiteral("Ei voitu perustaa kansiota") + path);
}

} // namespace orvel
