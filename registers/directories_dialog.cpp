/*
 * Edits the data directories and the older store's alias names, and on saving also brings the disk
 * and the store configuration in line with them. SettingsToControls fills the fields from the
 * shared settings and remembers the aliases and the sales directory as they were;
 * ControlsToSettings copies the fields back. SaveSettings reads the settings, not the fields, so
 * it has to run after ControlsToSettings. It compares the new values with the remembered ones to
 * decide whether a new data set must be founded and which old aliases go.
 */
#include "registers/directories_dialog.h"

#include "core/directories.h"
#include "core/message_catalogue.h"
#include "data/frames/database.h"
#include "data/session.h"
#include "data/settings/settings_store.h"
#include "data/settings/store_configuration.h"
#include "registers/registers_log.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvel {

namespace {

// Longest path, in characters, that a directory field takes; the alias fields set no such limit.
constexpr int kDirectoryLength = 80;

// The newer store keeps its database file "Orvel.db" in the sales directory
// (on a server, a marker file of the same name).
constexpr char kDataSetFile[] = "Orvel.db";

// Makes the settings tables and their start-up defaults in a new data set.
void InitialiseDataSet(const QString& salesDirectory, const QString& workDirectory) {
    // An exception from one of these calls passes through to SaveSettings, which reports it and
    // stops before the settings file is written.
    TVEK3Database database;
    database.Connect(salesDirectory, workDirectory);
    PrepareSettingsTables(database);
    database.Disconnect();
}

} // namespace

// Takes off one separator at most: "C:\data\" becomes "C:\data", but "C:\data\\" only becomes
// "C:\data\". For "C:\" the shortened text "C:" ends in a colon, so the path is returned whole.
// "/" and an empty path fail the size test and also come back unchanged.
QString WithoutTrailingSeparator(const QString& path) {
    if (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) {
        const QString shorter = path.left(path.size() - 1);
        // "C:\" and "/" are roots: without the separator they would name something else.
        if (!shorter.endsWith(QLatin1Char(':')))
            return shorter;
    }
    return path;
}

// Tests only that the name exists and opens nothing, so a server's marker file counts just as a
// real database does.
bool DirectoryHoldsDataSet(const QString& directory) {
    return QFileInfo::exists(QDir(directory).filePath(QString::fromLatin1(kDataSetFile)));
}

TUIA4Hakemisto::TUIA4Hakemisto(QWidget* owner) : TVEK4Editconf(owner, QStringLiteral("Hakemistot"), true) {
    auto* grid = new QGridLayout(TabSivu1);
    int row = 0;
    // Captures row by reference and moves it on after placing the field, so the calls below fill
    // the grid from the top in the order they are written.
    auto addDirectory = [&](const QString& label, const QString& name) {
        auto* edit = new QLineEdit(TabSivu1);
        edit->setObjectName(name);
        edit->setMaxLength(kDirectoryLength);
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 44);
        auto* caption = new QLabel(label, TabSivu1);
        caption->setBuddy(edit);
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
        return edit;
    };
    // Uses row - 1 because addDirectory has already moved on: the first directory sits on row 0
    // and leaves row at 1, so its alias lands on row 0, columns 2 and 3. It must therefore be
    // called straight after the directory it belongs to.
    auto addAlias = [&](const QString& name) {
        auto* edit = new QLineEdit(TabSivu1);
        edit->setObjectName(name);
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 16);
        auto* caption = new QLabel(QStringLiteral("BDE Alias"), TabSivu1);
        caption->setBuddy(edit);
        grid->addWidget(caption, row - 1, 2);
        grid->addWidget(edit, row - 1, 3);
        return edit;
    };
    EditMyyntihak = addDirectory(QStringLiteral("Myyntihakemisto"), QStringLiteral("EditMyyntihak"));
    EditAliasMyy = addAlias(QStringLiteral("EditAliasMyy"));
    EditVarastohak = addDirectory(QStringLiteral("Varastohakemisto"), QStringLiteral("EditVarastohak"));
    EditAliasVar = addAlias(QStringLiteral("EditAliasVar"));
    EditAsiakashak = addDirectory(QStringLiteral("Asiakashakemisto"), QStringLiteral("EditAsiakashak"));
    EditAliasAs = addAlias(QStringLiteral("EditAliasAs"));
    EditTyohak = addDirectory(QStringLiteral("Työhakemisto"), QStringLiteral("EditTyohak"));
    EditAliasTyo = addAlias(QStringLiteral("EditAliasTyo"));
    EditDochak = addDirectory(QStringLiteral("Dokumenttihakemisto"), QStringLiteral("EditDochak"));
    EditFinv = addDirectory(QStringLiteral("Verkkolaskuhakemisto"), QStringLiteral("EditFinv"));
    EditVerkkohak = addDirectory(QStringLiteral("Verkkohakemisto"), QStringLiteral("EditVerkkohak"));
    // row now points at the first unused grid row, which takes the spare height and keeps the
    // fields together at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    // The fields were created with directories and aliases alternating, and Tab would follow that
    // order. This chain visits the directories from top to bottom first and the aliases after
    // them.
    QWidget::setTabOrder(EditMyyntihak, EditVarastohak);
    QWidget::setTabOrder(EditVarastohak, EditAsiakashak);
    QWidget::setTabOrder(EditAsiakashak, EditTyohak);
    QWidget::setTabOrder(EditTyohak, EditDochak);
    QWidget::setTabOrder(EditDochak, EditFinv);
    QWidget::setTabOrder(EditFinv, EditVerkkohak);
    QWidget::setTabOrder(EditVerkkohak, EditAliasMyy);
    QWidget::setTabOrder(EditAliasMyy, EditAliasVar);
    QWidget::setTabOrder(EditAliasVar, EditAliasAs);
    QWidget::setTabOrder(EditAliasAs, EditAliasTyo);

    OpenedAliases.clear();
    Start();
}

