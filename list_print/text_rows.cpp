/*
 * Keeps a table of texts with each row packed into one byte block, so a cell is found from stored
 * offsets without unpacking its row. SetRow builds a block from scratch; SetCell extends the block
 * when it writes past the last cell, and otherwise unpacks the row and hands it to SetRow. Rows
 * that were skipped over are empty blocks and read as having no cells.
 */
#include "list_print/text_rows.h"

#include <algorithm>
#include <cstring>

namespace orvel {

namespace {

// A block: the cell count, the end of each cell's bytes (from the start of
// the texts), then the texts.
using CellCount = std::uint32_t;
using CellEnd = std::uint32_t;

// A block too short to hold a count, such as that of a row never written, has 0 cells. The numbers
// are copied out with memcpy because the bytes need not be aligned for them.
CellCount CountOf(const QByteArray& block) {
    CellCount count = 0;
    if (block.size() >= static_cast<qsizetype>(sizeof(CellCount)))
        std::memcpy(&count, block.constData(), sizeof(CellCount));
    return count;
}

// Does not check the index: the caller must have made sure that it is below the count.
CellEnd EndOf(const QByteArray& block, CellCount index) {
    CellEnd end = 0;
    std::memcpy(&end, block.constData() + sizeof(CellCount) + index * sizeof(CellEnd), sizeof(CellEnd));
    return end;
}

} // namespace

QString TextRows::Cell(int row, int column) const {
    if (row < 0 || column < 0 || row >= RowCount())
        return {};
    const QByteArray& block = rows_[static_cast<std::size_t>(row)];
    const CellCount count = CountOf(block);
    if (static_cast<CellCount>(column) >= count)
        return {};
    // The cells "ab", "" and "c" are stored as count 3, ends 2, 2, 3 and the bytes "abc". The
    // texts begin at 4 + 3 * 4 = 16, and cell 2 runs from 2 to 3. Ends count UTF-8 bytes, not
    // characters.
    const qsizetype texts = static_cast<qsizetype>(sizeof(CellCount) + count * sizeof(CellEnd));
    const CellEnd begin = column == 0 ? 0 : EndOf(block, static_cast<CellCount>(column) - 1);
    const CellEnd end = EndOf(block, static_cast<CellCount>(column));
    return QString::fromUtf8(block.constData() + texts + begin, static_cast<qsizetype>(end - begin));
}

std::vector<QString> TextRows::CellsOf(const QByteArray& block) {
    std::vector<QString> cells;
    const CellCount count = CountOf(block);
    const qsizetype texts = static_cast<qsizetype>(sizeof(CellCount) + count * sizeof(CellEnd));
    CellEnd begin = 0;
    for (CellCount i = 0; i < count; ++i) {
        const CellEnd end = EndOf(block, i);
        cells.push_back(QString::fromUtf8(block.constData() + texts + begin, static_cast<qsizetype>(end - begin)));
        begin = end;
    }
    return cells;
}

void TextRows::SetRow(int row, const std::vector<QString>& cells) {
    if (row < 0)
        return;
    // Empty cells at the end are not stored, since Cell returns an empty text past the count
    // anyway. A row of only empty cells becomes a block with count 0.
    std::size_t count = cells.size();
    while (count > 0 && cells[count - 1].isEmpty())
        --count;
    if (row >= RowCount())
        rows_.resize(static_cast<std::size_t>(row) + 1);
    QByteArray texts;
    std::vector<CellEnd> ends;
    ends.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        texts += cells[i].toUtf8();
        ends.push_back(static_cast<CellEnd>(texts.size()));
    }
    QByteArray block;
    block.reserve(static_cast<qsizetype>(sizeof(CellCount) + count * sizeof(CellEnd)) + texts.size());
    const auto cellCount = static_cast<CellCount>(count);
    block.append(reinterpret_cast<const char*>(&cellCount), sizeof(CellCount));
    if (count > 0)
        block.append(reinterpret_cast<const char*>(ends.data()), static_cast<qsizetype>(count * sizeof(CellEnd)));
    block.append(texts);
    block.squeeze();
    rows_[static_cast<std::size_t>(row)] = std::move(block);
    // Only ever raised here: replacing the widest row with a shorter one does not lower it, and
    // only Clear resets it.
    widest_ = std::max(widest_, static_cast<int>(count));
}

void TextRows::SetCell(int row, int column, const QString& text) {
    if (row < 0 || column < 0)
        return;
    if (row >= RowCount())
        rows_.resize(static_cast<std::size_t>(row) + 1);
    // The reference is taken after the resize, which could move the rows and leave it dangling.
    QByteArray& block = rows_[static_cast<std::size_t>(row)];
    const CellCount count = CountOf(block);
    if (static_cast<CellCount>(column) >= count) {
        // Past the row's last cell, as exports fill a row from left to right:
        // the bytes are moved, not read back into texts.
        if (text.isEmpty())
            return;
        const qsizetype oldTexts = static_cast<qsizetype>(sizeof(CellCount) + count * sizeof(CellEnd));
        const QByteArray added = text.toUtf8();
        const auto newCount = static_cast<CellCount>(column) + 1;
        const CellEnd textsEnd = count == 0 ? 0 : EndOf(block, count - 1);
        QByteArray grown;
        grown.reserve(static_cast<qsizetype>(sizeof(CellCount) + newCount * sizeof(CellEnd)) + textsEnd + added.size());
        grown.append(reinterpret_cast<const char*>(&newCount), sizeof(CellCount));
        if (count > 0)
            grown.append(block.constData() + sizeof(CellCount), static_cast<qsizetype>(count * sizeof(CellEnd)));
        // The skipped cells get the old end of the texts and so have length zero. Writing "c" to
        // column 3 of a row holding only "ab" gives the ends 2, 2, 2, 3 and the bytes "abc".
        for (CellCount i = count; i + 1 < newCount; ++i)
            grown.append(reinterpret_cast<const char*>(&textsEnd), sizeof(CellEnd));
        const auto end = static_cast<CellEnd>(textsEnd + added.size());
        grown.append(reinterpret_cast<const char*>(&end), sizeof(CellEnd));
        if (textsEnd > 0)
            grown.append(block.constData() + oldTexts, textsEnd);
        grown.append(added);
        // Replaces the row only now, because the old ends and texts were copied out of the same
        // block above.
        block = std::move(grown);
        widest_ = std::max(widest_, static_cast<int>(newCount));
        return;
    }
    std::vector<QString> cells =
        row < RowCount() ? CellsOf(rows_[static_cast<std::size_t>(row)]) : std::vector<QString>();
    if (column >= static_cast<int>(cells.size()))
        cells.resize(static_cast<std::size_t>(column) + 1);
    cells[static_cast<std::size_t>(column)] = text;
    // SetRow trims again, so emptying the last cell shortens the row: "a", "b" with column 1 set
    // to an empty text leaves one cell.
    SetRow(row, cells);
}

void TextRows::Clear() {
    rows_.clear();
    widest_ = 0;
}

} // namespace orvel
