#pragma once

#include "registers/settings_dialog_base.h"

#include <QStringList>

class QLineEdit;

namespace orvel {

// "Hakemistot": the data directories and the older store's alias names of
// the settings file's section HAKEMISTO.
class TUIA4Hakemisto : public TVEK4Editconf {
    Q_OBJECT
public:
    explicit TUIA4Hakemisto(QWidget* owner);
    // The menu opens it with flag 0, the start-up with 1; both look the same.
    TUIA4Hakemisto(QWidget* owner, int startupFlag);

    QLineEdit* EditMyyntihak;
    QLineEdit* EditVarastohak;
    QLineEdit* EditAsiakashak;
    QLineEdit* EditTyohak;
    QLineEdit* EditDochak;
    QLineEdit* EditFinv;
    QLineEdit* EditVerkkohak;
    QLineEdit* EditAliasMyy;
    QLineEdit* EditAliasVar;
    QLineEdit* EditAliasAs;
    QLineEdit* EditAliasTyo;

    // Sales, warehouse, customer and work alias as they were when the dialog opened.
    QStringList OpenedAliases;

    void SettingsToControls() override;
    void ControlsToSettings() override;
    bool IsModified() override;
    bool ValidateFields() override;
    int SaveSettings() override;
    void InitControls() override;

private:
    QString openedSalesDirectory_;
};

// The path without one trailing separator ("/" or "\"); a root stays as it is.
QString WithoutTrailingSeparator(const QString& path);

// True when the directory holds the newer store's database, i.e. a data set.
bool DirectoryHoldsDataSet(const QString& directory);

} // namespace orvel
