/*
 * Answers message boxes from a queue while installed as the current presenter, and keeps a record
 * of each. Objects nest: each holds the presenter it replaced, so they must go in reverse order of
 * construction.
 */
#include "tests/support/scripted_presenter.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

bool CanAnswer(MessageButtons buttons, int result) {
    switch (buttons) {
    case MessageButtons::Ok:
        return result == kResultOk;
    case MessageButtons::YesNo:
        return result == kResultYes || result == kResultNo;
    case MessageButtons::YesNoCancel:
        return result == kResultYes || result == kResultNo || result == kResultCancel;
    }
    // Reached only by a value outside the enumerators the switch names; no answer fits it.
    return false;
}

} // namespace

ScriptedPresenter::ScriptedPresenter() : previous_(&CurrentPresenter()) {
    SetPresenter(this);
}

ScriptedPresenter::~ScriptedPresenter() {
    SetPresenter(previous_);
}

void ScriptedPresenter::Answer(int result) {
    answers_.push_back(result);
}

void ScriptedPresenter::Answer(std::initializer_list<int> results) {
    answers_.insert(answers_.end(), results.begin(), results.end());
}

// The reference points into the record, so a later box or clear() may invalidate it; copy the
// message to keep it.
const ShownMessage& ScriptedPresenter::last() const {
    static const ShownMessage none{};
    if (shown_.empty()) {
        ADD_FAILURE() << "no message box was shown";
        return none;
    }
    return shown_.back();
}

std::vector<QString> ScriptedPresenter::texts() const {
    std::vector<QString> result;
    result.reserve(shown_.size());
    for (const ShownMessage& message : shown_)
        result.push_back(message.text);
    return result;
}

int ScriptedPresenter::Show(const QString& caption, const QString& text, MessageIcon icon, MessageButtons buttons) {
    int result = buttons == MessageButtons::Ok ? kResultOk : kResultYes;
    if (!answers_.empty()) {
        result = answers_.front();
        answers_.pop_front();
        // An answer that does not fit is still used up, recorded and returned, so the test goes on
        // after the failure.
        if (!CanAnswer(buttons, result)) {
            ADD_FAILURE() << "scripted answer " << result << " is not a button of the box \"" << text.toStdString()
                          << "\"";
        }
    }
    shown_.push_back({caption, text, icon, buttons, result});
    return result;
}

} // namespace orvel::test
