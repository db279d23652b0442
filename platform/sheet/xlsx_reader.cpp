#include "platform/sheet/sheet_reader.h"

#include <QHash>
#include <QSet>

#include <libxml/xmlreader.h>
#include <zip.h>

#include <memory>

namespace orvel {

namespace {

struct ZipCloser {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
struct ReaderCloser {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

using Zip = std::unique_ptr<zip_t, ZipCloser>;
using XmlReader = std::unique_ptr<xmlTextReader, ReaderCloser>;

QString Broken(const QString& path) {
    return QStringLiteral("Tiedosto %1 ei ole kelvollinen xlsx-taulukko").arg(path);
}

// The entry's bytes, or an empty array when the archive has no such entry.
QByteArray ReadEntry(zip_t* zip, const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip, utf8.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return {};
    zip_file_t* file = zip_fopen(zip, utf8.constData(), 0);
    if (file == nullptr)
        return {};
    QByteArray data(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, data.data(), stat.size);
    zip_fclose(file);
    if (read != static_cast<zip_int64_t>(stat.size))
        return {};
    return data;
}

XmlReader OpenXml(const QByteArray& data) {
    return XmlReader(xmlReaderForMemory(data.constData(), static_cast<int>(data.size()), nullptr, nullptr,
                                        XML_PARSE_NONET | XML_PARSE_HUGE));
}

QString LocalName(xmlTextReader* r) {
    return QString::fromUtf8(reinterpret_cast<const char*>(xmlTextReaderConstLocalName(r)));
}

QString Attribute(xmlTextReader* r, const char* name) {
    xmlChar* value = xmlTextReaderGetAttribute(r, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr)
        return {};
    QString out = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

// An attribute with a namespace prefix ("r:id"): matched by its local name.
QString AttributeByLocalName(xmlTextReader* r, const char* localName) {
    QString out;
    if (xmlTextReaderMoveToFirstAttribute(r) == 1) {
        do {
            if (LocalName(r) == QLatin1String(localName)) {
                out = QString::fromUtf8(reinterpret_cast<const char*>(xmlTextReaderConstValue(r)));
                break;
            }
        } while (xmlTextReaderMoveToNextAttribute(r) == 1);
        xmlTextReaderMoveToElement(r);
    }
    return out;
}

bool IsStart(xmlTextReader* r) {
    return xmlTextReaderNodeType(r) == XML_READER_TYPE_ELEMENT;
}
bool IsEnd(xmlTextReader* r) {
    return xmlTextReaderNodeType(r) == XML_READER_TYPE_END_ELEMENT;
}

// The text inside the current element up to its end (for <t> and <v>).
QString ElementText(xmlTextReader* r) {
    if (xmlTextReaderIsEmptyElement(r))
        return {};
    QString out;
    const int depth = xmlTextReaderDepth(r);
    while (xmlTextReaderRead(r) == 1) {
        const int type = xmlTextReaderNodeType(r);
        if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE ||
            type == XML_READER_TYPE_WHITESPACE || type == XML_READER_TYPE_CDATA)
            out += QString::fromUtf8(reinterpret_cast<const char*>(xmlTextReaderConstValue(r)));
        else if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(r) == depth)
            break;
    }
    return out;
}

// The string of an <si> or <is> element: its <t> texts, without phonetic runs.
QString StringItem(xmlTextReader* r) {
    if (xmlTextReaderIsEmptyElement(r))
        return {};
    QString out;
    const int depth = xmlTextReaderDepth(r);
    bool phonetic = false;
    while (xmlTextReaderRead(r) == 1) {
        if (IsEnd(r) && xmlTextReaderDepth(r) == depth)
            break;
        const QString name = LocalName(r);
        if (name == u"rPh")
            phonetic = IsStart(r) && !xmlTextReaderIsEmptyElement(r);
        else if (IsStart(r) && name == u"t" && !phonetic)
            out += ElementText(r);
    }
    return out;
}

QStringList SharedStrings(const QByteArray& data) {
    QStringList strings;
    if (data.isEmpty())
        return strings;
    XmlReader r = OpenXml(data);
    while (r && xmlTextReaderRead(r.get()) == 1) {
        if (IsStart(r.get()) && LocalName(r.get()) == u"si")
            strings.append(StringItem(r.get()));
    }
    return strings;
}

bool IsDateFormatCode(QString code) {
    // Quoted texts and [colour]/[locale] parts do not make a date.
    QString plain;
    bool quoted = false;
    int bracket = 0;
    for (QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            ++bracket;
        else if (!quoted && c == u']')
            bracket = std::max(0, bracket - 1);
        else if (!quoted && bracket == 0 && c != u'\\')
            plain += c.toLower();
    }
    if (plain.contains(QStringLiteral("general")))
        return false;
    return plain.contains(u'd') || plain.contains(u'y') || (plain.contains(u'm') && !plain.contains(u'0'));
}

// Whether each cell style (index of cellXfs) shows a date.
std::vector<bool> DateStyles(const QByteArray& data) {
    std::vector<bool> dates;
    if (data.isEmpty())
        return dates;
    QHash<int, bool> custom;
    XmlReader r = OpenXml(data);
    bool inCellXfs = false;
    while (r && xmlTextReaderRead(r.get()) == 1) {
        const QString name = LocalName(r.get());
        if (IsStart(r.get()) && name == u"numFmt") {
            custom.insert(Attribute(r.get(), "numFmtId").toInt(), IsDateFormatCode(Attribute(r.get(), "formatCode")));
        } else if (name == u"cellXfs") {
            inCellXfs = IsStart(r.get()) && !xmlTextReaderIsEmptyElement(r.get());
        } else if (inCellXfs && IsStart(r.get()) && name == u"xf") {
            const int id = Attribute(r.get(), "numFmtId").toInt();
            const bool builtinDate = (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
            dates.push_back(custom.contains(id) ? custom.value(id) : builtinDate);
        }
    }
    return dates;
}

// "BC12" to column 54 (0-based) and row 11 (0-based).
bool ParseReference(const QString& ref, int& column, int& row) {
    int c = 0;
    int i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1)
        return false;
    column = c - 1;
    row = r - 1;
    return true;
}

void ReadSheet(const QByteArray& data, const QStringList& shared, const std::vector<bool>& dateStyles, Sheet& sheet) {
    XmlReader r = OpenXml(data);
    if (!r)
        return;
    int row = -1;
    int column = -1;
    while (xmlTextReaderRead(r.get()) == 1) {
        if (!IsStart(r.get()))
            continue;
        const QString name = LocalName(r.get());
        if (name == u"row") {
            const QString number = Attribute(r.get(), "r");
            row = number.isEmpty() ? row + 1 : number.toInt() - 1;
            column = -1;
            continue;
        }
        if (name != u"c")
            continue;
        int refColumn = 0;
        int refRow = 0;
        if (ParseReference(Attribute(r.get(), "r"), refColumn, refRow)) {
            column = refColumn;
            row = refRow;
        } else {
            ++column;
        }
        const QString type = Attribute(r.get(), "t");
        const int style = Attribute(r.get(), "s").toInt();
        if (xmlTextReaderIsEmptyElement(r.get()))
            continue;
        QString value;
        QString inlineText;
        bool hasInline = false;
        const int depth = xmlTextReaderDepth(r.get());
        while (xmlTextReaderRead(r.get()) == 1) {
            if (IsEnd(r.get()) && xmlTextReaderDepth(r.get()) == depth)
                break;
            if (!IsStart(r.get()))
                continue;
            const QString child = LocalName(r.get());
            if (child == u"v") {
                value = ElementText(r.get());
            } else if (child == u"is") {
                inlineText = StringItem(r.get());
                hasInline = true;
            }
        }
        SheetCell cell;
        if (type == u"s") {
            const int index = value.toInt();
            if (index >= 0 && index < shared.size())
                cell = SheetCell::Text(shared[index]);
        } else if (type == u"inlineStr") {
            cell = SheetCell::Text(hasInline ? inlineText : value);
        } else if (type == u"str" || type == u"e") {
            cell = SheetCell::Text(value);
        } else if (type == u"b") {
            cell = SheetCell::Boolean(value.trimmed() == u"1");
        } else if (type == u"d") {
            cell = SheetCell::Date(QDate::fromString(value.left(10), Qt::ISODate));
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok)
                cell = SheetCell::Text(value);
            else if (style >= 0 && style < static_cast<int>(dateStyles.size()) &&
                     dateStyles[static_cast<size_t>(style)])
                cell = SheetCell::Date(number);
            else
                cell = SheetCell::Number(number);
        }
        if (cell.kind != SheetCell::Kind::Empty && row >= 0)
            sheet.SetCell(row, column, std::move(cell));
    }
}

QString PartPath(const QString& target) {
    if (target.startsWith(u'/'))
        return target.mid(1);
    QString path = QStringLiteral("xl/") + target;
    path.replace(QStringLiteral("/./"), QStringLiteral("/"));
    return path;
}

} // namespace

Workbook ReadXlsx(const QString& path) {
    int error = 0;
    Zip zip(zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error));
    if (!zip)
        throw SheetError(QStringLiteral("Tiedostoa %1 ei voi avata").arg(path));
    const QByteArray workbookXml = ReadEntry(zip.get(), QStringLiteral("xl/workbook.xml"));
    if (workbookXml.isEmpty())
        throw SheetError(Broken(path));

