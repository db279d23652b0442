#pragma once

#include "shell/dialogs/ok_dialog.h"

#include <QString>
#include <QUrl>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvel {

// "Verkkolaskun avaus": the user picks a received e-invoice; on OK the menu
// calls OpenInvoice, which copies its XML to "Verkkolasku.xml" in the work
// directory and has the desktop open that copy with the program associated
// with it.
class TUIP3Avaaverkkolasku : public TVEK3OK {
    Q_OBJECT
public:
    // initialText: the file name field's first text (the e-invoice folder
    // with "*.xml"), nothing when empty.
    TUIP3Avaaverkkolasku(QWidget* owner, const QString& initialText);

    void OpenInvoice();

    // How the copy is opened; the desktop's own "open" by default.
    std::function<bool(const QUrl& url)> OpenUrl;

    QLabel* Label1;
    QLineEdit* FileNameEdit;
    QToolButton* BrowseButton;

private:
    void Browse();
};

} // namespace orvel
