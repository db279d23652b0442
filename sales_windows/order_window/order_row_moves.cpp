/*
 * Computes where the order window's current row goes for keys, typed row numbers and clicks. Apart
 * from appending an empty row, nothing here changes the order; the caller carries out the move.
 */
#include "sales_windows/order_window/order_row_moves.h"

#include "sales/model/sales_order.h"

#include <memory>

namespace orvel {

void AppendEmptyRow(BC1Myyntila& order) {
    order.Rows.push_back(std::make_unique<BC1Myynrivi>(static_cast<std::uint8_t>(order.Tila != 0 ? 1 : 0)));
}

// At most one row is added, so current is expected to be a row of the list, or 0 when the list is
// empty.
int NextRowIndex(BC1Myyntila& order, int current) {
    const int next = current + 1;
    if (next >= static_cast<int>(order.Rows.size()))
        AppendEmptyRow(order);
    return next;
}

int PreviousRowIndex(int current) {
    return current > 0 ? current - 1 : 0;
}

int LastRowIndex(const BC1Myyntila& order) {
    return order.Rows.empty() ? 0 : static_cast<int>(order.Rows.size()) - 1;
}

std::optional<int> GotoRowNumber(const QString& typed, int rowCount) {
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > rowCount)
        return std::nullopt;
    return number;
}

RowClick ClickedRow(int line, int current, int rowCount) {
    RowClick click;
    if (line == current + 1)
        return click;
    if (line > rowCount + 1 || line < 1) {
        click.kind = RowClick::Kind::SetBack;
        click.index = rowCount;
        return click;
    }
    click.kind = RowClick::Kind::Move;
    click.index = line - 1;
    click.appendRow = line == rowCount + 1;
    return click;
}

} // namespace orvel
