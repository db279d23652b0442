/*
 * Shows the messages left from reading a payment file in a read-only window and lets the user save
 * them as text. ShowPaymentFileReport creates the window and returns at once, without waiting for
 * it to be closed. The save button asks for a path and passes it to SaveTo, which writes the
 * report lines and shows a message if that fails.
 */
#include "sales_windows/payments/payment_file_report.h"

#include "core/message_catalogue.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace orvel {

PaymentFileReport::PaymentFileReport(QWidget* owner, const QString& fileName, const QStringList& lines)
    : QDialog(owner), lines_(lines) {
    setObjectName(QStringLiteral("PaymentFileReport"));
    setWindowTitle(QStringLiteral("Tiedoston suoritukset"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(
        QStringLiteral("Tiedoston %1 suoritukset, jotka jäivät kirjaamatta tai joista on huomautettavaa (%2 kpl):")
            .arg(QFileInfo(fileName).fileName())
            .arg(lines.size()),
        this);
    heading->setObjectName(QStringLiteral("LblOtsikko"));
    heading->setWordWrap(true);
    layout->addWidget(heading);
    ReportText = new QPlainTextEdit(this);
    ReportText->setObjectName(QStringLiteral("ReportText"));
    ReportText->setReadOnly(true);
    // Without wrapping, a long message stays on one row and is scrolled sideways.
    ReportText->setLineWrapMode(QPlainTextEdit::NoWrap);
    ReportText->setPlainText(lines.join(QLatin1Char('\n')));
    layout->addWidget(ReportText);
    auto* buttons = new QHBoxLayout;
    BtnTallenna = new QPushButton(QStringLiteral("&Tallenna..."), this);
    BtnTallenna->setObjectName(QStringLiteral("BtnTallenna"));
    BtnSulje = new QPushButton(QStringLiteral("Sulje"), this);
    BtnSulje->setObjectName(QStringLiteral("BtnSulje"));
    buttons->addStretch();
    buttons->addWidget(BtnTallenna);
    buttons->addWidget(BtnSulje);
    layout->addLayout(buttons);
    connect(BtnTallenna, &QPushButton::clicked, this, [this] { BtnTallennaClick(); });
    connect(BtnSulje, &QPushButton::clicked, this, &QDialog::close);
    resize(640, 400);
}

// QSaveFile writes to a temporary file and replaces the target only in commit, so a failed save
// leaves an existing file as it was. The conditions must keep this order: open, write, commit.
bool PaymentFileReport::SaveTo(const QString& path) {
    QSaveFile file(path);
    // The lines "a" and "b" become "a\nb\n", four bytes in UTF-8; the count is compared with what
    // write returns to catch a short write.
    const QByteArray bytes = lines_.join(QLatin1Char('\n')).toUtf8() + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Tiedostoa ei voitu tallentaa:\n%1").arg(path));
        return false;
    }
    return true;
}

void PaymentFileReport::BtnTallennaClick() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Tallenna suoritusluettelo"),
                                     QStringLiteral("suoritukset.txt"), QStringLiteral("Tekstitiedosto (*.txt)"));
    // The path is empty when the user cancels, and nothing is then written.
    if (!path.isEmpty())
        SaveTo(path);
}

PaymentFileReport* ShowPaymentFileReport(QWidget* owner, const QString& fileName, const QStringList& lines) {
    auto* report = new PaymentFileReport(owner, fileName, lines);
    // The window deletes itself when closed, so the returned pointer must not be used after that.
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->show();
    report->raise();
    return report;
}

} // namespace orvel
