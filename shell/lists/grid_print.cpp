/*
 * Turns a list's print request into the columns, rows and job settings that the list print takes.
 * One factory is installed for the whole program; lists fetch it with CurrentGridPrintFactory and
 * must expect null. ListPrintFactory builds a new ItemModelList from the request for each call,
 * then prints or exports it.
 */
#include "shell/lists/grid_print.h"

#include "list_print/item_model_list.h"
#include "list_print/print_factory.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"

#include <QAction>

namespace orvel {

namespace {
// A static inside the function is created on first use, so the factory can be installed or asked
// for whatever the initialization order of other files.
std::unique_ptr<GridPrintFactory>& Installed() {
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
    // Moved out before the new factory is stored, so the old one is not destroyed but passes to
    // the caller, who can install it again later.
    std::unique_ptr<GridPrintFactory> previous = std::move(Installed());
    Installed() = std::move(factory);
    return previous;
}

GridPrintFactory* CurrentGridPrintFactory() {
    return Installed().get();
}

namespace {

QList<ListColumn> PrintColumns(const GridPrintRequest& request) {
    QList<ListColumn> columns;
    if (request.model == nullptr)
        return columns;
    // Counts along with the loop, because the grid's widths and the model's column kinds are
    // looked up by position.
    int index = 0;
    for (const GridColumn& column : request.model->Columns()) {
        ListColumn c;
        c.caption = column.caption;
        c.fieldName = column.field;
        // Without a grid the width comes from the character count: 10 characters give 70.
        c.width = request.grid != nullptr ? request.grid->columnWidth(index) : column.width * 7;
        c.titleAlignment = column.titleAlignment;
        // An empty Qt::Alignment means that the column sets none, and the cells then line up with
        // their title.
        c.alignment = column.alignment != Qt::Alignment() ? column.alignment : column.titleAlignment;
        // A negative count means no format was given. With -1 this yields 0, which an integer
        // column keeps and a Number column raises to 2 below; an explicit 0 stays 0 in both.
        c.decimals = std::max(column.format.decimals, 0);
        switch (request.model->KindOfColumn(index)) {
        case GridModel::CellKind::Integer:
            c.kind = ColumnKind::Number;
            break;
        case GridModel::CellKind::Number:
            c.kind = ColumnKind::Number;
            // A stored amount without a format of its own keeps its cents.
            if (column.format.decimals < 0)
                c.decimals = 2;
            break;
        case GridModel::CellKind::Date:
            c.kind = ColumnKind::Date;
            break;
        case GridModel::CellKind::Text:
            c.kind = ColumnKind::Text;
            break;
        }
        columns << c;
        ++index;
    }
    return columns;
}

// The rows from the list's model, all of them: the grid's view holds only a
// window of a large list's rows.
ItemModelList ListOf(const GridPrintRequest& request) {
    if (request.grid != nullptr)
        return ItemModelList(request.grid, PrintColumns(request), request.model);
    return ItemModelList(request.model, PrintColumns(request));
}

// The mode travels as its number (Direct 0, WithDialog 1, Preview 2), so renumbering GridPrintMode
// would change where a job goes.
ListPrintJob JobOf(const GridPrintRequest& request) {
    return {.owner = request.owner,
            .destination = static_cast<int>(request.mode),
            .title = request.title,
            .subtitle = request.subtitle,
            .rowLines = request.option,
            .dataFontSize = request.fontSize,
            .totals = request.totals,
            .vatNumber = request.vatNumber};
}

class ListPrintFactory final : public GridPrintFactory {
public:
    void PrintGridList(const GridPrintRequest& request) override {
        // The local list serves as both list arguments and lives until the print call returns.
        ItemModelList list = ListOf(request);
        PrintList(JobOf(request), list, list);
    }
    void PrintGridListWithTotals(const GridPrintRequest& request) override {
        ItemModelList list = ListOf(request);
        PrintListWithTotals(JobOf(request), list, list);
    }
    void ExportGridListToXls(const GridPrintRequest& request, const QString& fileName) override {
        ItemModelList list = ListOf(request);
        ExportList(JobOf(request), list, list, fileName);
    }
};

} // namespace

std::unique_ptr<GridPrintFactory> MakeListPrintFactory() {
    return std::make_unique<ListPrintFactory>();
}

} // namespace orvel
