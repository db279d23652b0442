/*
 * Reads an .xlsx archive into a workbook, or one of its sheets row by row into a sink. Both ways
 * open the zip, redirect libxml2's messages and hand over to WorkbookReader, which lists the
 * sheets, loads the shared strings and date styles, and then walks the sheet parts. Part joins the
 * two libraries: the XML reader pulls inflated bytes through a callback that also counts them and
 * reports progress. That callback only sets flags and answers with an error; Part::Next turns them
 * into exceptions. Strings and styles must be loaded before the first cell, which refers to them
 * by index.
 */
#include "platform/sheet/sheet_bounds.h"
#include "platform/sheet/sheet_reader.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <zip.h>

#include <cmath>
#include <memory>

namespace orvel {

namespace {

// The archive is only read, so it is discarded and not closed: zip_discard writes nothing back.
struct ZipCloser {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
struct ReaderCloser {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

using Zip = std::unique_ptr<zip_t, ZipCloser>;
using XmlReader = std::unique_ptr<xmlTextReader, ReaderCloser>;

QString Broken(const QString& path) {
    return QStringLiteral("Tiedosto %1 ei ole kelvollinen xlsx-taulukko").arg(QDir::toNativeSeparators(path));
}

// libxml2 reports through callbacks that print to the terminal unless told
// otherwise; while a part is read they land here, and its read throws.
struct XmlErrors {
    QString first;
    int line = 0;
};

// Keeps the first message of error level or above and drops warnings. Later messages often only
// follow from the first, so its line is the one worth reporting.
void CollectError(void* context, xmlErrorPtr error) {
    auto* errors = static_cast<XmlErrors*>(context);
    if (error == nullptr || error->level < XML_ERR_ERROR || !errors->first.isEmpty())
        return;
    errors->first = QString::fromUtf8(error->message != nullptr ? error->message : "").trimmed();
    errors->line = error->line;
}

// Takes the place of libxml2's default generic handler, which prints to the terminal.
void IgnoreGeneric(void*, const char*, ...) {}

// Points libxml2's thread-wide error callbacks at one read and puts the
// previous ones back afterwards.
class XmlErrorScope {
public:
    // The current handlers are copied in the initialiser list, before the body replaces them; the
    // destructor puts back what was copied. The errors object must outlive the scope, since
    // libxml2 holds its address.
    explicit XmlErrorScope(XmlErrors& errors)
        : structured_(xmlStructuredError), structuredContext_(xmlStructuredErrorContext), generic_(xmlGenericError),
          genericContext_(xmlGenericErrorContext) {
        xmlSetStructuredErrorFunc(&errors, CollectError);
        xmlSetGenericErrorFunc(nullptr, IgnoreGeneric);
    }
    ~XmlErrorScope() {
        xmlSetStructuredErrorFunc(structuredContext_, structured_);
        xmlSetGenericErrorFunc(genericContext_, generic_);
    }
    XmlErrorScope(const XmlErrorScope&) = delete;
    XmlErrorScope& operator=(const XmlErrorScope&) = delete;

private:
    xmlStructuredErrorFunc structured_;
    void* structuredContext_;
    xmlGenericErrorFunc generic_;
    void* genericContext_;
};

// One part of the archive, inflated as the XML reader asks for it: never more
// than the limit, and never held whole in memory.
class Part {
public:
    // The declared size is checked before the entry is opened, and the entry is opened before the
    // XML reader is made, because the reader's callback reads from file_. The caller's done
    // counter is held by reference, so that progress runs on from one part to the next.
    Part(zip_t* zip, const QString& name, SheetBounds& bounds, std::int64_t& done)
        : name_(name), bounds_(bounds), done_(done) {
        CheckDeclaredSize(zip, name, bounds);
        file_ = zip_fopen(zip, name.toUtf8().constData(), 0);
        if (file_ == nullptr)
            throw SheetError(Broken(bounds.Path()));
        // The callback gets this object's address, which is why a Part can't be copied. With no
        // encoding given the parser finds it from the part itself, and XML_PARSE_NONET keeps it
        // from fetching anything over the network.
        reader_.reset(xmlReaderForIO(&Part::Read, nullptr, this, nullptr, nullptr, XML_PARSE_NONET));
        if (!reader_)
            throw SheetError(Broken(bounds.Path()));
        // From here on the reader's errors go to this part's own record, which Next and Fail look
        // at, and not to the thread-wide one.
        xmlTextReaderSetStructuredErrorHandler(reader_.get(), CollectError, &errors_);
    }
    ~Part() {
        // The reader goes first, as it draws on file_. Left to the member's own destructor it
        // would be freed only after the file was closed.
        reader_.reset();
        zip_fclose(file_);
    }
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    xmlTextReader* get() const { return reader_.get(); }

