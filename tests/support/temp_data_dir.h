#pragma once

#include <QString>
#include <QTemporaryDir>

namespace orvel::test {

// A fresh, empty directory that is removed when the test ends.
class TempDataDir {
public:
    TempDataDir();
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

} // namespace orvel::test
