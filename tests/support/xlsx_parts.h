#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <utility>
#include <vector>

namespace orvel::test {

// Writes an .xlsx archive of the given parts (name, XML) exactly as they
// stand, so a test can hand the reader files that no writer would make.
// Returns false when the archive cannot be written.
inline bool WriteXlsxParts(const QString& path, const std::vector<std::pair<QString, QByteArray>>& parts) {
    int error = 0;
    zip_t* zip = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr)
        return false;
    for (const auto& [name, data] : parts) {
        zip_source_t* source = zip_source_buffer(zip, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        if (source == nullptr || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

// workbook.xml listing sheets by name; without relations each sheet i (from 1)
// is read from xl/worksheets/sheet<i>.xml.
inline QByteArray WorkbookXml(const QStringList& sheetNames) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheets>";
    for (qsizetype i = 0; i < sheetNames.size(); ++i)
        xml += "<sheet name=\"" + sheetNames[i].toUtf8() + "\" sheetId=\"" + QByteArray::number(i + 1) + "\"/>";
    return xml + "</sheets></workbook>";
}

// A worksheet around the given <row> elements.
inline QByteArray WorksheetXml(const QByteArray& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           rows + "</sheetData></worksheet>";
}

// A one-sheet workbook of the given rows.
inline bool WriteOneSheetXlsx(const QString& path, const QString& sheetName, const QByteArray& rows) {
    return WriteXlsxParts(path, {{QStringLiteral("xl/workbook.xml"), WorkbookXml({sheetName})},
                                 {QStringLiteral("xl/worksheets/sheet1.xml"), WorksheetXml(rows)}});
}

} // namespace orvel::test
