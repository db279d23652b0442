/*
 * Turns a grid, its data set and a job description into a printed document or a spreadsheet. The
 * positional functions pack their arguments into a ListPrintJob; the job functions copy the report
 * settings, lay the job's overrides on that copy and hold the data set in a DatasetBusyScope while
 * the rows are read. Printed lists are prepared as a whole and then go to the current
 * ListPrintOutput, which is shared by the whole program and can be swapped. Exports go past that
 * output straight to the spreadsheet writer.
 */
#include "list_print/print_factory.h"

#include "core/dataset_busy.h"
#include "list_print/list_export.h"
#include "list_print/report_list_print.h"
#include "platform/print/outputs.h"
#include "platform/print/preview/print_preview.h"
#include "platform/sheet/sheet_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace orvel {

namespace {

class ProgramOutput : public ListPrintOutput {
public:
    // The cast gives null when the owner is null or is not a widget, and the window is then
    // created without a parent.
    void Preview(QObject* owner, const PreparedDocument& document) override {
        PrintPreviewWindow window(document, qobject_cast<QWidget*>(owner));
        window.exec();
    }
    bool PrintWithDialog(QObject* owner, const PreparedDocument& document) override {
        // The namespace qualifier is needed: without it the name finds this member function, which
        // accepts the same arguments, and the call would recurse without end.
        return orvel::PrintWithDialog(qobject_cast<QWidget*>(owner), document);
    }
    void Print(const PreparedDocument& document, const QString& printerName, int copies) override {
        PrintDocument(document, printerName, copies);
    }
};

// Not owned here: whoever sets it keeps the object alive until another output, or null, takes its
// place.
ListPrintOutput* injected = nullptr;

ListPrintOutput& Output() {
    static ProgramOutput program;
    return injected != nullptr ? *injected : program;
}

// Handlers of waiting events run inside this call, so the state around it must be fit for
// re-entry. Without an application object there is no event queue to serve and the call does
// nothing.
void LetMessagesThrough() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

// Each job gets a fresh copy, so overrides made for one print do not carry over to the next.
SRAPTULAsetus SettingsFor(int destination, const QString& title) {
    SRAPTULAsetus settings;
    settings.AskPrinter = destination == 1 ? 1 : 0;
    settings.Title = title;
    return settings;
}

// The document is prepared before the destination is looked at, so the rows are read while the
// caller's busy scope is in force. The preview gives the cursor back first, because the user works
// in that window; the scope itself ends only when the caller returns.
void Output(QObject* owner, int destination, TVEK3Rapprn& form, DatasetBusyScope& busy) {
    LetMessagesThrough();
    const PreparedDocument document = form.Prepare();
    switch (destination) {
    case 2:
        busy.RestoreCursor();
        LetMessagesThrough();
        Output().Preview(owner, document);
        LetMessagesThrough();
        break;
    case 1:
        Output().PrintWithDialog(owner, document);
        break;
    default:
        Output().Print(document, QString(), document.copies);
        break;
    }
}

} // namespace

// The document is already laid out, so no data set is read here and no busy scope is needed.
void OutputPreparedDocument(QObject* owner, QObject* sender, const PreparedDocument& document) {
    LetMessagesThrough();
    switch (SenderTag(sender)) {
    case 2:
        Output().Preview(owner, document);
        break;
    case 1:
        Output().PrintWithDialog(owner, document);
        break;
    default:
        Output().Print(document, QString(), document.copies);
        break;
    }
}

// Returns the output that was in force, null for the program's own, so a caller can hand it back
// later to restore the former state.
ListPrintOutput* SetListPrintOutput(ListPrintOutput* output) {
    return std::exchange(injected, output);
}

int SenderTag(const QObject* sender) {
    if (sender == nullptr)
        return 0;
    // A missing property gives an invalid variant. A value that does not convert to a number also
    // ends as 0, which means printing at once.
    const QVariant tag = sender->property("Tag");
    return tag.isValid() ? tag.toInt() : 0;
}

void PrintList(const ListPrintJob& job, const ListGrid& grid, ListDataset& dataset) {
    SRAPTULAsetus settings = SettingsFor(job.destination, job.title);
    settings.RowLines = job.rowLines;
    if (!job.subtitle.isEmpty())
        settings.Subtitle = job.subtitle;
    if (job.dataFontSize != 0)
        settings.DataFontSize = job.dataFontSize;
    // The scope is declared before the form, so the form is destroyed first and the data set is
    // still held while it goes.
    DatasetBusyScope busy(dataset);
    TVEK3Rapprn form(settings, grid, dataset);
    Output(job.owner, job.destination, form, busy);
}

// Differs from PrintList in three ways: the job's totals go to the form, a nonzero VAT flag is
// taken over, and the job's row lines are not read, so a row keeps the default of one line.
void PrintListWithTotals(const ListPrintJob& job, const ListGrid& grid, ListDataset& dataset) {
    SRAPTULAsetus settings = SettingsFor(job.destination, job.title);
    if (!job.subtitle.isEmpty())
        settings.Subtitle = job.subtitle;
    if (job.dataFontSize != 0)
        settings.DataFontSize = job.dataFontSize;
    if (job.vatNumber != 0)
        settings.ShowVatNumber = job.vatNumber;
    DatasetBusyScope busy(dataset);
    TVEK3RapprnSum form(job.totals, settings, grid, dataset);
    Output(job.owner, job.destination, form, busy);
}

