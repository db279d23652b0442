#pragma once

#include <QString>

namespace orvel {

// The cells of one detail line, numbered as the row columns: 0 the comment
// text (RDK), 1 to 11 the columns RD1 to RD11, 12 to 14 the fixed cells
// RDFix1 to RDFix3.
namespace RowCell {
inline constexpr int Comment = 0;
inline constexpr int Group = 1;
inline constexpr int ProductNumber = 2;
inline constexpr int ProductName = 3;
inline constexpr int Quantity = 4;
inline constexpr int Unit = 5;
inline constexpr int Fixed1 = 12;
inline constexpr int Fixed2 = 13;
inline constexpr int Fixed3 = 14;
inline constexpr int Count = 15;
} // namespace RowCell

// The row cell of a column number (RowCell): "RDK", "RD1".."RD11",
// "RDFix1".."RDFix3"; and the heading of columns 1 to 14: "RO1".."RO11",
// "ROFix1".."ROFix3".
QString RowCellName(int cell);
QString RowHeadingName(int cell);

} // namespace orvel
