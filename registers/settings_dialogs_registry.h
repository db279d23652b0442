#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace orvel {

// One factory per settings dialog. The caller shows the dialog modally
// (exec()) after the menu access check and destroys it afterwards.
std::unique_ptr<QDialog> CreateTUIA4Hakemisto(QWidget* parent);
std::unique_ptr<QDialog> CreateTUIA4Yritys(QWidget* parent);
std::unique_ptr<QDialog> CreateTUIA4Tekstit(QWidget* parent);
std::unique_ptr<QDialog> CreateTUIA4Toiminehto(QWidget* parent);
std::unique_ptr<QDialog> CreateTUIA4Vakiot(QWidget* parent);
std::unique_ptr<QDialog> CreateTUIA4Tositesar(QWidget* parent);
std::unique_ptr<QDialog> CreateTUIA4Pakkentat(QWidget* parent);
std::unique_ptr<QDialog> CreateTUIA4Tulostus(QWidget* parent);
// The printing settings with the page "Tarra" showing (the address-label list).
std::unique_ptr<QDialog> CreateTUIA4TulostusLabels(QWidget* parent);

using SettingsDialogFactory = std::function<std::unique_ptr<QDialog>(QWidget* parent)>;

// A settings command of the menu "As&etukset": the dialog's class name (the
// command), the menu caption, the access level the menu checks, the factory.
struct SettingsDialogCommand {
    QString command;
    QString caption;
    int level;
    SettingsDialogFactory factory;
};

// The eight settings commands in menu order.
const std::vector<SettingsDialogCommand>& SettingsDialogCommands();

// Hands every settings command to the window registry's add function.
using SettingsDialogRegistrar = std::function<void(const SettingsDialogCommand& command)>;
void RegisterSettingsDialogs(const SettingsDialogRegistrar& add);

// Installs the directories dialog as the start-up's answer to settings that
// cannot be read.
void InstallStartupDirectoriesDialog();

} // namespace orvel
