/*
 * Builds mailto URLs from trimmed e-mail addresses and opens them through Qt's desktop services,
 * after refusing an address that is blank once trimmed.
 */
#include "parties/mail_to.h"

#include "core/message_catalogue.h"

#include <QDesktopServices>

namespace orvel {

QUrl MailToUrl(const QString& address) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address.trimmed());
    return url;
}

bool OpenMailTo(const QString& address) {
    if (address.trimmed().isEmpty()) {
        ShowErrorMessage(kErrorEmailMissing);
        return false;
    }
    return QDesktopServices::openUrl(MailToUrl(address));
}

} // namespace orvel
