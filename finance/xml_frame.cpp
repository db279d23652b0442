#include "finance/xml_frame.h"

#include "finance/finance_logging.h"

#include <QSaveFile>

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>

namespace orvel {

namespace {

const xmlChar* Chars(const QByteArray& bytes) {
    return reinterpret_cast<const xmlChar*>(bytes.constData());
}

bool IsXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// True when every UTF-16 unit of the text is an XML character by itself, as
// nearly every text is; surrogates and the rest take the careful path.
bool IsPlainXmlText(const QString& text) {
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if ((u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE)
            return false;
    }
    return true;
}

// The text as UTF-8 for libxml2, without the characters XML cannot carry.
QByteArray XmlText(const QString& text) {
    if (IsPlainXmlText(text))
        return text.toUtf8();
    QString clean;
    clean.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        if (IsXmlCharacter(c))
            clean += QString::fromUcs4(&c, 1);
    return clean.toUtf8();
}

// The UTF-8 of a text for libxml2, made on the stack when the text is short,
// as every name and most values are: a message holds thousands of them, and
// libxml2 copies them anyway.
class Utf8Text {
public:
    explicit Utf8Text(const QString& text) {
        if (text.size() < kStackSize / 3 && IsPlainXmlText(text)) {
            char* out = stack_;
            for (const QChar ch : text) {
                const char16_t u = ch.unicode();
                if (u < 0x80) {
                    *out++ = static_cast<char>(u);
                } else if (u < 0x800) {
                    *out++ = static_cast<char>(0xC0 | (u >> 6));
                    *out++ = static_cast<char>(0x80 | (u & 0x3F));
                } else {
                    *out++ = static_cast<char>(0xE0 | (u >> 12));
                    *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                    *out++ = static_cast<char>(0x80 | (u & 0x3F));
                }
            }
            *out = '\0';
            data_ = stack_;
            size_ = static_cast<int>(out - stack_);
        } else {
            heap_ = XmlText(text);
            data_ = heap_.constData();
            size_ = static_cast<int>(heap_.size());
        }
    }
    Utf8Text(const Utf8Text&) = delete;
    Utf8Text& operator=(const Utf8Text&) = delete;

