#pragma once

#include <QString>
#include <QUrl>

namespace orvel {

// The "mailto:" address of an e-mail address, built as a URL (never as a
// command line) so that nothing in the address reaches a shell.
QUrl MailToUrl(const QString& address);

// Hands the address to the desktop's mail handler; an empty address shows
// error 38 "Sähköpostiosoite puuttuu !!!". True when the desktop took it.
bool OpenMailTo(const QString& address);

} // namespace orvel
