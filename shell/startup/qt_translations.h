#pragma once

#include <QCoreApplication>

namespace orvel {

// Loads Qt's own Finnish texts (standard buttons, print and file dialogs) from
// the system's Qt translations and installs them on the application. Returns
// false, leaving Qt's English texts, when the translation package is missing.
bool InstallQtTranslations(QCoreApplication& application);

} // namespace orvel
