#include "shell/menus/menu_images.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStyle>

#include <array>

namespace orvel {
namespace {

struct Image {
    const char* themeName; // freedesktop icon name
    QStyle::StandardPixmap fallback;
};

// Indexes 0 to 9 of the toolbar; 7 is also the help item's.
constexpr std::array<Image, kMainMenuImageCount> kImages{{
    {"application-exit", QStyle::SP_TitleBarCloseButton},        // 0 Lopeta
    {"document-new", QStyle::SP_FileIcon},                       // 1 Uusi myynti
    {"package-x-generic", QStyle::SP_DirIcon},                   // 2 Tuotteet
    {"x-office-address-book", QStyle::SP_DirHomeIcon},           // 3 Asiakkaat
    {"system-users", QStyle::SP_DirHomeIcon},                    // 4 Myyjät
    {"x-office-spreadsheet", QStyle::SP_FileDialogDetailedView}, // 5 Myyntisaatavat
    {"window-close", QStyle::SP_DialogCloseButton},              // 6 Sulje ikkunat
    {"help-browser", QStyle::SP_DialogHelpButton},               // 7 Ohjeet
    {"document-send", QStyle::SP_FileIcon},                      // 8 Uusi osto
    {"accessories-calculator", QStyle::SP_ComputerIcon},         // 9 Kassamyynti
}};

// Full-colour themes that Debian packages, in the order they are tried when
// the desktop names none that has the pictures.
constexpr const char* kThemes[] = {"Adwaita", "breeze"};

bool ThemeInstalled(const QString& name) {
    for (const QString& path : QIcon::themeSearchPaths())
        if (QDir(path).exists(name + QStringLiteral("/index.theme")))
            return true;
    return false;
}

} // namespace

void EnsureIconTheme() {
    if (QIcon::hasThemeIcon(QString::fromLatin1(kImages[0].themeName)))
        return;
    for (const char* theme : kThemes) {
        const QString name = QString::fromLatin1(theme);
        if (ThemeInstalled(name)) {
            QIcon::setThemeName(name);
            return;
        }
    }
}

QIcon MainMenuImage(int index) {
    if (index < 0 || index >= kMainMenuImageCount)
        return {};
    const Image& image = kImages[static_cast<std::size_t>(index)];
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(image.themeName));
    if (!themed.isNull())
        return themed;
    return QApplication::style()->standardIcon(image.fallback);
}

} // namespace orvel
