#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace orvel {

// The program's help: one local HTML contents page, "Orvel.html" in the start
// directory. When the file is missing, the built-in page is written there
// first, so an installation may replace it with pages of its own.
inline constexpr char kHelpFileName[] = "Orvel.html";

QString HelpFilePath();

// The built-in contents page.
QString DefaultHelpPage();

// Opens a URL with the desktop's program for it; true when that succeeded.
// QDesktopServices::openUrl unless a test replaces it; an empty opener puts
// that back.
using HelpOpener = std::function<bool(const QUrl& url)>;
HelpOpener SetHelpOpener(HelpOpener opener);

// The help's contents page: written when missing, then opened. A failure
// shows an error box that names the file.
void ShowHelpContents();

} // namespace orvel
