#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace orvel {

// What a bank or settlement file left out or noted, one line a payment
// ("Rivi 12: pankkiviitettä ... ei löydy (...)"), in one window that stays
// open beside the payment list: the user reads it, copies from it or saves
// it as a text file, however many payments it names.
class PaymentFileReport : public QDialog {
    Q_OBJECT
public:
    PaymentFileReport(QWidget* owner, const QString& fileName, const QStringList& lines);

    // The lines as a UTF-8 text file, one a line. False when it cannot be
    // written (a message has been shown).
    bool SaveTo(const QString& path);
    // "&Tallenna...": asks for the file, then SaveTo.
    void BtnTallennaClick();

    const QStringList& Lines() const { return lines_; }

    QPlainTextEdit* ReportText;
    QPushButton* BtnTallenna;
    QPushButton* BtnSulje;

private:
    QStringList lines_;
};

// Shows the report without blocking; it frees itself when closed.
PaymentFileReport* ShowPaymentFileReport(QWidget* owner, const QString& fileName, const QStringList& lines);

} // namespace orvel
