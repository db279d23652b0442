#pragma once

#include <QString>

namespace orvel {

// Creates every missing level of path. Throws HelperError "Ei voitu perustaa
// kansiota" immediately followed by the path when the directory still does not
// exist afterwards; the levels made before the failure stay.
void CreateDirectoryPath(const QString& path);

} // namespace orvel
