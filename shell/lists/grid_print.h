#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QWidget;

namespace orvel {

class DataGrid;
class GridModel;
namespace store {
class Cursor;
}

// Print modes chosen by the tag of a print command: a toolbar button (tag 0)
// prints at once, "&Tulosta" (tag 1) asks for the printer first, "&Esikatselu"
// (tag 2) previews.
enum class GridPrintMode { Direct = 0, WithDialog = 1, Preview = 2 };
GridPrintMode GridPrintModeOfTag(int tag);

// What a list hands to the printing of its grid: the grid as it is sorted and
// filtered, with the window's caption as title.
struct GridPrintRequest {
    QWidget* owner = nullptr;
    GridPrintMode mode = GridPrintMode::Direct;
    DataGrid* grid = nullptr;
    GridModel* model = nullptr;
    store::Cursor* dataSet = nullptr;
    int option = 1;
    QString title;
    QString subtitle;
    int fontSize = 0; // 0: the size of the print settings
    // Printed and exported totals: up to six 1-based grid column numbers, 0
    // none; a first 0 means no total line at all.
    std::array<int, 6> totals{};
    std::uint8_t vatNumber = 0; // 1: the company's VAT number under its name
};

// The printing of lists (PrintGridList, ExportGridListToXls). The program's
// own prints through the list print factory; a test may install another.
class GridPrintFactory {
public:
    virtual ~GridPrintFactory() = default;
    virtual void PrintGridList(const GridPrintRequest& request) = 0;
    // As PrintGridList, with the request's totals and VAT-number line.
    virtual void PrintGridListWithTotals(const GridPrintRequest& request) { PrintGridList(request); }
    // fileName: the file to write (".xlsx"); the request's totals make the total line.
    virtual void ExportGridListToXls(const GridPrintRequest& request, const QString& fileName) = 0;
};

// Installs the factory (null: none, and the lists' print commands are then
// disabled) and returns the one it replaces.
std::unique_ptr<GridPrintFactory> InstallGridPrintFactory(std::unique_ptr<GridPrintFactory> factory);
// The installed factory, or null.
GridPrintFactory* CurrentGridPrintFactory();
// The factory over the list print (PrintGridList and ExportGridListToXls of
// the print factory); the start-up installs it.
std::unique_ptr<GridPrintFactory> MakeListPrintFactory();

} // namespace orvel
