#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace orvel {

// Turns SIGTERM and SIGINT into a call on the GUI thread, so that a copy told
// to end by the system or by Ctrl+C closes its windows as the user would,
// instead of dying in the middle of a save. While one object lives, the two
// signals only wake its handler; its destructor restores their default action.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void Drain();

    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

// Ends the program as "&Lopeta" does, without its question: every modal box
// or dialog is dismissed (an open edit is cancelled, never posted), every
// window in a slot is closed and the main window closes.
class TVEK3Appform;
void EndProgramWithoutQuestion(TVEK3Appform& window);

} // namespace orvel