void ExportList(const ListPrintJob& job, const ListGrid& grid, ListDataset& dataset, const QString& fileName) {
    // Destination 0 leaves the printer question off, as an export opens no printer dialog.
    SRAPTULAsetus settings = SettingsFor(0, job.title);
    settings.ExportMode = 1;
    if (!job.subtitle.isEmpty())
        settings.Subtitle = job.subtitle;
    if (job.vatNumber != 0)
        settings.ShowVatNumber = job.vatNumber;
    DatasetBusyScope busy(dataset);
    // The file name is adjusted here, so the file written can have another name than the one the
    // caller passed.
    WriteListSpreadsheet(SpreadsheetFileName(fileName), settings, grid, dataset, job.totals);
    LetMessagesThrough();
}

void PrintGridList(QObject* owner, QObject* sender, const ListGrid& grid, ListDataset& dataset, int rowLines,
                   const QString& title, const QString& subtitle, int dataFontSize) {
    // Members not named here keep the defaults of ListPrintJob. Designated initialisers must
    // follow the order in which the members are declared.
    PrintList({.owner = owner,
               .destination = SenderTag(sender),
               .title = title,
               .subtitle = subtitle,
               .rowLines = rowLines,
               .dataFontSize = dataFontSize},
              grid, dataset);
}

void PrintGridListWithTotals(QObject* owner, QObject* sender, const ListGrid& grid, ListDataset& dataset,
                             const QString& title, int total1, int total2, int total3, int total4, int total5,
                             int total6, const QString& subtitle, int dataFontSize, std::uint8_t vatNumber) {
    PrintListWithTotals({.owner = owner,
                         .destination = SenderTag(sender),
                         .title = title,
                         .subtitle = subtitle,
                         .dataFontSize = dataFontSize,
                         .totals = {total1, total2, total3, total4, total5, total6},
                         .vatNumber = vatNumber},
                        grid, dataset);
}

void ExportGridListToXls(QObject* owner, QObject* /*sender*/, const ListGrid& grid, ListDataset& dataset,
                         const QString& title, int total1, int total2, int total3, int total4, int total5, int total6,
                         const QString& subtitle, const QString& fileName, std::uint8_t vatNumber) {
    ExportList({.owner = owner,
                .title = title,
                .subtitle = subtitle,
                .totals = {total1, total2, total3, total4, total5, total6},
                .vatNumber = vatNumber},
               grid, dataset, fileName);
}

QString SpreadsheetFileName(const QString& fileName) {
    QString path = fileName;
    // Only one letter is added, so the case of the rest stays: "Lista.XLS" becomes "Lista.XLSx".
    if (path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        path += u'x';
    // Without a slash the index is -1, so the directory is empty and the name is the whole text.
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString directory = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? name.mid(dot) : QString();
    QString base = SafeFileNamePart(dot >= 0 ? name.left(dot) : name);
    // The file system takes 255 bytes of a name, and spreadsheet programs open
    // no file whose whole path is longer than 218 characters: a longer name is
    // cut between two whole characters, keeping its extension.
    constexpr int kPathCharacters = 218;
    constexpr int kNameBytes = 255;
    constexpr int kShortestBase = 8;
    // With a directory of 30 characters and ".xlsx" the base may have 218 - 35 = 183 characters
    // and 255 - 5 = 250 bytes. With a directory of 210 the room would be 3, so the minimum of 8
    // applies and the path may exceed 218.
    const int room = kPathCharacters - static_cast<int>(directory.size() + extension.size());
    base = CutAtCharacterBoundary(base, std::max(room, kShortestBase),
                                  kNameBytes - static_cast<int>(extension.toUtf8().size()));
    // The cut can give the base a new last character, so it goes through the same cleaning once
    // more.
    base = SafeFileNamePart(base);
    if (base.isEmpty())
        base = QStringLiteral("Taulukko");
    return directory + base + extension;
}

QString PathInsideDirectory(const QString& directory, const QString& fileName) {
    const QDir dir(directory);
    const QString root = QDir::cleanPath(dir.absolutePath());
    const QString joined = QDir::cleanPath(dir.absoluteFilePath(fileName));
    QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        canonicalRoot = root;
    // The parent folder is resolved rather than the file, because canonicalFilePath returns an
    // empty text for a file that does not exist yet. A folder that does not exist falls back to
    // its plain absolute path.
    QString canonicalParent = QFileInfo(QFileInfo(joined).absolutePath()).canonicalFilePath();
    if (canonicalParent.isEmpty())
        canonicalParent = QFileInfo(joined).absolutePath();
    // The added slash keeps a sibling with the same beginning out: "/data/out2" does not count as
    // inside "/data/out". A name such as "../x.xlsx" has the parent "/data" and gives an empty
    // text.
    if (canonicalParent != canonicalRoot && !canonicalParent.startsWith(canonicalRoot + u'/'))
        return {};
    return canonicalParent + u'/' + QFileInfo(joined).fileName();
}

} // namespace orvel
