#include "purchasing/terminal_import/terminal_work_table.h"

#include "core/message_catalogue.h"
#include "data/reports/report_row.h"
#include "purchasing/terminal_import/terminal_orders.h"

namespace orvel {

namespace {

// The text columns of the work table hold 36 characters.
constexpr qsizetype kTerminalTextColumn = 36;

} // namespace

TDR3Tilauspaate::TDR3Tilauspaate(TVEK3Database* database, TVEK1Database* older)
    : TDR3Raportti(database), older_(older) {}

QString TDR3Tilauspaate::WorkTableName() {
    return QStringLiteral("RAP239");
}

QString TDR3Tilauspaate::KindText(TerminalKind kind) {
    return kind == TerminalKind::Purchase ? QStringLiteral("Osto") : QStringLiteral("Myynti");
}

void TDR3Tilauspaate::AppendLine(const TerminalLine& line) {
    DO3Raportti row;
    row.LISTA = line.list;
    row.RIVI = line.row;
    row.NIMI = KindText(line.kind);
    row.TEKSTI1 = line.text1.left(kTerminalTextColumn);
    row.TEKSTI2 = line.text2.left(kTerminalTextColumn);
    row.TEKSTI3 = line.text3.left(kTerminalTextColumn);
    row.SUMMA1 = line.quantity;
    row.LUKU1 = line.comment ? 1 : 0;
    row.LUKU2 = line.kind == TerminalKind::Purchase ? 1 : 0;
    if (AppendObject(&row) != 0)
        throw std::runtime_error("the order-terminal work table refused a row");
}

TerminalFileContent TDR3Tilauspaate::ReadTerminalFile(const QString& path, const TerminalTags& tags) {
    // PrepareWorkTable makes the row buffer: without one the table has no name yet.
    if (RowBuffer == nullptr)
        PrepareWorkTable(WorkTableName(), 1);
    Ready = false;
    lines_.clear();
    ClearWorkTable();
    TerminalFileContent content = orvel::ReadTerminalFile(path, tags);
    for (const TerminalLine& line : content.lines)
        AppendLine(line);
    if (VEKTable.Active())
        VEKTable.First();
    if (content.Ok()) {
        lines_ = content.lines;
        Ready = true;
    }
    return content;
}

int TDR3Tilauspaate::AddLinesToOrders() {
    if (!Ready)
        return 1;
    TerminalOrderImport run(older_, Database);
    return run.AddLinesToOrders(lines_);
}

int TDR3Tilauspaate::UpdateOrders(const QString& path, const DeleteQuestion& ask) {
    if (!Ready)
        return 1;
    const int result = AddLinesToOrders();
    // A run stopped by a failed save has lines that reached no order: the
    // file stays for the next run rather than being offered for deletion.
    if (result != 0)
        return result;
    EmptyFile(path, ask);
    return 0;
}

int TDR3Tilauspaate::EmptyFile(const QString& path, const DeleteQuestion& ask) {
    if (!Ready || !ask || !ask())
        return 1;
    QString error;
    if (DeleteTerminalFile(path, &error) != 0) {
        ShowErrorMessage(kTextOnly, error);
        return 2;
    }
    lines_.clear();
    Ready = false;
    ClearWorkTable();
    return 0;
}

} // namespace orvel
