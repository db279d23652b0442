#include "shell/startup/qt_translations.h"

#include "shell/startup/shell_logging.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orvel {

bool InstallQtTranslations(QCoreApplication& application) {
    // Every text of the program is Finnish, whatever the user's locale, so
    // Qt's dialogs speak Finnish too.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Finnish, QLocale::Finland), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qCWarning(lcShell) << "Qt's Finnish translations (qtbase_fi) not found in"
                           << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace orvel
