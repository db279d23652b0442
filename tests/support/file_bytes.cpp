/*
 * Reads and writes whole files for tests; a failed open is reported with the path, and a read then
 * still returns, with an empty array.
 */
#include "tests/support/file_bytes.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvel::test {

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

} // namespace orvel::test
