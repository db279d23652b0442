/*
 * Supplies the list print tests with a small known list and an output that keeps what it is given.
 * MakeInvoiceList fills an in-memory list, OutputScope puts its RecordingOutput in place of the
 * installed output, and a test then reads back the last call, the printer and the document.
 */
#pragma once

#include "core/scoped_override.h"
#include "list_print/list_grid.h"
#include "list_print/print_factory.h"
#include "platform/print/outputs.h"

#include <QDate>
#include <QObject>

namespace orvel {

// A list of n rows: number, name, date, quantity, a hidden column, amount.
// Amount of row i is i + 0.125 (rounded per row to 2 decimals for totals).
inline MemoryList MakeInvoiceList(int n) {
    MemoryList list;
    // Piilo is hidden at index 4, so grid and printed places differ after it: Summa has grid index
    // 5 but is the fifth printed column.
    list.columns = {
        {QStringLiteral("Nro"), QStringLiteral("NRO"), 40, true, Qt::AlignRight, Qt::AlignRight, ColumnKind::Number, 0},
        {QStringLiteral("Asiakas"), QStringLiteral("NIMI"), 160, true, Qt::AlignLeft, Qt::AlignLeft, ColumnKind::Text},
        {QStringLiteral("Päivä"), QStringLiteral("PAIVA"), 70, true, Qt::AlignLeft, Qt::AlignLeft, ColumnKind::Date},
        {QStringLiteral("Määrä"), QStringLiteral("MAARA"), 60, true, Qt::AlignRight, Qt::AlignRight, ColumnKind::Number,
         2},
        {QStringLiteral("Piilo"), QStringLiteral("PIILO"), 60, false, Qt::AlignLeft, Qt::AlignLeft, ColumnKind::Text},
        {QStringLiteral("Summa"), QStringLiteral("SUMMA"), 80, true, Qt::AlignRight, Qt::AlignRight, ColumnKind::Number,
         2},
    };
    for (int i = 1; i <= n; ++i) {
        // 0.125 is exact in binary, so 1.125 is a true half and its rounding to 1.13 does not hang
        // on a stray bit.
        list.rows.append({i, QStringLiteral("Asiakas %1 Oy").arg(i), QDate(2024, 1, 1).addDays(i), 1.5 * i,
                          QStringLiteral("x"), i + 0.125});
    }
    return list;
}

// Records what the factory sends where instead of showing or printing it.
class RecordingOutput : public ListPrintOutput {
public:
    QString lastCall;
    QString askedPrinter;
    bool answerDialog = true;
    PreparedDocument document;
    std::function<void()> duringOutput;

    void Preview(QObject*, const PreparedDocument& d) override { Record(QStringLiteral("preview"), d); }
    bool PrintWithDialog(QObject*, const PreparedDocument& d) override {
        // An accepted dialog goes on to Print, which overwrites this, so dialog stays as the last
        // call only after a refusal.
        lastCall = QStringLiteral("dialog");
        if (answerDialog)
            Print(d, QStringLiteral("Laskutulostin"), 2);
        return answerDialog;
    }
    void Print(const PreparedDocument& d, const QString& printer, int) override {
        askedPrinter = printer;
        Record(QStringLiteral("print"), d);
    }

private:
    void Record(const QString& call, const PreparedDocument& d) {
        lastCall = call;
        document = d;
        // Runs last, so a hook that throws still leaves the call and document recorded.
        if (duringOutput)
            duringOutput();
    }
};

// Installs a RecordingOutput for one test.
class OutputScope {
public:
    RecordingOutput output;

private:
    // Declared after output, so it is built later and destroyed first, and the pointer it was
    // given stays valid throughout.
    ScopedOverride<ListPrintOutput*> installed_{SetListPrintOutput, &output};
};

inline QObject* TaggedSender(QObject& object, int tag) {
    object.setProperty("Tag", tag);
    return &object;
}

} // namespace orvel
