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
    bounds.SetTotal(file.size());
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

Sheet ParseBounded(const QString& text, QChar separator, SheetBounds& bounds) {
    Sheet sheet;
    int row = 0;
    int column = 0;
    QString field;
    bool quoted = false;
    bool any = false;
    auto endField = [&] {
        if (!field.isEmpty())
            bounds.Put(sheet, row, column, SheetCell::Text(field));
        else
            bounds.CheckPlace(row, column);
        field.clear();
        ++column;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        any = true;
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == QChar(11)) {
                field += QStringLiteral("\r\n"); // the exports' stand-in for a line break
            } else {
                field += c;
            }
            if (field.size() > bounds.Limits().maxTextLength)
                bounds.CheckText(field);
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endField();
            if (static_cast<int>(sheet.rows.size()) <= row) {
                bounds.Take(row + 1 - static_cast<int>(sheet.rows.size()));
                sheet.rows.resize(static_cast<size_t>(row) + 1);
            }
            ++row;
            column = 0;
            any = false;
        } else {
            field += c;
            if (field.size() > bounds.Limits().maxTextLength)
                bounds.CheckText(field);
        }
    }
    if (any)
        endField();
    return sheet;
}

QChar GuessSeparator(const QString& text) {
    const QString first = text.section(u'\n', 0, 0);
    return first.count(u',') > first.count(u';') ? u',' : u';';
}

} // namespace

QByteArray CsvBytes(const Sheet& sheet, int rowCount, int columnCount, QChar separator) {
    QString out;
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columnCount; ++c) {
            if (c > 0)
                out += separator;
            out += CsvValue(sheet.Cell(r, c).DisplayText(), separator);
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
