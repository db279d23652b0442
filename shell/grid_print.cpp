/*
 * Keeps one grid print factory for the whole process, replaced by handing over ownership and read
 * as a borrowed pointer, and maps tags to print modes.
 */
#include "shell/grid_print.h"

namespace orvel {

namespace {
std::unique_ptr<GridPrintFactory>& Installed() {
    // Starts empty, so CurrentGridPrintFactory returns null until a factory is installed.
    static std::unique_ptr<GridPrintFactory> factory;
    return factory;
}
} // namespace

GridPrintMode GridPrintModeOfTag(int tag) {
    switch (tag) {
    case 1:
        return GridPrintMode::WithDialog;
    case 2:
        return GridPrintMode::Preview;
    default:
        return GridPrintMode::Direct;
    }
}

std::unique_ptr<GridPrintFactory> InstallGridPrintFactory(std::unique_ptr<GridPrintFactory> factory) {
    std::unique_ptr<GridPrintFactory> previous = std::move(Installed());
    Installed() = std::move(factory);
    return previous;
}

GridPrintFactory* CurrentGridPrintFactory() {
    return Installed().get();
}

} // namespace orvel
