#pragma once

#include "core/message_presenter.h"

#include <QString>

namespace orvel {

// The five numbered message boxes every window uses. The code picks a fixed
// Finnish text of the box's catalogue; some texts take the caller's extra text
// before, after or inside them. Code 0, a negative code and any code the box
// does not list show the extra text alone, so callers with a text of their own
// use the same boxes. All boxes go through CurrentPresenter().

enum class MessageBoxKind { Error, Warning, WarningCancel, Question, Notice };

// Warning 1, asked before a record is deleted: "<title> ollaan poistamassa\nOletko varma ?"
inline constexpr int kWarningDeleting = 1;

// The text the box of that kind shows for the code and extra text. Pure.
QString ComposeMessage(MessageBoxKind kind, int code, const QString& text = {});

// The box's caption: "Virhe", "Varoitus", "Kysymys" or "Ilmoitus".
QString MessageCaption(MessageBoxKind kind);

// "Virhe", OK, error icon.
void ShowErrorMessage(int code, const QString& text = {});

// "Varoitus", Yes/No, warning icon. Returns kResultYes (6) or kResultNo (7).
int AskWarning(int code, const QString& text = {});

// "Varoitus", Yes/No/Cancel, warning icon. Returns kResultYes (6), kResultNo (7)
// or kResultCancel (2); Escape gives Cancel.
int AskWarningCancel(int code, const QString& text = {});

// "Kysymys", Yes/No, question icon. Returns kResultYes (6) or kResultNo (7).
int AskQuestion(int code, const QString& text = {});

// "Ilmoitus", OK, information icon.
void ShowNotice(int code, const QString& text = {});

} // namespace orvel
