/*
 * Starts this same executable with a filter for one test and talks with it in lines over pipes.
 * Environment variables mark the child and carry its arguments. Child lines start with @, which
 * separates them from other output; lines from the parent have no mark. The constructor only
 * reports a failed start, and Hear then returns empty.
 */
#include "tests/support/second_copy.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace orvel::test {
namespace {

const char kMarker[] = "ORVEL_SECOND_COPY";
const char kArgPrefix[] = "ORVEL_SECOND_COPY_";
constexpr int kSafetyMs = 60000;

} // namespace

SecondCopy::SecondCopy(const QString& testName, const QMap<QString, QString>& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child runs the one test it is named, whole: a shard setting or a
    // result file meant for this process would make it skip that test or
    // overwrite this one's results.
    for (const char* gtestSetting : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE",
                                     "GTEST_OUTPUT", "GTEST_FILTER", "GTEST_REPEAT"}) {
        env.remove(QString::fromLatin1(gtestSetting));
    }
    env.insert(QString::fromLatin1(kMarker), QStringLiteral("1"));
    for (auto it = args.begin(); it != args.end(); ++it) {
        // Names are upper-cased here and in SecondCopyArg, so "dir" travels as
        // ORVEL_SECOND_COPY_DIR and keys that differ only in case collide.
        env.insert(QString::fromLatin1(kArgPrefix) + it.key().toUpper(), it.value());
    }
    process_.setProcessEnvironment(env);
    process_.setProgram(QCoreApplication::applicationFilePath());
    process_.setArguments({QStringLiteral("--gtest_filter=") + testName});
    process_.start();
    if (!process_.waitForStarted(kSafetyMs)) {
        ADD_FAILURE() << "second copy did not start";
    }
}

SecondCopy::~SecondCopy() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(kSafetyMs);
    }
}

QString SecondCopy::Hear() {
    while (!process_.canReadLine()) {
        if (process_.state() == QProcess::NotRunning || !process_.waitForReadyRead(kSafetyMs)) {
            // A child that has ended may leave complete lines in the buffer; these are read before
            // giving up.
            if (process_.canReadLine()) {
                break;
            }
            return {};
        }
    }
    // gtest's own output shares the pipe: only our lines start with "@".
    while (process_.canReadLine()) {
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('@'))) {
            return line.mid(1);
        }
    }
    // Only unmarked lines were buffered, so wait again; the 60 s limit starts anew with each wait.
    return Hear();
}

void SecondCopy::Expect(const QString& line) {
    const QString heard = Hear();
    EXPECT_EQ(heard, line) << "child errors: " << Errors().toStdString();
}

void SecondCopy::Say(const QString& line) {
    process_.write((line + QLatin1Char('\n')).toUtf8());
    process_.waitForBytesWritten(kSafetyMs);
}

int SecondCopy::Finish() {
    // End of input releases a child that still waits in HearFromParent, which then returns empty;
    // nothing can be said to it after this.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kSafetyMs)) {
        ADD_FAILURE() << "second copy did not end";
        process_.kill();
        process_.waitForFinished(kSafetyMs);
        return -1;
    }
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

void SecondCopy::Kill() {
    process_.kill();
    // Waiting here lets the child be gone, with its file locks released by the system, before the
    // test goes on.
    process_.waitForFinished(kSafetyMs);
}

QString SecondCopy::Errors() {
    return QString::fromUtf8(process_.readAllStandardError());
}

bool IsSecondCopy() {
    return qEnvironmentVariableIsSet(kMarker);
}

QString SecondCopyArg(const QString& name) {
    return qEnvironmentVariable((QString::fromLatin1(kArgPrefix) + name.toUpper()).toLatin1().constData());
}

void SayToParent(const QString& line) {
    // std::endl flushes; without it the line could sit in the buffer of a piped output while the
    // parent waits.
    std::cout << '@' << line.toStdString() << std::endl;
}

QString HearFromParent() {
    std::string line;
    if (!std::getline(std::cin, line)) {
        return {};
    }
    return QString::fromStdString(line).trimmed();
}

} // namespace orvel::test