    QHash<QString, QString> targets;
    {
        const QByteArray rels = ReadEntry(zip.get(), QStringLiteral("xl/_rels/workbook.xml.rels"));
        XmlReader r = OpenXml(rels);
        while (r && xmlTextReaderRead(r.get()) == 1) {
            if (IsStart(r.get()) && LocalName(r.get()) == u"Relationship")
                targets.insert(Attribute(r.get(), "Id"), Attribute(r.get(), "Target"));
        }
    }
    const QStringList shared = SharedStrings(ReadEntry(zip.get(), QStringLiteral("xl/sharedStrings.xml")));
    const std::vector<bool> dateStyles = DateStyles(ReadEntry(zip.get(), QStringLiteral("xl/styles.xml")));

    Workbook book;
    XmlReader r = OpenXml(workbookXml);
    int number = 0;
    while (r && xmlTextReaderRead(r.get()) == 1) {
        if (!IsStart(r.get()) || LocalName(r.get()) != u"sheet")
            continue;
        ++number;
        Sheet sheet;
        sheet.name = Attribute(r.get(), "name");
        QString target = targets.value(AttributeByLocalName(r.get(), "id"));
        if (target.isEmpty())
            target = QStringLiteral("worksheets/sheet%1.xml").arg(number);
        const QByteArray data = ReadEntry(zip.get(), PartPath(target));
        if (data.isEmpty())
            throw SheetError(Broken(path));
        ReadSheet(data, shared, dateStyles, sheet);
        book.sheets.push_back(std::move(sheet));
    }
    if (book.sheets.empty())
        throw SheetError(Broken(path));
    return book;
}

} // namespace orvel