    const xmlChar* Chars() const { return reinterpret_cast<const xmlChar*>(data_); }
    const char* Data() const { return data_; }
    int Size() const { return size_; }

private:
    static constexpr int kStackSize = 192;
    char stack_[kStackSize];
    QByteArray heap_;
    const char* data_ = nullptr;
    int size_ = 0;
};

// Removes the text nodes that hold only blanks: the indentation of a
// template is not content, and kept it would count as mixed content that
// switches the indentation of the saved file off.
void RemoveBlankText(xmlNode* node) {
    for (xmlNode* child = node->children; child != nullptr;) {
        xmlNode* next = child->next;
        if (child->type == XML_TEXT_NODE && xmlIsBlankNode(child)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            RemoveBlankText(child);
        }
        child = next;
    }
}

// The letters of ISO-8859-15 whose bytes differ from Latin-1.
struct Latin9Letter {
    unsigned char byte;
    char32_t code;
};
constexpr Latin9Letter kLatin9Letters[] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
                                           {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};

// The ISO-8859-15 byte of a character; -1 when it has none.
int Latin9Byte(char32_t code) {
    if (code < 0xA4)
        return static_cast<int>(code);
    for (const Latin9Letter& letter : kLatin9Letters) {
        if (letter.code == code)
            return letter.byte;
        if (letter.byte == code)
            return -1;
    }
    return code <= 0xFF ? static_cast<int>(code) : -1;
}

// libxml2's converters in the form it calls them: they convert what fits,
// set *outlen to the bytes written and *inlen to the bytes consumed, and
// answer -2 at a character the target cannot hold (libxml2 then writes it as
// a character reference and goes on) and -1 when the output is full.
int Utf8ToLatin9(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
    const unsigned char* const inStart = in;
    const unsigned char* const inEnd = in + *inlen;
    unsigned char* const outStart = out;
    unsigned char* const outEnd = out + *outlen;
    int result = 0;
    while (in < inEnd) {
        // Runs of ASCII, nearly the whole message, go over as they are.
        while (in < inEnd && out < outEnd && *in < 0x80)
            *out++ = *in++;
        if (in == inEnd)
            break;
        const unsigned char lead = *in;
        int length = 1;
        char32_t code = lead;
        if (lead >= 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0x80) {
            result = -2;
            break;
        }
        if (inEnd - in < length)
            break; // the rest of the sequence comes with the next call
        for (int i = 1; i < length; ++i)
            code = (code << 6) | (in[i] & 0x3F);
        const int byte = Latin9Byte(code);
        if (byte < 0) {
            result = -2;
            break;
        }
        if (out == outEnd) {
            result = -1;
            break;
        }
        *out++ = static_cast<unsigned char>(byte);
        in += length;
    }
    *outlen = static_cast<int>(out - outStart);
    *inlen = static_cast<int>(in - inStart);
    return result < 0 ? result : *outlen;
}

int Latin9ToUtf8(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
    const unsigned char* const inStart = in;
    const unsigned char* const inEnd = in + *inlen;
    unsigned char* const outStart = out;
    unsigned char* const outEnd = out + *outlen;
    while (in < inEnd) {
        char32_t code = *in;
        if (code >= 0xA4) {
            for (const Latin9Letter& letter : kLatin9Letters)
                if (letter.byte == code)
                    code = letter.code;
        }
        const int length = code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
        if (outEnd - out < length)
            break;
        if (length == 1) {
            *out++ = static_cast<unsigned char>(code);
        } else if (length == 2) {
            *out++ = static_cast<unsigned char>(0xC0 | (code >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
        } else {
            *out++ = static_cast<unsigned char>(0xE0 | (code >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
        }
        ++in;
    }
    *outlen = static_cast<int>(out - outStart);
    *inlen = static_cast<int>(in - inStart);
    return *outlen;
}

// libxml2 reaches ISO-8859-15 through iconv, which took a third of the time
// of writing an e-invoice; this table does the same for the one character
// set the messages use. Registered once; libxml2 then takes it for every
// document of that name, read or written.
void UseOwnLatin9Converter() {
    static std::once_flag once;
    std::call_once(once, [] { xmlNewCharEncodingHandler("ISO-8859-15", Latin9ToUtf8, Utf8ToLatin9); });
}

const char* EncodingName(XmlOutputCharset charset) {
    return charset == XmlOutputCharset::Iso885915 ? "ISO-8859-15" : "UTF-8";
}

} // namespace

bool IsEncodable(char32_t c, XmlOutputCharset charset) {
    if (charset == XmlOutputCharset::Utf8)
        return true;
    switch (c) {
    case 0x20AC: // euro sign
    case 0x0160: // Š
    case 0x0161: // š
    case 0x017D: // Ž
    case 0x017E: // ž
    case 0x0152: // Œ
    case 0x0153: // œ
    case 0x0178: // Ÿ
        return true;
    case 0xA4:
    case 0xA6:
    case 0xA8:
    case 0xB4:
    case 0xB8:
    case 0xBC:
    case 0xBD:
    case 0xBE:
        return false; // their places hold the letters above
    default:
        return c <= 0xFF;
    }
}

std::vector<XmlElement> XmlElement::ChildElements() const {
    std::vector<XmlElement> children;
    if (node_ == nullptr)
        return children;
    for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            children.emplace_back(child);
    }
    return children;
}

QString XmlElement::Text() const {
    // The nodes' own fields are read, so the walk needs no libxml2 call.
    QByteArray bytes;
    const std::function<void(const xmlNode*)> gather = [&](const xmlNode* node) {
        for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
            if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content != nullptr)
                bytes += reinterpret_cast<const char*>(child->content);
            else if (child->type == XML_ELEMENT_NODE)
                gather(child);
        }
    };
    if (node_ != nullptr)
        gather(node_);
    return QString::fromUtf8(bytes);
}

QString XmlElement::Name() const {
    if (node_ == nullptr)
        return {};
    QString name = QString::fromUtf8(reinterpret_cast<const char*>(node_->name));
    if (node_->ns != nullptr && node_->ns->prefix != nullptr)
        name.prepend(QString::fromUtf8(reinterpret_cast<const char*>(node_->ns->prefix)) + QLatin1Char(':'));
    return name;
}

XmlElement XmlElement::CreateChildElement(const QString& name) {
    if (node_ == nullptr)
        return {};
    if (!name.contains(u':')) {
        const Utf8Text local(name);
        xmlNode* child = xmlNewDocNode(node_->doc, nullptr, local.Chars(), nullptr);
        xmlAddChild(node_, child);
        return XmlElement(child);
    }
    const QByteArray qualified = XmlText(name);
    QByteArray local = qualified;
    xmlNs* ns = nullptr;
    const qsizetype colon = qualified.indexOf(':');
    if (colon > 0) {
        ns = xmlSearchNs(node_->doc, node_, Chars(qualified.left(colon)));
        if (ns != nullptr)
            local = qualified.mid(colon + 1);
    }
    xmlNode* child = xmlNewDocNode(node_->doc, ns, Chars(local), nullptr);
    xmlAddChild(node_, child);
    return XmlElement(child);
}

void XmlElement::CreateChildText(const QString& text) {
    if (node_ == nullptr)
        return;
    const Utf8Text bytes(text);
    xmlAddChild(node_, xmlNewDocTextLen(node_->doc, bytes.Chars(), bytes.Size()));
}

void XmlElement::CreateChildCDataSection(const QString& text) {
    if (node_ == nullptr)
        return;
    // The sections are built here, not left to the serializer, so that the
    // split does not depend on the libxml2 version.
    const XmlOutputCharset charset = [this] {
        const auto* encoding = reinterpret_cast<const char*>(node_->doc->encoding);
        return encoding != nullptr && qstricmp(encoding, "UTF-8") != 0 ? XmlOutputCharset::Iso885915
                                                                       : XmlOutputCharset::Utf8;
    }();
    // Nearly every text fits one section: nothing to leave out, to reference
    // or to split.
    const bool oneSection =
        IsPlainXmlText(text) && !text.contains(QLatin1String("]]>")) &&
        std::all_of(text.cbegin(), text.cend(), [charset](QChar ch) { return IsEncodable(ch.unicode(), charset); });
    if (oneSection) {
        const Utf8Text bytes(text);
        xmlAddChild(node_, xmlNewCDataBlock(node_->doc, bytes.Chars(), bytes.Size()));
        return;
    }
    QString section;
    bool any = false;
    const auto flush = [&] {
        const QByteArray bytes = section.toUtf8();
        xmlAddChild(node_, xmlNewCDataBlock(node_->doc, Chars(bytes), static_cast<int>(bytes.size())));
        section.clear();
        any = true;
    };
    for (const char32_t c : text.toUcs4()) {
        if (!IsXmlCharacter(c))
            continue;
        if (!IsEncodable(c, charset)) {
            if (!section.isEmpty())
                flush();
            CreateChildText(QString::fromUcs4(&c, 1));
            any = true;
            continue;
        }
        section += QString::fromUcs4(&c, 1);
        if (section.endsWith(QLatin1String("]]>"))) {
            section.chop(1);
            flush();
            section = QStringLiteral(">");
        }
    }
    if (!section.isEmpty() || !any)
        flush();
}

void XmlElement::SetAttribute(const QString& name, const QString& value) {
    if (node_ == nullptr)
        return;
    if (!name.startsWith(QLatin1String("xmlns"))) {
        const Utf8Text key(name);
        const Utf8Text bytes(value);
        xmlSetProp(node_, key.Chars(), bytes.Chars());
        return;
    }
    const QByteArray key = XmlText(name);
    const QByteArray bytes = XmlText(value);
    if (key == "xmlns" || key.startsWith("xmlns:")) {
        const QByteArray prefix = key.size() > 6 ? key.mid(6) : QByteArray();
        for (xmlNs* ns = node_->nsDef; ns != nullptr; ns = ns->next) {
            const bool samePrefix = prefix.isEmpty()
                                        ? ns->prefix == nullptr
                                        : ns->prefix != nullptr && prefix == reinterpret_cast<const char*>(ns->prefix);
            if (samePrefix) {
                xmlFree(const_cast<xmlChar*>(ns->href));
                ns->href = xmlStrdup(Chars(bytes));
                return;
            }
        }
        xmlNewNs(node_, Chars(bytes), prefix.isEmpty() ? nullptr : Chars(prefix));
        return;
    }
    xmlSetProp(node_, Chars(key), Chars(bytes));
}

XmlObjectModel::XmlObjectModel(XmlOutputCharset charset) : charset_(charset) {
    UseOwnLatin9Converter();
}

XmlObjectModel::~XmlObjectModel() {
    if (doc_ != nullptr)
        xmlFreeDoc(doc_);
}

void XmlObjectModel::LoadMemory(const QByteArray& text) {
    xmlDoc* doc = xmlReadMemory(text.constData(), static_cast<int>(text.size()), "template.xml", nullptr,
                                XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr || xmlDocGetRootElement(doc) == nullptr) {
        if (doc != nullptr)
            xmlFreeDoc(doc);
        qCCritical(lcFinance) << "XML template not well-formed:" << text.left(200);
        throw XmlFileError(QStringLiteral("XML-pohja on virheellinen"));
    }
    RemoveBlankText(xmlDocGetRootElement(doc));
    if (doc_ != nullptr)
        xmlFreeDoc(doc_);
    doc_ = doc;
    // The document's character set steers how CDATA sections are split.
    if (doc_->encoding != nullptr)
        xmlFree(const_cast<xmlChar*>(doc_->encoding));
    doc_->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>(EncodingName(charset_)));
}

XmlElement XmlObjectModel::DocumentElement() const {
    return XmlElement(doc_ != nullptr ? xmlDocGetRootElement(doc_) : nullptr);
}

QByteArray XmlObjectModel::SaveToMemory() const {
    if (doc_ == nullptr)
        return {};
    xmlBuffer* buffer = xmlBufferCreate();
    xmlSaveCtxt* save = xmlSaveToBuffer(buffer, EncodingName(charset_), formatted_ ? XML_SAVE_FORMAT : 0);
    QByteArray bytes;
    if (save != nullptr) {
        xmlSaveDoc(save, doc_);
        xmlSaveClose(save);
        bytes = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    }
    xmlBufferFree(buffer);
    if (bytes.isEmpty())
        throw XmlFileError(QStringLiteral("XML-tiedoston muodostus epäonnistui"));
    return bytes;
}

void XmlObjectModel::SaveToFile(const QString& path) const {
    const QByteArray bytes = SaveToMemory();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcFinance).noquote() << "cannot write" << path << file.errorString();
        throw XmlFileError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa: %2").arg(path, file.errorString()));
    }
}

TVEK4XMLFrame::TVEK4XMLFrame(XmlOutputCharset charset) : VekObjModel(std::make_unique<XmlObjectModel>(charset)) {}

TVEK4XMLFrame::~TVEK4XMLFrame() = default;

void TVEK4XMLFrame::SaveDocument(const QString& path) {
    OutputPath = path;
    VekObjModel->SetFormattedOutput(true);
    VekObjModel->SaveToFile(path);
}

} // namespace orvel
