#pragma once

#include "data/finance/outgoing_files.h"
#include "tests/support/second_copy.h"

#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <array>

namespace orvel::test {

// Every step of an outgoing file, in order: a test kills a second copy at each.
inline constexpr std::array<OutgoingFileStep, 6> kOutgoingFileSteps{
    OutgoingFileStep::Writing,   OutgoingFileStep::Written, OutgoingFileStep::Recorded,
    OutgoingFileStep::Committed, OutgoingFileStep::Named,   OutgoingFileStep::Done};

// In a second copy: at the step numbered stopAt the copy says "at <stopAt>"
// to its parent and waits there for the parent to kill it.
inline void StopAtOutgoingFileStep(int stopAt) {
    SetOutgoingFileStepHook([stopAt](OutgoingFileStep step) {
        if (static_cast<int>(step) != stopAt)
            return;
        SayToParent(QStringLiteral("at %1").arg(stopAt));
        HearFromParent(); // killed while waiting
    });
}

// In the parent: starts the child test with args and kills it at the step.
inline void KillSecondCopyAtStep(const QString& childTest, QMap<QString, QString> args, OutgoingFileStep step) {
    const int number = static_cast<int>(step);
    args.insert(QStringLiteral("step"), QString::number(number));
    SecondCopy child(childTest, args);
    const QString heard = child.Hear();
    EXPECT_EQ(heard, QStringLiteral("at %1").arg(number)) << child.Errors().toStdString();
    child.Kill();
}

} // namespace orvel::test