    // A part whose inflated size, as the archive declares it, passes the
    // limit is refused before a byte of it is inflated: a small file that
    // inflates to gigabytes costs neither the time nor the memory. One that
    // declares less than it holds is stopped at the limit as it is read.
    static void CheckDeclaredSize(zip_t* zip, const QString& name, const SheetBounds& bounds) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The size counts only when libzip marks it as valid. An entry that can't be found passes
        // here; opening it is what fails.
        if (zip_stat(zip, name.toUtf8().constData(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
            stat.size > static_cast<zip_uint64_t>(bounds.Limits().maxPartBytes))
            throw TooLarge(bounds, name);
    }

    // The next node; false at the end of the part. Throws when the part is
    // broken, too large or the read was cancelled.
    bool Next() {
        // libxml2 answers 1 for a node, 0 at the end and a negative number on failure. An end
        // reached with an error on record counts as broken too, so a damaged part is not taken for
        // a short one.
        const int result = xmlTextReaderRead(reader_.get());
        if (result == 1)
            return true;
        if (result == 0 && errors_.first.isEmpty())
            return false;
        Fail();
    }

private:
    static SheetError TooLarge(const SheetBounds& bounds, const QString& name) {
        return SheetError(QStringLiteral("Tiedoston %1 osa %2 on liian suuri (yli %3 tavua purettuna)")
                              .arg(bounds.Path(), name)
                              .arg(bounds.Limits().maxPartBytes));
    }

    // To libxml2 each of these stops is just a failed read, so the flags set in Read are asked
    // before its message is used. Cancelling comes first because callers treat it differently from
    // an error. The parser's own message goes to the log; the user gets the part and the line.
    [[noreturn]] void Fail() {
        if (cancelled_)
            throw SheetCancelled();
        if (tooLarge_)
            throw TooLarge(bounds_, name_);
        qCWarning(lcSheet).noquote() << "xlsx part" << name_ << "of" << bounds_.Path() << "line" << errors_.line << ":"
                                     << (readFailed_ ? QStringLiteral("inflating failed") : errors_.first);
        throw SheetError(QStringLiteral("%1: osa %2 on rikki kohdassa rivi %3")
                             .arg(Broken(bounds_.Path()), name_)
                             .arg(errors_.line));
    }

    // Called from libxml2's C code, through which an exception must not pass: a failure is noted
    // in a flag and answered with -1, and Next throws once the library has returned. An answer of
    // 0 bytes tells the parser that the part has ended.
    static int Read(void* context, char* buffer, int length) {
        auto* part = static_cast<Part*>(context);
        const zip_int64_t got = zip_fread(part->file_, buffer, static_cast<zip_uint64_t>(length));
        if (got < 0) {
            part->readFailed_ = true;
            return -1;
        }
        // Two counts grow together: read_ is this part's own and is held against maxPartBytes,
        // done_ runs across parts for the progress. A part of exactly maxPartBytes passes; one
        // byte more stops it, whatever size the archive declared.
        part->read_ += got;
        part->done_ += got;
        if (part->read_ > part->bounds_.Limits().maxPartBytes) {
            part->tooLarge_ = true;
            return -1;
        }
        if (!part->bounds_.TryAdvance(part->done_)) {
            part->cancelled_ = true;
            return -1;
        }
        return static_cast<int>(got);
    }

    QString name_;
    SheetBounds& bounds_;
    std::int64_t& done_;
    zip_file_t* file_ = nullptr;
    XmlReader reader_;
    XmlErrors errors_;
    std::int64_t read_ = 0;
    bool tooLarge_ = false;
    bool cancelled_ = false;
    bool readFailed_ = false;
};

bool HasEntry(zip_t* zip, const QString& name) {
    return zip_name_locate(zip, name.toUtf8().constData(), 0) >= 0;
}

// The size the archive declares for the entry, for the progress total only.
std::int64_t DeclaredSize(zip_t* zip, const QString& name) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip, name.toUtf8().constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return 0;
    return static_cast<std::int64_t>(stat.size);
}

// The name comes without its namespace prefix, so "x:row" and "row" are the same element to the
// code below.
QString LocalName(xmlTextReader* r) {
    return QString::fromUtf8(reinterpret_cast<const char*>(xmlTextReaderConstLocalName(r)));
}

// libxml2 gives the caller a copy of the value, which has to be freed with xmlFree. A missing
// attribute comes back as an empty text, which toInt turns into 0: a cell without a style gets
// style 0.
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
        // Walking the attributes moves the reader off the element. Without this step the node type
        // and depth asked afterwards would be those of an attribute.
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

// The text inside the current element up to its end (for <t> and <v>), no
// longer than a cell holds.
QString ElementText(Part& part, const SheetBounds& bounds) {
    xmlTextReader* r = part.get();
    if (xmlTextReaderIsEmptyElement(r))
        return {};
    QString out;
    // A start tag and its end tag have the same depth, so the loop stops at this element's own end
    // and not at that of an element inside it. An empty element has no end tag and is answered
    // above, or the loop would run on into what follows.
    const int depth = xmlTextReaderDepth(r);
    while (part.Next()) {
        const int type = xmlTextReaderNodeType(r);
        if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE ||
            type == XML_READER_TYPE_WHITESPACE || type == XML_READER_TYPE_CDATA) {
            out += QString::fromUtf8(reinterpret_cast<const char*>(xmlTextReaderConstValue(r)));
            // The length is checked after each piece, so an overlong text is refused while it
            // grows and not after it has been gathered whole.
            bounds.CheckText(out);
        } else if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(r) == depth) {
            break;
        }
    }
    return out;
}

// The string of an <si> or <is> element: its <t> texts, without phonetic runs.
QString StringItem(Part& part, const SheetBounds& bounds) {
    xmlTextReader* r = part.get();
    if (xmlTextReaderIsEmptyElement(r))
        return {};
    QString out;
    const int depth = xmlTextReaderDepth(r);
    bool phonetic = false;
    while (part.Next()) {
        if (IsEnd(r) && xmlTextReaderDepth(r) == depth)
            break;
        const QString name = LocalName(r);
        if (name == u"rPh") {
            // The start tag switches the flag on and the end tag switches it off. An empty rPh has
            // no end tag, so it must not switch it on.
            phonetic = IsStart(r) && !xmlTextReaderIsEmptyElement(r);
        } else if (IsStart(r) && name == u"t" && !phonetic) {
            // ElementText leaves the reader on the end tag of the <t>, and the loop goes on from
            // there. Formatted text comes in several runs: "Hel" and "lo" are joined to "Hello".
            // The sum is checked as well, since pieces that fit one by one may not fit together.
            out += ElementText(part, bounds);
            bounds.CheckText(out);
        }
    }
    return out;
}

// Decides from the letters left once quoted texts and bracketed parts are gone. "yyyy-mm-dd" is a
// date by its y, while "[Red]0.00" leaves "0.00" and is none, although the colour has a d in it.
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
    // An m alone counts only when no 0 stands in the code: "h:mm" passes by it.
    return plain.contains(u'd') || plain.contains(u'y') || (plain.contains(u'm') && !plain.contains(u'0'));
}

// A reference's place: "BC12" is column 54 and row 11 (0-based). Throws when
// it lies past the sheet's limits; false when it is not a reference at all.
bool ParseReference(const QString& ref, const SheetBounds& bounds, int& column, int& row) {
    std::int64_t c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        const char16_t letter = ref[i].toUpper().unicode();
        if (letter < u'A' || letter > u'Z')
            return false;
        // The letters are digits from 1 to 26 with no zero, so "BC" is 2 * 26 + 3 = 55, and one
        // less as a 0-based column.
        c = c * 26 + (letter - u'A' + 1);
        if (c > bounds.Limits().maxColumns) // also stops "AAAAAAAAAAAA" long before it overflows
            bounds.CheckPlace(0, c - 1);
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    std::int64_t r = 0;
    for (qsizetype j = i; j < ref.size(); ++j) {
        // isDigit also accepts the digits of other scripts, whose codes lie above '9'; the
        // subtraction below works for 0 to 9 only.
        if (!ref[j].isDigit() || ref[j].unicode() > u'9')
            return false;
        r = r * 10 + (ref[j].unicode() - u'0');
        if (r > bounds.Limits().maxRows)
            bounds.CheckPlace(r - 1, c - 1);
    }
    if (r < 1)
        return false;
    column = static_cast<int>(c - 1);
    row = static_cast<int>(r - 1);
    return true;
}

// Holds what one read gathers: the relation targets, the shared strings and the date flags of the
// styles. Prepare must run before Start, and Start before ReadSheet. The zip and the bounds belong
// to the caller and must outlive the reader. One object serves one read, as the lists are filled
// and not cleared.
class WorkbookReader {
public:
    WorkbookReader(zip_t* zip, const QString& path, SheetBounds& bounds) : zip_(zip), path_(path), bounds_(bounds) {}

