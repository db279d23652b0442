/*
 * Shows the help page in a browser, after writing a built-in page when there is none.
 * ShowHelpContents finds or writes the file and hands its URL to a replacement opener or, without
 * one, to the desktop. Failures known at once come back as false, while those of a started helper
 * arrive later through signals; both end in the same error box.
 */
#include "shell/menus/help.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <utility>

namespace orvel {
namespace {

// Built on first use, so it does not depend on the initialization order of other files. It starts
// empty, which ShowHelpContents takes as the default opener.
HelpOpener& Opener() {
    static HelpOpener opener;
    return opener;
}

void ShowNotOpened(const QString& path) {
    ShowErrorMessage(kTextOnly,
                     QStringLiteral("Ohjetta ei voi avata selaimeen. Ohjesivu on kirjoitettu tiedostoon:\n") + path);
}

// QDesktopServices hands a file to xdg-open and reports success once the
// helper has started, also when it then finds no browser; the helper's own
// exit status tells whether the page was shown.
bool OpenWithDesktop(const QUrl& url) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString helper = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (helper.isEmpty())
        return false;
    // The process outlives this call, so the application owns it; the handlers below delete it
    // once it has ended or failed to start.
    auto* process = new QProcess(QCoreApplication::instance());
    const QString path = url.toLocalFile();
    QObject::connect(process, &QProcess::finished, process, [process, path](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            ShowNotOpened(path);
        process->deleteLater();
    });
    // When the start fails, Qt emits no finished signal, so the message and the cleanup happen
    // here. A crash emits both signals and is left to the handler above, or the box would appear
    // twice.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, path](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        ShowNotOpened(path);
        process->deleteLater();
    });
    process->start(helper, {url.toString()});
    return true;
#else
    return QDesktopServices::openUrl(url);
#endif
}

bool WriteDefaultPage(const QString& path) {
    // QSaveFile puts the page in place only on commit, so a failed write leaves no partial file
    // that the next call would take for the help. commit also reports earlier write errors, which
    // is why write is not checked.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(DefaultHelpPage().toUtf8());
    return file.commit();
}

} // namespace

QString HelpFilePath() {
    return StartDirectory() + QStringLiteral("/") + QString::fromLatin1(kHelpFileName);
}

QString DefaultHelpPage() {
    return QStringLiteral("<!DOCTYPE html>\n"
                          "<html lang=\"fi\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>Orvel Professional Ohje</title>\n</head>\n<body>\n"
                          "<h1>Orvel Professional Ohje</h1>\n"
                          "<h2>Käynnistys</h2>\n"
                          "<p>Ohjelma lukee asetukset tiedostosta ORVEL.INI käynnistyshakemistosta. "
                          "Jos tiedostoa ei ole, ohjelma luo sen ja tietohakemiston OrvelData kotihakemistoon. "
                          "Tietokannan versio tarkistetaan jokaisessa käynnistyksessä.</p>\n"
                          "<p>Ohjelmaa voi ajaa vain yksi kopio kerrallaan käyttäjää kohden; "
                          "uusi käynnistys tuo käynnissä olevan ikkunan esiin.</p>\n"
                          "<h2>Kirjautuminen</h2>\n"
                          "<p>Kun käyttäjärajoitukset ovat käytössä, ohjelma kysyy käyttäjätunnuksen ja salasanan. "
                          "Kolmen epäonnistuneen yrityksen jälkeen ohjelma sulkeutuu. "
                          "Käyttäjää voi vaihtaa valinnalla Tiedosto &gt; Kirjaudu.</p>\n"
                          "<p>Käyttäjätasot: 0 pääkäyttäjä, 1 reskontrakäyttäjä, 2 myyjäkäyttäjä, 3 varastokäyttäjä. "
                          "Valinnat, joihin tasosi ei riitä, ilmoittavat &quot;Ei käyttöoikeuksia.&quot;</p>\n"
                          "<h2>Ikkunat</h2>\n"
                          "<p>Jokainen valikosta avattu ikkuna aukeaa omaan ikkunaansa. "
                          "Tiedosto &gt; Sulje ikkunat sulkee ne kaikki kysymättä tallennuksia. "
                          "Ohjelmaa ei voi lopettaa, kun ikkunoita on auki.</p>\n"
                          "</body>\n</html>\n");
}

HelpOpener SetHelpOpener(HelpOpener opener) {
    // Hands back the previous opener, so a caller can restore it afterwards.
    return std::exchange(Opener(), std::move(opener));
}

void ShowHelpContents() {
    const QString path = HelpFilePath();
    // An existing file is never overwritten, whatever it contains.
    if (!QFileInfo::exists(path) && !WriteDefaultPage(path)) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Ohjetiedostoa ei voi kirjoittaa:\n") + path);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    const bool opened = Opener() ? Opener()(url) : OpenWithDesktop(url);
    if (!opened)
        ShowNotOpened(path);
}

} // namespace orvel
