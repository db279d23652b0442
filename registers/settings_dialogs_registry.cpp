/*
 * Makes the settings dialogs reachable in two ways: factory functions that return a dialog under
 * the caller's ownership, and registrations that tie a class name to a dialog type.
 * RegisterSettingsDialogs hands the types themselves to the menu registry, while the start-up hook
 * goes through CreateTUIA4Hakemisto. The registrations have to run before the menu or the start-up
 * asks for a dialog.
 */
#include "registers/settings_dialogs_registry.h"

#include "core/runs_at_start.h"
#include "registers/company_dialog.h"
#include "registers/constants_dialogs.h"
#include "registers/directories_dialog.h"
#include "registers/mandatory_fields_dialog.h"
#include "registers/operating_conditions_dialog.h"
#include "registers/print_settings_dialog.h"
#include "registers/texts_dialog.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/startup/startup.h"

namespace orvel {

// The unique_ptr owns the dialog even when a parent is given, so the dialog has to be destroyed
// before its parent; otherwise both would delete it.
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
    // The variable keeps the concrete type because ShowLabelPage is not part of QDialog; the
    // return then converts the pointer to the base.
    auto dialog = std::make_unique<TUIA4Tulostus>(parent);
    dialog->ShowLabelPage();
    return dialog;
}

ORVEL_RUNS_AT_START void RegisterSettingsDialogs() {
    RegisterMenuDialog<TUIA4Hakemisto>(QStringLiteral("TUIA4Hakemisto"));
    RegisterMenuDialog<TUIA4Yritys>(QStringLiteral("TUIA4Yritys"));
    RegisterMenuDialog<TUIA4Tekstit>(QStringLiteral("TUIA4Tekstit"));
    RegisterMenuDialog<TUIA4Toiminehto>(QStringLiteral("TUIA4Toiminehto"));
    RegisterMenuDialog<TUIA4Vakiot>(QStringLiteral("TUIA4Vakiot"));
    RegisterMenuDialog<TUIA4Tositesar>(QStringLiteral("TUIA4Tositesar"));
    RegisterMenuDialog<TUIA4Pakkentat>(QStringLiteral("TUIA4Pakkentat"));
    RegisterMenuDialog<TUIA4Tulostus>(QStringLiteral("TUIA4Tulostus"));
    InstallStartupDirectoriesDialog();
}

ORVEL_RUNS_AT_START void InstallStartupDirectoriesDialog() {
    // The lambda captures nothing and ignores its int argument; each call builds a new dialog.
    SetDirectoriesDialogFactory([](QWidget* owner, int) { return CreateTUIA4Hakemisto(owner); });
}

} // namespace orvel