    Workbook Read() {
        const QList<std::pair<QString, QString>> listed = Prepare();
        Start(listed);
        Workbook book;
        for (const auto& [name, part] : listed) {
            Sheet sheet;
            sheet.name = name;
            const SheetRowSink sink = RowsInto(sheet);
            ReadSheet(part, sink);
            book.sheets.push_back(std::move(sheet));
        }
        // The total is made of declared sizes, which need not match the bytes read, so the end is
        // reported outright.
        bounds_.Advance(total_);
        return book;
    }

    // Only the sheet of that name (empty: the first) is read, row by row.
    void ReadRows(const QString& sheetName, const SheetRowSink& sink) {
        const QList<std::pair<QString, QString>> listed = Prepare();
        const std::pair<QString, QString>* chosen = nullptr;
        for (const auto& sheet : listed) {
            if (sheetName.isEmpty() || sheet.first.compare(sheetName, Qt::CaseInsensitive) == 0) {
                chosen = &sheet;
                break;
            }
        }
        if (chosen == nullptr)
            throw SheetError(MissingSheet(path_, sheetName));
        // Only the chosen sheet goes into the total; with the others counted, progress would stop
        // short of the end.
        Start({*chosen});
        ReadSheet(chosen->second, sink);
        bounds_.Advance(total_);
    }

private:
    // Each sheet's name and part, checked: every part read once, none whose
    // declared size passes the limit.
    QList<std::pair<QString, QString>> Prepare() {
        if (!HasEntry(zip_, QStringLiteral("xl/workbook.xml")))
            throw SheetError(Broken(path_));
        // The relations come first because ListSheets looks up each sheet's part in targets_.
        ReadRelations();
        const QList<std::pair<QString, QString>> listed = ListSheets();
        // Every part is read once: a workbook that lists one sheet part twice is
        // not one a spreadsheet program writes.
        QSet<QString> parts;
        for (const auto& [name, part] : listed) {
            if (parts.contains(part) || !HasEntry(zip_, part))
                throw SheetError(Broken(path_));
            parts.insert(part);
            Part::CheckDeclaredSize(zip_, part, bounds_);
        }
        if (listed.isEmpty())
            throw SheetError(Broken(path_));
        // Shared strings and styles may be absent from a workbook, so their size is checked only
        // when they are there. All these checks come before the first of the data parts is read.
        for (const QString& part : {kShared, kStyles}) {
            if (HasEntry(zip_, part))
                Part::CheckDeclaredSize(zip_, part, bounds_);
        }
        return listed;
    }

