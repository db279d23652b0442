#pragma once

#include <QString>

namespace orvel {

// The error a register window shows when a mandatory field is empty.
inline const QString kMandatoryMissing = QStringLiteral("Kaikkia pakollisia kenttiä ei ole täytetty !!!");

} // namespace orvel
