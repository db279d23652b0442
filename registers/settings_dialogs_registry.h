#pragma once

#include <QDialog>
#include <QString>

#include <memory>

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

// Registers the eight settings dialogs with the main menu under their class
// names (shell/menus/menu_window_registry.h) and installs the directories dialog as
// the start-up's answer to settings that cannot be read.
void RegisterSettingsDialogs();

// Only the start-up part of the above.
void InstallStartupDirectoriesDialog();

} // namespace orvel
