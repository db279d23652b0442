#pragma once

#include <QString>

namespace orvel {

enum class MessageIcon { Error, Warning, Question, Information };
enum class MessageButtons { Ok, YesNo, YesNoCancel };

// The platform's standard button codes, which callers compare against.
constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;
constexpr int kResultYes = 6;
constexpr int kResultNo = 7;

// Draws one modal message box and returns the button pressed as one of the
// codes above. The program installs a Qt presenter; tests install a scripted
// one that records what was shown and answers as told.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual int Show(const QString& caption, const QString& text, MessageIcon icon, MessageButtons buttons) = 0;
};

// The presenter every message box goes through. Until one is installed a
// silent presenter answers OK/Yes/Cancel-less defaults (first button).
MessagePresenter& CurrentPresenter();

// Installs a presenter (not owned); nullptr restores the silent default.
// Returns the presenter it replaces (nullptr for the silent default).
MessagePresenter* SetPresenter(MessagePresenter* presenter);

} // namespace orvel