    // The progress total of the parts that hold the data of those sheets;
    // reads the shared strings and the date styles.
    void Start(const QList<std::pair<QString, QString>>& sheets) {
        // With declared sizes of 2,000 for the strings, 500 for the styles and 7,500 for one
        // sheet, the total is 10,000 bytes.
        total_ = DeclaredSize(zip_, kShared) + DeclaredSize(zip_, kStyles);
        for (const auto& sheet : sheets)
            total_ += DeclaredSize(zip_, sheet.second);
        done_ = 0; // the progress counts the parts that hold the data
        bounds_.SetTotal(total_);
        bounds_.Advance(0);
        ReadSharedStrings();
        ReadDateStyles();
    }

    static inline const QString kShared = QStringLiteral("xl/sharedStrings.xml");
    static inline const QString kStyles = QStringLiteral("xl/styles.xml");

    void ReadRelations() {
        const QString name = QStringLiteral("xl/_rels/workbook.xml.rels");
        if (!HasEntry(zip_, name))
            return;
        Part part(zip_, name, bounds_, done_);
        while (part.Next()) {
            if (IsStart(part.get()) && LocalName(part.get()) == u"Relationship")
                targets_.insert(Attribute(part.get(), "Id"), Attribute(part.get(), "Target"));
        }
    }

