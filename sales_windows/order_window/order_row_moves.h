#pragma once

#include <QString>

#include <optional>

namespace orvel {

class BC1Myyntila;

// The row moves of the order window on the order's row list, without a
// screen. Rows are counted from 0 here; the row table's line n (from 1) shows
// row n - 1. The caller stores the current row's fields before a move and
// shows the new current row after it.

// F3: the row after current; at the end of the list an empty row is appended
// first, marked as new when the document has been stored before (Tila set).
int NextRowIndex(BC1Myyntila& order, int current);
// F4: the row before current, never below the first.
int PreviousRowIndex(int current);
// Ctrl+PgDn: the last row (0 for an empty list).
int LastRowIndex(const BC1Myyntila& order);

// Ctrl+G: the 1-based row number typed into the prompt, when it names a row
// of the list (1 to the row count); nothing for any other text.
std::optional<int> GotoRowNumber(const QString& typed, int rowCount);

// What a click on line n (1-based) of the row table does.
struct RowClick {
    enum class Kind {
        None,    // the current row was clicked
        SetBack, // beyond the line after the last row: the table returns to the last row
        Move,    // go to row index
    };
    Kind kind = Kind::None;
    int index = 0;          // the new current row (Move), or the line to return to (SetBack)
    bool appendRow = false; // the line after the last row: an empty row is added first
};
RowClick ClickedRow(int line, int current, int rowCount);

// Appends an empty row at the end of the list, marked as new when the
// document has been stored before.
void AppendEmptyRow(BC1Myyntila& order);

} // namespace orvel
