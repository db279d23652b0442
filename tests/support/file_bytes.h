#pragma once

#include <QByteArray>
#include <QString>

namespace orvel::test {

// The whole file; a file that cannot be read fails the test and gives nothing.
QByteArray ReadFileBytes(const QString& path);
// Replaces the file with the bytes; a failure fails the test.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

} // namespace orvel::test
