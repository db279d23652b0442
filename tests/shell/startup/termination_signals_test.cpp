#include "shell/startup/termination_signals.h"

#include "tests/shell/startup/startup_fixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <csignal>

namespace orvel {
namespace {

class TerminationTest : public test::StartupFixture {};

// SIGTERM while a modal dialog is open (an edit form, say) and a window sits
// in a slot: the dialog is cancelled, the window closed without its own
// question, and the main window closes without asking "Lopetetaanko ohjelma ?".
TEST_F(TerminationTest, SignalEndsTheProgramAsQuitDoesWithoutTheQuestion) {
    ASSERT_TRUE(Start().StartupOk);
    window->show();
    QCoreApplication::processEvents();
    QPointer<QWidget> child = new QWidget;
    window->SetChildWindow(37, child);

    int signalled = 0;
    TerminationSignals termination([&] {
        ++signalled;
        EndProgramWithoutQuestion(*window);
    });
    QDialog editor(window.get());
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    EXPECT_EQ(editor.exec(), QDialog::Rejected);
    for (int pass = 0; pass < 100 && window->isVisible(); ++pass)
        QCoreApplication::processEvents();

    EXPECT_EQ(signalled, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(presenter.count(), 0); // neither "Sulje ensin kaikki ikkunat" nor the quit question
}

} // namespace
} // namespace orvel
