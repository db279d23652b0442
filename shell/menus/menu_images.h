#pragma once

#include <QIcon>

namespace orvel {

// The main menu's image list "ImageListPaamenu": the pictures of the toolbar
// buttons (indexes 0 to 9) and of the help item (7). They come from the
// desktop's icon theme by their freedesktop names, with Qt's own standard
// pictures where the theme has none.
inline constexpr int kMainMenuImageCount = 10;

// The picture at the index; an empty icon for an index outside the list.
QIcon MainMenuImage(int index);

// Chooses an installed full-colour icon theme (Adwaita, then Breeze) when the
// desktop's own theme has none of the pictures, as under a bare X server.
void EnsureIconTheme();

} // namespace orvel
