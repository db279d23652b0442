/*
 * Lets the user type or browse to an e-invoice and opens a copy of it. The file name field is the
 * only state the steps share: the constructor may fill it, Browse replaces its text, and
 * OpenInvoice reads it when called. OpenInvoice reports its own failures and returns nothing, so a
 * caller can't tell whether the invoice was opened.
 */
#include "finance/received_einvoice_dialog.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "core/settings_values.h"
#include "finance/finance_logging.h"
#include "finance/received_einvoice.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvel {

TUIP3Avaaverkkolasku::TUIP3Avaaverkkolasku(QWidget* owner, const QString& initialText)
    : TVEK3OK(owner), OpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setWindowTitle(QStringLiteral("Verkkolaskun avaus"));
    Label1 = new QLabel(QStringLiteral("Valitse verkkolasku avaamalla kansio "), PanelForm);
    Label1->setObjectName(QStringLiteral("Label1"));
    FileNameEdit = new QLineEdit(PanelForm);
    FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
    FileNameEdit->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    BrowseButton = new QToolButton(PanelForm);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    BrowseButton->setText(QStringLiteral("..."));
    BrowseButton->setToolTip(QStringLiteral("Valitse tiedosto"));
    auto* row = new QHBoxLayout;
    row->addWidget(FileNameEdit, 1);
    row->addWidget(BrowseButton);
    PanelLayout()->addWidget(Label1, 0, 0);
    PanelLayout()->addLayout(row, 1, 0);
    // The text is set before anything is connected and isn't checked here; a mask such as "*.xml"
    // may stand in the field until a file is chosen.
    if (!initialText.isEmpty())
        FileNameEdit->setText(initialText);
    connect(BrowseButton, &QToolButton::clicked, this, [this] { Browse(); });
}

void TUIP3Avaaverkkolasku::Browse() {
    // The field may hold a folder with a mask ("…/*.xml"): the dialog opens in that folder.
    const QFileInfo shown(FileNameEdit->text());
    const QString start = shown.fileName().contains(QLatin1Char('*')) ? shown.path() : FileNameEdit->text();
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Verkkolasku"), start,
                                                      QStringLiteral("XML-tiedostot (*.xml);;Kaikki tiedostot (*)"));
    // The dialog gives an empty name when cancelled, and the field then keeps its text.
    if (!file.isEmpty())
        FileNameEdit->setText(file);
}

void TUIP3Avaaverkkolasku::OpenInvoice() {
    const ReceivedEInvoiceCopy copy = CopyReceivedEInvoice(FileNameEdit->text(), Settings().WorkDirectory);
    if (!copy.error.isEmpty()) {
        qCWarning(lcFinance) << "received e-invoice:" << copy.error;
        ShowErrorMessage(kTextOnly, copy.error);
        return;
    }
    // Reached only once the copy is written. OpenUrl is a replaceable member, and false from it is
    // shown to the user.
    if (!OpenUrl(QUrl::fromLocalFile(copy.path)))
        ShowErrorMessage(kTextOnly, QStringLiteral("Verkkolaskua ei voitu avata"));
}

} // namespace orvel
