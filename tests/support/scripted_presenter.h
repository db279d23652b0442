#pragma once

#include "core/message_presenter.h"
#include "tests/support/qt_print.h"

#include <QString>

#include <deque>
#include <initializer_list>
#include <vector>

namespace orvel::test {

// One message box as a test saw it.
struct ShownMessage {
    QString caption;
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
    int result; // the answer given
};

// Stands in for the message boxes while it lives: installs itself on
// construction and puts the previous presenter back on destruction. Records
// every box and answers from a queue of scripted results; with the queue empty
// it answers the first button (OK or Yes), as a user pressing Enter would.
// A scripted answer that the box cannot give (Cancel on a Yes/No box) fails
// the test.
class ScriptedPresenter final : public MessagePresenter {
public:
    ScriptedPresenter();
    ~ScriptedPresenter() override;
    ScriptedPresenter(const ScriptedPresenter&) = delete;
    ScriptedPresenter& operator=(const ScriptedPresenter&) = delete;

    // Queues the answers of the next boxes, in order (kResultYes, kResultNo, ...).
    void Answer(int result);
    void Answer(std::initializer_list<int> results);

    const std::vector<ShownMessage>& shown() const { return shown_; }
    int count() const { return static_cast<int>(shown_.size()); }
    // The last box shown; fails the test when none was.
    const ShownMessage& last() const;
    // The texts of every box shown, in order.
    std::vector<QString> texts() const;
    // Scripted answers not used yet.
    int pending() const { return static_cast<int>(answers_.size()); }
    // Forgets the boxes recorded so far (the queue stays).
    void clear() { shown_.clear(); }

    int Show(const QString& caption, const QString& text, MessageIcon icon, MessageButtons buttons) override;

private:
    MessagePresenter* previous_;
    std::deque<int> answers_;
    std::vector<ShownMessage> shown_;
};

} // namespace orvel::test
