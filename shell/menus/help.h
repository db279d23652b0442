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
// By default xdg-open (QDesktopServices elsewhere): when the helper fails
// later, the user is told then. A test may replace it; an empty opener puts
// the default back.
using HelpOpener = std::function<bool(const QUrl& url)>;
HelpOpener SetHelpOpener(HelpOpener opener);

// The help's contents page: written when missing, then opened. A failure
// shows an error box that names the file, so the user can open it by hand.
void ShowHelpContents();

} // namespace orvel
