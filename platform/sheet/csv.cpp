#include "platform/sheet/csv.h"

#include "platform/ini/code_page.h"
#include "platform/sheet/sheet_bounds.h"
#include "platform/sheet/sheet_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace orvel {

namespace {

QString CsvValue(QString value, QChar separator) {
    if (value.isEmpty())
        return QStringLiteral("\"\"");
    value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    if (value.contains(u'"') || value.contains(separator) || value.contains(u'\n') || value.contains(u'\r')) {
        value.replace(QStringLiteral("\r\n"), QString(QChar(11)));
        return u'"' + value + u'"';
    }
    return value;
}

// A byte-order mark decides the encoding; without one the caller's choice
// holds. A file with NUL bytes but no mark is UTF-16 or not text at all, and
// reading it as 8-bit text would only give garbage.
QString Decode(const QByteArray& bytes, CsvEncoding encoding, const QString& path) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.contains('\0'))
        throw SheetError(QStringLiteral("Tiedostoa %1 ei voi lukea: se ei ole tekstitiedosto, tai sen merkistö "
                                        "(esimerkiksi UTF-16 ilman tunnistetta) ei ole tuettu")
                             .arg(QDir::toNativeSeparators(path)));
    switch (encoding) {
    case CsvEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case CsvEncoding::Latin1:
        return DecodeCodePage(bytes, CodePage::Latin1);
    case CsvEncoding::Windows1252:
        return DecodeCodePage(bytes, CodePage::Windows1252);
    }
    return {};
}

// The file's bytes, read in blocks so that a file past the size limit or with
// a line past the line limit is refused before it is read whole.
QByteArray ReadBounded(const QString& path, SheetBounds& bounds) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("Tiedostoa %1 ei voi avata: %2").arg(bounds.Path(), file.errorString()));
    const SheetReadOptions& limits = bounds.Limits();
    if (file.size() > limits.maxPartBytes)
        throw SheetError(QStringLiteral("Tiedosto %1 on liian suuri luettavaksi (yli %2 tavua)")
                             .arg(bounds.Path())
                             .arg(limits.maxPartBytes));
    // Reading the bytes is the first half of the work, parsing them the second.
    bounds.SetTotal(2 * file.size());
    // UTF-16 takes two bytes for each character of a line.
    std::int64_t lineLimit = limits.maxLineBytes;
    QByteArray bytes;
    std::int64_t lineLength = 0;
    std::int64_t lineNumber = 1;
    while (!file.atEnd()) {
        const QByteArray block = file.read(64 * 1024);
        if (block.isEmpty())
            break;
        if (bytes.isEmpty() && (block.startsWith("\xFF\xFE") || block.startsWith("\xFE\xFF")))
            lineLimit = 2 * limits.maxLineBytes;
        for (char c : block) {
            if (c == '\n') {
                lineLength = 0;
                ++lineNumber;
            } else if (++lineLength > lineLimit) {
                throw SheetError(QStringLiteral("Tiedoston %1 rivi %2 on liian pitkä (yli %3 tavua)")
                                     .arg(bounds.Path())
                                     .arg(lineNumber)
                                     .arg(lineLimit));
            }
        }
        bytes += block;
        if (bytes.size() > limits.maxPartBytes) // the file grew while it was read
            throw SheetError(QStringLiteral("Tiedosto %1 on liian suuri luettavaksi (yli %2 tavua)")
                                 .arg(bounds.Path())
                                 .arg(limits.maxPartBytes));
        bounds.Advance(bytes.size());
    }
    return bytes;
}

// A quote that opens a field and is never closed, or closes it and is followed
// by more text, would take the following lines into the cell: the file is
// refused at the line where that field begins, before anything is read from it.
[[noreturn]] void RefuseQuote(const SheetBounds& bounds, std::int64_t line) {
    const QString where =
        bounds.Path().isEmpty() ? QStringLiteral("CSV-tekstin") : QStringLiteral("Tiedoston %1").arg(bounds.Path());
    throw SheetError(QStringLiteral("%1 rivillä %2 on lainausmerkki, jota ei ole suljettu oikein. Korjaa rivi "
                                    "ja lue tiedosto uudelleen.")
                         .arg(where)
                         .arg(line));
}

void ParseBounded(const QString& text, QChar separator, SheetBounds& bounds, const SheetRowSink& sink) {
    SheetRowCollector rows(bounds, sink);
    int row = 0;
    int column = 0;
    QString field;
    bool quoted = false;
    bool fieldStarted = false; // a character or a quote of the field was read
    bool any = false;
    std::int64_t line = 1;      // the file's line of the character read, from 1
    std::int64_t quoteLine = 0; // the line where the open quote began
    auto endField = [&] {
        if (!field.isEmpty())
            rows.Put(row, column, SheetCell::Text(field));
        else
            bounds.CheckPlace(row, column);
        field.clear();
        fieldStarted = false;
        ++column;
    };
    auto isLineBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    // The second half of a file's progress, told every 64 Ki characters.
    const std::int64_t half = bounds.Total() / 2;
    const double perCharacter = text.isEmpty() ? 0.0 : static_cast<double>(half) / static_cast<double>(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if ((i & 0xFFFF) == 0 && half > 0)
            bounds.Advance(half + static_cast<std::int64_t>(perCharacter * static_cast<double>(i)));
        const QChar c = text[i];
        any = true;
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                    // Only blanks may stand between the closing quote and the
                    // end of the field.
                    qsizetype next = i + 1;
                    while (next < text.size() && (text[next] == u' ' || text[next] == u'\t'))
                        ++next;
                    if (next < text.size() && text[next] != separator && !isLineBreak(text[next]))
                        RefuseQuote(bounds, quoteLine);
                    i = next - 1;
                }
            } else if (c == QChar(11)) {
                field += QStringLiteral("\r\n"); // the exports' stand-in for a line break
            } else {
                if (c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
                    ++line;
                field += c;
            }
            if (field.size() > bounds.Limits().maxTextLength)
                bounds.CheckText(field);
        } else if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
        } else if (c == separator) {
            endField();
        } else if (isLineBreak(c)) {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            ++line;
            endField();
            rows.EndRow(row);
            ++row;
            column = 0;
            any = false;
        } else {
            // A quote inside a field that did not begin with one is a
            // character of it ("12\" putki"), as spreadsheets read it.
            field += c;
            fieldStarted = true;
            if (field.size() > bounds.Limits().maxTextLength)
                bounds.CheckText(field);
        }
    }
    if (quoted)
        RefuseQuote(bounds, quoteLine);
    if (any)
        endField();
    rows.Flush();
    bounds.Advance(bounds.Total());
}

