#include "finance/xml_frame.h"

#include "finance/finance_logging.h"

#include <QSaveFile>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cstring>

namespace orvel {

namespace {

const xmlChar* Chars(const QByteArray& bytes) {
    return reinterpret_cast<const xmlChar*>(bytes.constData());
}

bool IsXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The text as UTF-8 for libxml2, without the characters XML cannot carry.
QByteArray XmlText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        if (IsXmlCharacter(c))
            clean += QString::fromUcs4(&c, 1);
    return clean.toUtf8();
}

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

QString XmlElement::Name() const {
    if (node_ == nullptr)
        return {};
    QString name = QString::fromUtf8(reinterpret_cast<const char*>(node_->name));
    if (node_->ns != nullptr && node_->ns->prefix != nullptr)
        name.prepend(QString::fromUtf8(reinterpret_cast<const char*>(node_->ns->prefix)) + QLatin1Char(':'));
    return name;
}

XmlElement XmlElement::CreateChildElement(const QString& name) {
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
    const QByteArray bytes = XmlText(text);
    xmlAddChild(node_, xmlNewDocTextLen(node_->doc, Chars(bytes), static_cast<int>(bytes.size())));
}

void XmlElement::CreateChildCDataSection(const QString& text) {
    // The sections are built here, not left to the serializer, so that the
    // split does not depend on the libxml2 version.
    const XmlOutputCharset charset = [this] {
        const auto* encoding = reinterpret_cast<const char*>(node_->doc->encoding);
        return encoding != nullptr && qstricmp(encoding, "UTF-8") != 0 ? XmlOutputCharset::Iso885915
                                                                       : XmlOutputCharset::Utf8;
    }();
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

XmlObjectModel::XmlObjectModel(XmlOutputCharset charset) : charset_(charset) {}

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
