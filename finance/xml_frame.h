#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace orvel {

// A file of the XML writers could not be written or read. text() is the
// Finnish message the printing command shows.
class XmlFileError : public std::runtime_error {
public:
    explicit XmlFileError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The character set a writer's files are saved in. Finvoice messages and
// their envelope declare ISO-8859-15; the credit-transfer files are UTF-8
// without a byte-order mark.
enum class XmlOutputCharset { Iso885915, Utf8 };

// True when the character can be written as itself in the character set
// (every character in UTF-8; Latin-1 less eight letters plus the euro sign,
// Š, š, Ž, ž, Œ, œ and Ÿ in ISO-8859-15).
bool IsEncodable(char32_t c, XmlOutputCharset charset);

// One element of a document being built. A handle: the document owns the
// element, and a handle is valid while its document lives. The operations of
// a null handle do nothing and create null handles.
//
// Names may carry a prefix ("eb:From", "SOAP-ENV:mustUnderstand"): a prefix
// declared on the element or an ancestor puts the name into that namespace.
// "xmlns" and "xmlns:p" attributes declare namespaces.
//
// Texts are the program's own strings; characters that XML 1.0 cannot carry
// (control characters other than tab, line feed and carriage return) are
// left out, so a stray one in a product name cannot make the file unreadable.
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(_xmlNode* node) : node_(node) {}

    bool IsNull() const { return node_ == nullptr; }
    QString Name() const;

    // A new element appended as the last child, so that children appear in
    // the file in the order of the calls.
    XmlElement CreateChildElement(const QString& name);
    // A text node appended as the last child; escaped on output.
    void CreateChildText(const QString& text);
    // The text as CDATA appended as the last child. A "]]>" inside the text is
    // split over two sections ("]]" ends one, ">" begins the next), so no text
    // can close the section early; a character the file's character set
    // cannot hold goes between sections as an escaped character reference.
    void CreateChildCDataSection(const QString& text);
    // Sets the attribute, replacing a value of the same name.
    void SetAttribute(const QString& name, const QString& value);

    // The child elements in document order.
    std::vector<XmlElement> ChildElements() const;
    // The text the element holds, its own text and CDATA nodes and those of
    // its descendants, as a reader of the file gets it.
    QString Text() const;

private:
    _xmlNode* node_ = nullptr;
};

// The document a writer builds: a template loaded from memory, elements added
// under its root, saved once. libxml2 underneath.
class XmlObjectModel {
public:
    explicit XmlObjectModel(XmlOutputCharset charset);
    ~XmlObjectModel();
    XmlObjectModel(const XmlObjectModel&) = delete;
    XmlObjectModel& operator=(const XmlObjectModel&) = delete;

    // Parses the template (prolog instructions and one root element), replacing
    // what was loaded. Throws XmlFileError when the text is not well-formed, a
    // fault of the program's own template.
    void LoadMemory(const QByteArray& text);
    // The root element; null before LoadMemory.
    XmlElement DocumentElement() const;
    // Indented output, one element per line.
    void SetFormattedOutput(bool on) { formatted_ = on; }

    // The document as the bytes that SaveToFile writes: an XML declaration
    // naming the character set, then the document.
    QByteArray SaveToMemory() const;
    // Writes the document to path, replacing an existing file only once the
    // whole file is written. Throws XmlFileError naming the path when the
    // file cannot be written (missing directory, no permission).
    void SaveToFile(const QString& path) const;

    XmlOutputCharset Charset() const { return charset_; }

private:
    XmlOutputCharset charset_;
    _xmlDoc* doc_ = nullptr;
    bool formatted_ = false;
};

// Base of every XML writer: one document model and the path of the file last
// written. A writer loads its template in its constructor, fills the document
// section by section and saves it once. A writer freed without saving writes
// nothing and its OutputPath stays "".
class TVEK4XMLFrame {
public:
    explicit TVEK4XMLFrame(XmlOutputCharset charset = XmlOutputCharset::Utf8);
    virtual ~TVEK4XMLFrame();
    TVEK4XMLFrame(const TVEK4XMLFrame&) = delete;
    TVEK4XMLFrame& operator=(const TVEK4XMLFrame&) = delete;

    std::unique_ptr<XmlObjectModel> VekObjModel;
    // The full path of the file of the last save; set before writing, so a
    // save that failed leaves the path it tried.
    QString OutputPath;

protected:
    // OutputPath := path, then the document saved there with formatted output.
    // Throws XmlFileError as XmlObjectModel::SaveToFile.
    void SaveDocument(const QString& path);
};

} // namespace orvel