Sheet ParseBounded(const QString& text, QChar separator, SheetBounds& bounds) {
    Sheet sheet;
    ParseBounded(text, separator, bounds, RowsInto(sheet));
    return sheet;
}

QChar GuessSeparator(const QString& text) {
    const QString first = text.section(u'\n', 0, 0);
    return first.count(u',') > first.count(u';') ? u',' : u';';
}

} // namespace

QString SpreadsheetText(const QString& text, bool numbersToo) {
    if (text.isEmpty())
        return text;
    const QChar first = text[0];
    if (first == u'=' || first == u'@' || first == u'\t' || first == u'\r')
        return u'\'' + text;
    if (first != u'+' && first != u'-')
        return text;
    if (numbersToo)
        return u'\'' + text;
    // Digits with at most one decimal comma or point after the sign: a number,
    // which a spreadsheet reads as one and never runs.
    int digits = 0;
    bool separatorSeen = false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if ((c == u',' || c == u'.') && !separatorSeen)
            separatorSeen = true;
        else
            return u'\'' + text;
    }
    return digits > 0 ? text : u'\'' + text;
}

QByteArray CsvBytes(const Sheet& sheet, int rowCount, int columnCount, QChar separator) {
    QString out;
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columnCount; ++c) {
            if (c > 0)
                out += separator;
            const SheetCell& cell = sheet.Cell(r, c);
            out += CsvValue(cell.kind == SheetCell::Kind::Text ? SpreadsheetText(cell.text) : cell.DisplayText(),
                            separator);
        }
        out += QStringLiteral("\r\n");
    }
    return EncodeCodePage(out, CodePage::Windows1252);
}

void WriteCsv(const QString& path, const Sheet& sheet, int rowCount, int columnCount, QChar separator) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(CsvBytes(sheet, rowCount, columnCount, separator)) < 0 ||
        !file.commit())
        throw SheetError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa: %2").arg(path, file.errorString()));
}

Sheet ParseCsv(const QString& text, QChar separator, const SheetReadOptions& limits) {
    SheetBounds bounds(limits, QString());
    return ParseBounded(text, separator, bounds);
}

Workbook ReadCsv(const QString& path, const CsvOptions& options, const SheetReadOptions& limits) {
    SheetBounds bounds(limits, path);
    const QString text = Decode(ReadBounded(path, bounds), options.encoding, path);
    Workbook book;
    book.sheets.push_back(
        ParseBounded(text, options.separator.isNull() ? GuessSeparator(text) : options.separator, bounds));
    book.sheets.back().name = QFileInfo(path).completeBaseName();
    return book;
}

void ReadSheetRows(const QString& path, const QString& sheetName, const SheetRowSink& sink, const CsvOptions& csv,
                   const SheetReadOptions& limits) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx") {
        ReadXlsxRows(path, sheetName, sink, limits);
        return;
    }
    if (suffix == u"csv" || suffix == u"txt") {
        if (!sheetName.isEmpty() && QFileInfo(path).completeBaseName().compare(sheetName, Qt::CaseInsensitive) != 0)
            throw SheetError(MissingSheet(path, sheetName));
        SheetBounds bounds(limits, path);
        const QString text = Decode(ReadBounded(path, bounds), csv.encoding, path);
        ParseBounded(text, csv.separator.isNull() ? GuessSeparator(text) : csv.separator, bounds, sink);
        return;
    }
    Workbook book = ReadWorkbook(path, csv, limits);
    Sheet* sheet = sheetName.isEmpty() ? (book.sheets.empty() ? nullptr : &book.sheets.front()) : nullptr;
    for (Sheet& candidate : book.sheets) {
        if (sheet == nullptr && candidate.name.compare(sheetName, Qt::CaseInsensitive) == 0)
            sheet = &candidate;
    }
    if (sheet == nullptr)
        throw SheetError(MissingSheet(path, sheetName));
    for (int row = 0; row < sheet->RowCount(); ++row)
        sink(row, sheet->rows[static_cast<std::size_t>(row)]);
}

Workbook ReadWorkbook(const QString& path, const CsvOptions& csv, const SheetReadOptions& limits) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx")
        return ReadXlsx(path, limits);
    if (suffix == u"xls")
        return ReadXls(path, limits);
    if (suffix == u"csv" || suffix == u"txt")
        return ReadCsv(path, csv, limits);
    throw SheetError(QStringLiteral("Tiedoston %1 tyyppiä ei tunneta (xlsx, xls tai csv)").arg(path));
}

} // namespace orvel
