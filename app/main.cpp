#include "registers/settings_dialogs_registry.h"
#include "shell/program_entry.h"

int main(int argc, char** argv) {
    // Settings that cannot be read at start-up open the directories dialog.
    orvel::InstallStartupDirectoriesDialog();
    return orvel::RunProgram(argc, argv);
}
