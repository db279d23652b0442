#include "platform/sheet/csv.h"

#include "platform/ini/code_page.h"
#include "platform/sheet/sheet_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

QString Decode(const QByteArray& bytes, CsvEncoding encoding) {
    switch (encoding) {
    case CsvEncoding::Utf8: {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    case CsvEncoding::Latin1:
        return DecodeCodePage(bytes, CodePage::Latin1);
    case CsvEncoding::Windows1252:
        return DecodeCodePage(bytes, CodePage::Windows1252);
    }
    return {};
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

Sheet ParseCsv(const QString& text, QChar separator) {
    Sheet sheet;
    int row = 0;
    int column = 0;
    QString field;
    bool quoted = false;
    bool any = false;
    auto endField = [&] {
        if (!field.isEmpty())
            sheet.SetCell(row, column, SheetCell::Text(field));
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
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endField();
            if (static_cast<int>(sheet.rows.size()) <= row)
                sheet.rows.resize(static_cast<size_t>(row) + 1);
            ++row;
            column = 0;
            any = false;
        } else {
            field += c;
        }
    }
    if (any)
        endField();
    return sheet;
}

Workbook ReadCsv(const QString& path, const CsvOptions& options) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("Tiedostoa %1 ei voi avata: %2").arg(path, file.errorString()));
    const QString text = Decode(file.readAll(), options.encoding);
    Workbook book;
    book.sheets.push_back(ParseCsv(text, options.separator.isNull() ? GuessSeparator(text) : options.separator));
    book.sheets.back().name = QFileInfo(path).completeBaseName();
    return book;
}

Workbook ReadWorkbook(const QString& path, const CsvOptions& csv) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx")
        return ReadXlsx(path);
    if (suffix == u"xls")
        return ReadXls(path);
    if (suffix == u"csv" || suffix == u"txt")
        return ReadCsv(path, csv);
    throw SheetError(QStringLiteral("Tiedoston %1 tyyppiä ei tunneta (xlsx, xls tai csv)").arg(path));
}

} // namespace orvel
