/*
 * Turns bank reference files and Paytrail settlement files into payment rows. Both menu commands
 * settle on an account from 0 to 3 and a path, then a reader checks that the file exists, loads
 * its lines and parses them into a BankFileReading. The two routes meet in EnterFilePayments,
 * which imports the payments, shows one report of what needs attention and refreshes the list
 * window. A missing file or a reading error stops that file before anything is entered.
 */
#include "sales_windows/payments/payment_file_dialogs.h"
#include "sales_windows/payments/payment_list_window.h"

#include "core/message_catalogue.h"
#include "core/settings_bank_accounts.h"
#include "core/settings_file.h"
#include "core/settings_operating_conditions.h"
#include "core/settings_workstation.h"
#include "sales/payments/bank_payment_files.h"
#include "sales/payments/payment_file_import.h"
#include "sales_windows/payments/payment_file_report.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace orvel {

namespace {

// The account indexes both arrays unchecked, so it must be 0-3, and the two arrays must keep the
// same account order. Folder "C:/bank" with file "ktl.txt" gives "C:/bank/ktl.txt"; a blank folder
// adds no slash, which leaves the bare file name, relative to the working folder.
QString BankFilePath(int account) {
    const BankAccountSettings& bank = BankAccountGroup();
    const QString* folders[] = {&bank.BankFileDirectory1, &bank.BankFileDirectory2, &bank.BankFileDirectory3,
                                &bank.BankFileDirectory4};
    const QString* files[] = {&bank.BankReferenceFile1, &bank.BankReferenceFile2, &bank.BankReferenceFile3,
                              &bank.BankReferenceFile4};
    QString folder = folders[account]->trimmed();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + files[account]->trimmed();
}

} // namespace

void TLPxMyynmaks::MenuMKtlClick() {
    std::vector<int> accounts;
    {
        TUIP3KtllukuVal dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        accounts = dialog.ChosenAccounts();
    }
    // Each account's file is read and entered separately: a file that is missing or unreadable
    // shows its message and the loop goes on to the next account.
    for (const int account : accounts)
        ReadKtlFile(BankFilePath(account), account);
}

void TLPxMyynmaks::ReadKtlFile(const QString& path, int account) {
    if (!QFileInfo::exists(path)) {
        ShowErrorMessage(kTextOnly, QStringLiteral("KTL-tiedostoa ei löydy !!!\n") + path);
        return;
    }
    const BankFileLines lines = ReadBankFileLines(path);
    BankFileReading reading;
    if (lines.error.isEmpty())
        reading = ReadKtlLines(lines.lines, static_cast<std::int16_t>(account),
                               OperatingConditionGroup().ReferenceFileLowLimit,
                               OperatingConditionGroup().ReferenceFileHighLimit);
    // The loading error wins; the parser's error counts only when the lines were loaded, since
    // otherwise the reading is still empty.
    const QString error = lines.error.isEmpty() ? reading.error : lines.error;
    if (!error.isEmpty()) {
        ShowErrorMessage(kTextOnly, error + QLatin1Char('\n') + path);
        return;
    }
    EnterFilePayments(path, lines.lines, reading, PaymentEntryMode::ReferenceFile);
}

void TLPxMyynmaks::EnterFilePayments(const QString& path, const QStringList& lines, const BankFileReading& reading,
                                     PaymentEntryMode mode) {
    // A file with problems but no payments goes on, so that its problems still reach the report
    // below.
    if (reading.payments.empty() && reading.problems.isEmpty()) {
        // A file with no lines at all also counts as blank, because all_of is true for an empty
        // range.
        const bool blank =
            std::all_of(lines.cbegin(), lines.cend(), [](const QString& line) { return line.trimmed().isEmpty(); });
        ShowNotice(kTextOnly, (blank ? QStringLiteral("Tiedosto on tyhjä.\n")
                                     : QStringLiteral("Tiedostossa ei ole suorituksia.\n")) +
                                  path);
        return;
    }
    PaymentFileImport import(mode, Database);
    // A failed import does not return: the report and the refresh below still run.
    if (import.Import(reading.payments) != 0)
        ShowErrorMessage(kTextOnly, QStringLiteral("Tiedoston suorituksia ei voitu tallentaa, eikä niistä kirjattu "
                                                   "yhtäkään.\n") +
                                        path);
    // Read once, in one list: a box for each would ask for a click each.
    const QStringList report = reading.problems + import.Report();
    if (!report.isEmpty())
        ShowPaymentFileReport(this, path, report);
    ReloadRows();
    TableForm->First();
    FollowTable();
    UpdateTotal();
    UpdateMenuState();
    ShowCurrentRow();
}

void TLPxMyynmaks::MenuMPaytrailClick(const QString& fileName, int account) {
    QString name = fileName;
    if (name.isEmpty()) {
        const QString current = QDir::currentPath();
        ReadPaytrailDirectory();
        name = QFileDialog::getOpenFileName(this, QStringLiteral("Valitse luettava Paytrail tiedosto"),
                                            WorkstationGroup().PaytrailDirectory,
                                            QStringLiteral("Paytrail-tilitys (*.csv);;Kaikki tiedostot (*)"));
        // The settings file lives in the working folder.
        QDir::setCurrent(current);
    }
    // A cancelled file dialog gives an empty name and ends here, as does a name of five characters
    // or fewer, such as "a.csv".
    if (name.size() <= 5)
        return;
    // Stored before the account is asked for, so the folder is remembered even if the next dialog
    // is cancelled.
    WorkstationGroup().PaytrailDirectory = QFileInfo(name).absolutePath();
    WriteDirectorySettings();
    // A negative account means the caller has not chosen one. Account 0 is then taken without
    // asking unless another account has an IBAN; an account of 0 or more skips the question.
    if (account < 0) {
        account = 0;
        if (TUIP3PaytrailVal::Needed()) {
            TUIP3PaytrailVal dialog(this);
            if (dialog.exec() != QDialog::Accepted || dialog.ChosenAccount() < 0)
                return;
            account = dialog.ChosenAccount();
        }
    }
    ReadPaytrailFile(account, name);
}

void TLPxMyynmaks::ReadPaytrailFile(int account, const QString& fileName) {
    if (!QFileInfo::exists(fileName)) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Paytrail-tiedostoa ei löydy !!!\n") + fileName);
        return;
    }
    const BankFileLines lines = ReadBankFileLines(fileName);
    BankFileReading reading;
    if (lines.error.isEmpty())
        reading = ReadPaytrailLines(lines.lines, static_cast<std::int16_t>(account));
    const QString error = lines.error.isEmpty() ? reading.error : lines.error;
    if (!error.isEmpty()) {
        ShowErrorMessage(kTextOnly, error + QLatin1Char('\n') + fileName);
        return;
    }
    EnterFilePayments(fileName, lines.lines, reading, PaymentEntryMode::SettlementFile);
}

} // namespace orvel
