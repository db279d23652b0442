#pragma once

#include <QString>

namespace orvel {

// The code registers that the process-wide registries serve. The numbers are
// fixed: callers pass them as plain integers too, and a number without a
// register (34, 35, 53, 57 to 60 ...) is answered with nothing.
enum class RegisterKind : int {
    Alvkoodi = 1,
    Henkkunta = 3,
    Kayttaja = 9,
    Kiermaksu = 10,
    Kptili = 11,
    Lomake = 12,
    Lomkentta = 13,
    Maksehto = 14,
    Myynpiiri = 25,
    Titteli = 61,
    Toimehto = 62,
    Toimtapa = 64,
    Valuutta = 74,
};

// TransactionType of the facade: which transaction class a register list uses.
namespace TransactionType {
inline constexpr int Plain = 0;
inline constexpr int Alvkoodi = 1;
inline constexpr int Kayttaja = 3;
inline constexpr int Kptili = 4;
} // namespace TransactionType

// The names a register's table module sets. Several code fields are joined by ";".
struct RegisterNames {
    const char* tableName;
    const char* keyField;
    const char* codeField;
    QString caption;
};

// True for the thirteen kinds above.
bool IsRegisterKind(int kind);

// The names of a register kind; throws std::invalid_argument for another number.
RegisterNames NamesOf(RegisterKind kind);

} // namespace orvel