// The flag is unnamed and unused; it only selects this overload.
TUIA4Hakemisto::TUIA4Hakemisto(QWidget* owner, int) : TUIA4Hakemisto(owner) {}

void TUIA4Hakemisto::InitControls() {
    EditMyyntihak->setFocus();
}

void TUIA4Hakemisto::SettingsToControls() {
    const SettingsValues& s = Settings();
    EditMyyntihak->setText(s.SalesDirectory);
    EditVarastohak->setText(s.WarehouseDirectory);
    EditAsiakashak->setText(s.CustomerDirectory);
    EditTyohak->setText(s.WorkDirectory);
    EditDochak->setText(s.DocumentDirectory);
    EditFinv->setText(s.FinvoiceDirectory);
    EditVerkkohak->setText(s.NetworkDirectory);
    EditAliasMyy->setText(s.SalesAlias);
    EditAliasVar->setText(s.WarehouseAlias);
    EditAliasAs->setText(s.CustomerAlias);
    EditAliasTyo->setText(s.WorkAlias);
    // By the time SaveSettings runs, ControlsToSettings has overwritten the settings, so this list
    // is where the old names can still be found.
    OpenedAliases = {s.SalesAlias, s.WarehouseAlias, s.CustomerAlias, s.WorkAlias};
    // Trimmed in the same way as SaveSettings trims the new value, so that "C:\data\" and
    // "C:\data" do not count as a change of directory.
    openedSalesDirectory_ = WithoutTrailingSeparator(s.SalesDirectory);
}

bool TUIA4Hakemisto::IsModified() {
    return Changed || ControlsDiffer();
}

// Stops at the first empty field with one message. EditFinv and the alias fields are not in the
// list, so they may stay empty.
bool TUIA4Hakemisto::ValidateFields() {
    for (const QLineEdit* edit :
         {EditMyyntihak, EditVarastohak, EditAsiakashak, EditTyohak, EditDochak, EditVerkkohak}) {
        if (edit->text().isEmpty()) {
            ShowErrorMessage(kErrorMandatoryFields);
            return false;
        }
    }
    return true;
}