    static QString PartPath(const QString& target) {
        // A target with a leading slash counts from the root of the archive, any other from the
        // folder xl: "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" name the same part.
        if (target.startsWith(u'/'))
            return target.mid(1);
        QString path = QStringLiteral("xl/") + target;
        path.replace(QStringLiteral("/./"), QStringLiteral("/"));
        return path;
    }

    // Each sheet's name and the part that holds it, in the workbook's order.
    QList<std::pair<QString, QString>> ListSheets() {
        QList<std::pair<QString, QString>> listed;
        Part part(zip_, QStringLiteral("xl/workbook.xml"), bounds_, done_);
        while (part.Next()) {
            if (!IsStart(part.get()) || LocalName(part.get()) != u"sheet")
                continue;
            // Without a relation for its id a sheet gets the customary part name by its position,
            // so the third one listed is looked for in worksheets/sheet3.xml. Prepare then refuses
            // the file if there is no such entry.
            QString target = targets_.value(AttributeByLocalName(part.get(), "id"));
            if (target.isEmpty())
                target = QStringLiteral("worksheets/sheet%1.xml").arg(listed.size() + 1);
            listed.append({Attribute(part.get(), "name"), PartPath(target)});
        }
        return listed;
    }

    void ReadSharedStrings() {
        if (!HasEntry(zip_, kShared))
            return;
        Part part(zip_, kShared, bounds_, done_);
        while (part.Next()) {
            if (IsStart(part.get()) && LocalName(part.get()) == u"si") {
                // The place is counted before the string is read, so a list past the limit stops
                // without growing further.
                bounds_.Take(1);
                // Cells refer to a string by its position, so an empty one is appended too;
                // skipping it would shift those after it.
                shared_.append(StringItem(part, bounds_));
            }
        }
    }

    // Whether each cell style (index of cellXfs) shows a date.
    void ReadDateStyles() {
        if (!HasEntry(zip_, kStyles))
            return;
        QHash<int, bool> custom;
        Part part(zip_, kStyles, bounds_, done_);
        xmlTextReader* r = part.get();
        bool inCellXfs = false;
        while (part.Next()) {
            const QString name = LocalName(r);
            if (IsStart(r) && name == u"numFmt") {
                custom.insert(Attribute(r, "numFmtId").toInt(), IsDateFormatCode(Attribute(r, "formatCode")));
            } else if (name == u"cellXfs") {
                // Elements named xf also stand in cellStyleXfs, and cells don't count those. Only
                // the ones inside cellXfs may be added, or the indexes would shift.
                inCellXfs = IsStart(r) && !xmlTextReaderIsEmptyElement(r);
            } else if (inCellXfs && IsStart(r) && name == u"xf") {
                const int id = Attribute(r, "numFmtId").toInt();
                const bool builtinDate = (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
                bounds_.Take(1);
                // A format code given in the file goes before the built-in meaning of its number.
                // Number 14 without a code of its own is a date, while 164 is one only if its code
                // says so.
                dateStyles_.push_back(custom.contains(id) ? custom.value(id) : builtinDate);
            }
        }
    }

    void ReadSheet(const QString& name, const SheetRowSink& sink) {
        Part part(zip_, name, bounds_, done_);
        SheetRowCollector rows(bounds_, sink);
        xmlTextReader* r = part.get();
        std::int64_t row = -1;
        std::int64_t column = -1;
        while (part.Next()) {
            if (!IsStart(r))
                continue;
            const QString element = LocalName(r);
            if (element == u"row") {
                const QString number = Attribute(r, "r");
                // A row without a number follows the one before it. A number in the file counts
                // from 1, so r="5" gives row 4, and r="0" gives -1, which CheckPlace refuses.
                if (number.isEmpty()) {
                    ++row;
                } else {
                    bool ok = false;
                    row = number.toLongLong(&ok) - 1;
                    if (!ok)
                        throw SheetError(Broken(path_));
                }
                bounds_.CheckPlace(row, 0);
                // Set to one before the first column, so that a first cell without a reference
                // lands in column 0.
                column = -1;
                continue;
            }
            if (element != u"c")
                continue;
            int refColumn = 0;
            int refRow = 0;
            // A cell's own reference decides both its column and its row, even against the row
            // element around it. Without one the cell stands right after the previous cell.
            if (ParseReference(Attribute(r, "r"), bounds_, refColumn, refRow)) {
                column = refColumn;
                row = refRow;
            } else {
                ++column;
            }
            if (row >= 0)
                bounds_.CheckPlace(row, column);
            // Type and style are taken now, because the loop below moves the reader on to the
            // children, where the attributes of the cell are out of reach.
            const QString type = Attribute(r, "t");
            const int style = Attribute(r, "s").toInt();
            // A cell with a style but no content ends here. It has already moved the column on, so
            // the next cell without a reference still falls in the right place.
            if (xmlTextReaderIsEmptyElement(r))
                continue;
            QString value;
            QString inlineText;
            bool hasInline = false;
            const int depth = xmlTextReaderDepth(r);
            while (part.Next()) {
                if (IsEnd(r) && xmlTextReaderDepth(r) == depth)
                    break;
                if (!IsStart(r))
                    continue;
                const QString child = LocalName(r);
                if (child == u"v") {
                    value = ElementText(part, bounds_);
                } else if (child == u"is") {
                    inlineText = StringItem(part, bounds_);
                    hasInline = true;
                }
            }
            SheetCell cell = CellOf(type, style, value, hasInline ? inlineText : value);
            if (cell.kind != SheetCell::Kind::Empty && row >= 0)
                rows.Put(row, column, std::move(cell));
        }
        // The collector hands a row on when the next one begins, so the last row needs this call
        // or it would be lost.
        rows.Flush();
    }

    // The type decides how the value is read: "s" is an index into the shared strings, "str" and
    // "e" are text as it stands, and a cell without a type is a number. For "inlineStr" the caller
    // passes the <is> text, or the plain value when there was none.
    SheetCell CellOf(const QString& type, int style, const QString& value, const QString& inlineText) const {
        if (type == u"s") {
            const int index = value.toInt();
            if (index >= 0 && index < shared_.size())
                return SheetCell::Text(shared_[index]);
            return {};
        }
        if (type == u"inlineStr")
            return SheetCell::Text(inlineText);
        if (type == u"str" || type == u"e")
            return SheetCell::Text(value);
        if (type == u"b")
            return SheetCell::Boolean(value.trimmed() == u"1");
        if (type == u"d")
            return SheetCell::Date(QDate::fromString(value.left(10), Qt::ISODate));
        if (value.isEmpty())
            return {};
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok || !std::isfinite(number)) // "1e999" and "NaN" stay what the file says
            return SheetCell::Text(value);
        // A date is stored as a plain number and only its style tells it apart: 45000 under a date
        // style becomes a date, otherwise it stays 45000. The range test also covers a workbook
        // without styles, where the list is empty.
        if (style >= 0 && style < static_cast<int>(dateStyles_.size()) && dateStyles_[static_cast<size_t>(style)])
            return SheetCell::Date(number);
        return SheetCell::Number(number);
    }

