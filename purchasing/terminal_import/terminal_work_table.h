#pragma once

#include "data/reports/report_work_table.h"
#include "purchasing/terminal_import/terminal_file.h"

#include <functional>
#include <vector>

namespace orvel {

class TVEK1Database;

// The work table of the order-terminal window ("RAP239"): one row per
// comment or product line of the file, LISTA the list number, RIVI the line's
// row number, TEKSTI1 the barcode or the first comment part, TEKSTI2 and
// TEKSTI3 the other comment parts (each cut to the column's 36 characters),
// SUMMA1 the quantity, LUKU1 1 for a comment, LUKU2 1 for a purchase order,
// and NIMI the kind as the list shows it ("Myynti" or "Osto").
//
// Ready is 1 only after the whole file was read; "&Päivitä tilaukset",
// "T&yhjennä tiedosto", printing and export do nothing otherwise.
class TDR3Tilauspaate : public TDR3Raportti {
public:
    // database: the store of the work table and of the saves (null: the
    // session's); older: the module of the orders (null: module 4).
    explicit TDR3Tilauspaate(TVEK3Database* database = nullptr, TVEK1Database* older = nullptr);

    static QString WorkTableName();
    // "Myynti" or "Osto".
    static QString KindText(TerminalKind kind);

    // The work table (prepared as WorkTableName when it was not prepared)
    // emptied and filled from the file. A file that could not
    // be read whole leaves the rows before its failed line, Ready 0, and
    // gives its reason (TerminalReadFailureText tells it). Engine errors pass
    // out.
    TerminalFileContent ReadTerminalFile(const QString& path, const TerminalTags& tags = TerminalTags::FromSettings());
    // The lines of the last complete read (none while not Ready).
    const std::vector<TerminalLine>& Lines() const { return lines_; }

    // Adds the lines to their orders (TerminalOrderImport). 0 done; 1 when
    // not Ready; a failed save's code when one ended the run.
    int AddLinesToOrders();

    // Asked before the file is deleted: true for Yes (question 39).
    using DeleteQuestion = std::function<bool()>;
    // "&Päivitä tilaukset": when Ready, AddLinesToOrders, then, when every
    // order was saved, the question; Yes deletes the file and empties the
    // work table. Returns the run's result (1 when not Ready).
    int UpdateOrders(const QString& path, const DeleteQuestion& ask);
    // "T&yhjennä tiedosto": when Ready, the question; Yes deletes the file
    // and empties the work table. 0 deleted; 1 kept or not Ready; 2 the
    // deletion failed ("Ei voitu poistaa tiedostoa ..." shown, the work table
    // stays).
    int EmptyFile(const QString& path, const DeleteQuestion& ask);

private:
    void AppendLine(const TerminalLine& line);

    TVEK1Database* older_;
    std::vector<TerminalLine> lines_;
};

} // namespace orvel
