#include "registers/settings_dialogs_registry.h"

#include "registers/company_dialog.h"
#include "registers/constants_dialogs.h"
#include "registers/directories_dialog.h"
#include "registers/mandatory_fields_dialog.h"
#include "registers/operating_conditions_dialog.h"
#include "registers/print_settings_dialog.h"
#include "registers/texts_dialog.h"
#include "shell/startup.h"

namespace orvel {

std::unique_ptr<QDialog> CreateTUIA4Hakemisto(QWidget* parent) {
    return std::make_unique<TUIA4Hakemisto>(parent);
}
std::unique_ptr<QDialog> CreateTUIA4Yritys(QWidget* parent) {
    return std::make_unique<TUIA4Yritys>(parent);
}
std::unique_ptr<QDialog> CreateTUIA4Tekstit(QWidget* parent) {
    return std::make_unique<TUIA4Tekstit>(parent);
}
std::unique_ptr<QDialog> CreateTUIA4Toiminehto(QWidget* parent) {
    return std::make_unique<TUIA4Toiminehto>(parent);
}
std::unique_ptr<QDialog> CreateTUIA4Vakiot(QWidget* parent) {
    return std::make_unique<TUIA4Vakiot>(parent);
}
std::unique_ptr<QDialog> CreateTUIA4Tositesar(QWidget* parent) {
    return std::make_unique<TUIA4Tositesar>(parent);
}
std::unique_ptr<QDialog> CreateTUIA4Pakkentat(QWidget* parent) {
    return std::make_unique<TUIA4Pakkentat>(parent);
}
std::unique_ptr<QDialog> CreateTUIA4Tulostus(QWidget* parent) {
    return std::make_unique<TUIA4Tulostus>(parent);
}
std::unique_ptr<QDialog> CreateTUIA4TulostusLabels(QWidget* parent) {
    auto dialog = std::make_unique<TUIA4Tulostus>(parent);
    dialog->ShowLabelPage();
    return dialog;
}

const std::vector<SettingsDialogCommand>& SettingsDialogCommands() {
    static const std::vector<SettingsDialogCommand> commands = {
        {QStringLiteral("TUIA4Hakemisto"), QStringLiteral("&Hakemistot..."), 0, CreateTUIA4Hakemisto},
        {QStringLiteral("TUIA4Yritys"), QStringLiteral("&Yritystiedot..."), 1, CreateTUIA4Yritys},
        {QStringLiteral("TUIA4Tekstit"), QStringLiteral("T&ekstit..."), 1, CreateTUIA4Tekstit},
        {QStringLiteral("TUIA4Toiminehto"), QStringLiteral("&Toimintaehdot..."), 2, CreateTUIA4Toiminehto},
        {QStringLiteral("TUIA4Vakiot"), QStringLiteral("&Vakiotekijät..."), 1, CreateTUIA4Vakiot},
        {QStringLiteral("TUIA4Tositesar"), QStringLiteral("To&sitesarjat..."), 1, CreateTUIA4Tositesar},
        {QStringLiteral("TUIA4Pakkentat"), QStringLiteral("P&akolliset kentät..."), 0, CreateTUIA4Pakkentat},
        {QStringLiteral("TUIA4Tulostus"), QStringLiteral("T&ulostukset..."), 2, CreateTUIA4Tulostus},
    };
    return commands;
}

void RegisterSettingsDialogs(const SettingsDialogRegistrar& add) {
    for (const SettingsDialogCommand& command : SettingsDialogCommands())
        add(command);
}

void InstallStartupDirectoriesDialog() {
    SetDirectoriesDialogFactory([](QWidget* owner, int) { return CreateTUIA4Hakemisto(owner); });
}

} // namespace orvel