// Copies the texts exactly as typed; trailing separators are taken off later, in SaveSettings.
void TUIA4Hakemisto::ControlsToSettings() {
    SettingsValues& s = Settings();
    s.SalesDirectory = EditMyyntihak->text();
    s.WarehouseDirectory = EditVarastohak->text();
    s.CustomerDirectory = EditAsiakashak->text();
    s.WorkDirectory = EditTyohak->text();
    s.DocumentDirectory = EditDochak->text();
    s.FinvoiceDirectory = EditFinv->text();
    s.NetworkDirectory = EditVerkkohak->text();
    s.SalesAlias = EditAliasMyy->text();
    s.WarehouseAlias = EditAliasVar->text();
    s.CustomerAlias = EditAliasAs->text();
    s.WorkAlias = EditAliasTyo->text();
}

// Every step that can fail comes before the settings file and the store
// configuration are changed, so a refused or failed save leaves both as they
// were; the old data directory is never touched.
int TUIA4Hakemisto::SaveSettings() {
    SettingsValues& s = Settings();
    // Pointers into the settings, so the trimmed paths replace the typed ones and the steps below
    // all see the same spelling. NetworkDirectory is not in the list and stays as typed.
    QString* const directories[] = {&s.SalesDirectory,    &s.WorkDirectory,     &s.WarehouseDirectory,
                                    &s.CustomerDirectory, &s.DocumentDirectory, &s.FinvoiceDirectory};
    for (QString* directory : directories)
        *directory = WithoutTrailingSeparator(*directory);

    // A data directory without data gets a new, empty data set only when the user says so.
    const bool newDataSet = s.SalesDirectory != openedSalesDirectory_ && !DirectoryHoldsDataSet(s.SalesDirectory);
    // Needs both a changed sales directory and no database file there. Moving to a directory that
    // already holds a data set asks nothing, and neither does saving with the directory unchanged.
    if (newDataSet) {
        // The question comes before anything is created on disk, so an answer other than yes
        // leaves no empty directories behind.
        const QString question =
            QStringLiteral("Myyntihakemistossa %1 ei ole tietoja.\nPerustetaanko sinne uudet, tyhjät tiedot ?")
                .arg(QDir::toNativeSeparators(s.SalesDirectory));
        if (AskQuestion(kTextOnly, question) != kResultYes)
            return 1;
    }

    // The directories are made before the data set, because its database file is placed in the
    // sales directory.
    for (const QString* directory : {&s.SalesDirectory, &s.WarehouseDirectory, &s.CustomerDirectory, &s.WorkDirectory,
                                     &s.DocumentDirectory, &s.FinvoiceDirectory}) {
        // FinvoiceDirectory may be empty, since ValidateFields does not demand it.
        if (!directory->isEmpty())
            CreateDirectoryPath(*directory);
    }

    if (newDataSet) {
        try {
            InitialiseDataSet(s.SalesDirectory, s.WorkDirectory);
        } catch (const std::exception& error) {
            qCWarning(lcRegisters) << "new data set not made in" << s.SalesDirectory << error.what();
            ShowErrorMessage(kTextOnly, QStringLiteral("Tietojen perustaminen hakemistoon %1 ei onnistunut.")
                                            .arg(QDir::toNativeSeparators(s.SalesDirectory)));
            return 1;
        }
    }

    // A result other than 0 means the file was not written; returning here leaves the aliases as
    // they were.
    if (WriteIni() != 0)
        return 1;

    // The directories are already saved at this point, so an IniError from the alias work is
    // logged and the method still returns 0 for success.
    try {
        StoreConfiguration configuration;
        if (configuration.Load()) {
            bool removed = false;
            // Goes by the names from the opening of the dialog, so an alias that was renamed loses
            // its old entry. Empty names and names missing from the configuration are skipped.
            for (const QString& alias : std::as_const(OpenedAliases)) {
                if (!alias.isEmpty() && configuration.AliasExists(alias)) {
                    configuration.DeleteAlias(alias);
                    removed = true;
                }
            }
            // The configuration is written back only when an alias was really removed.
            if (removed)
                configuration.Save();
        }
        GetSession();
        RegisterParadoxAliases();
    } catch (const IniError& error) {
        // The settings file already holds the new directories; the next start
        // registers the aliases from it.
        qCWarning(lcRegisters) << "older store aliases not rebuilt:" << error.message();
    }
    return 0;
}

} // namespace orvel
