#pragma once

#include <QMap>
#include <QProcess>
#include <QString>

namespace orvel::test {

// Another running copy of the program for tests that need a real second
// process: the test executable is started again and runs only one test, a
// child test that does its part when it sees the arguments and is skipped
// otherwise. Parent and child talk in lines over the child's standard input
// and output, so every wait is for a message, never for the clock.
//
//   TEST(Series, Child) {
//       if (!IsSecondCopy()) GTEST_SKIP();
//       ... SecondCopyArg("dir") ...; SayToParent("locked"); HearFromParent(); ...
//   }
//   SecondCopy child("Series.Child", {{"dir", path}});
//   child.Expect("locked"); ... child.Say("release"); ... child.Finish();
class SecondCopy {
public:
    SecondCopy(const QString& testName, const QMap<QString, QString>& args);
    ~SecondCopy();
    SecondCopy(const SecondCopy&) = delete;
    SecondCopy& operator=(const SecondCopy&) = delete;

    // The next line the child said; empty when the child ended or 60 s passed
    // (a safety net for a hung child, not a timing).
    QString Hear();
    // Hears one line and fails the test unless it is the expected one.
    void Expect(const QString& line);
    void Say(const QString& line);
    // Waits for the child to end; returns its exit code (-1 when it crashed).
    int Finish();
    // Kills the child at once (SIGKILL).
    void Kill();
    // Everything the child wrote on its error output so far (for failure messages).
    QString Errors();

private:
    QProcess process_;
};

// True inside a child started by SecondCopy.
bool IsSecondCopy();
// An argument given to SecondCopy.
QString SecondCopyArg(const QString& name);
// Writes one line to the parent and flushes.
void SayToParent(const QString& line);
// Waits for the next line from the parent; empty when the parent closed the pipe.
QString HearFromParent();

} // namespace orvel::test