    zip_t* zip_;
    QString path_;
    SheetBounds& bounds_;
    // Each Part adds its inflated bytes here through a reference. Start sets it back to 0, so the
    // relations and the sheet list don't count towards the total.
    std::int64_t done_ = 0;
    std::int64_t total_ = 0;
    QHash<QString, QString> targets_;
    QStringList shared_;
    std::vector<bool> dateStyles_;
};

} // namespace

namespace {

Zip OpenZip(const QString& path) {
    int error = 0;
    Zip zip(zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error));
    if (!zip)
        throw SheetError(QStringLiteral("Tiedostoa %1 ei voi avata").arg(QDir::toNativeSeparators(path)));
    return zip;
}

} // namespace

// The order of the locals matters, since they go in reverse: the handlers are put back before
// stray disappears, and the archive is discarded last, after the parts that read from it.
Workbook ReadXlsx(const QString& path, const SheetReadOptions& limits) {
    Zip zip = OpenZip(path);
    XmlErrors stray;
    XmlErrorScope scope(stray);
    SheetBounds bounds(limits, path);
    return WorkbookReader(zip.get(), path, bounds).Read();
}

// Set up as ReadXlsx is, but rows go to the sink while the part is still being read. If the read
// throws later on, the sink has already had the rows before that point, and the caller has to drop
// them.
void ReadXlsxRows(const QString& path, const QString& sheetName, const SheetRowSink& sink,
                  const SheetReadOptions& limits) {
    Zip zip = OpenZip(path);
    XmlErrors stray;
    XmlErrorScope scope(stray);
    SheetBounds bounds(limits, path);
    WorkbookReader(zip.get(), path, bounds).ReadRows(sheetName, sink);
}

} // namespace orvel
