#pragma once

#include "platform/ini/code_page.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace orvel {

// Raised when an INI file cannot be written; what() is the Finnish text.
class IniError : public std::runtime_error {
public:
    explicit IniError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A Windows INI file held in memory: named sections in square brackets, one
// "key=value" line per entry. Section and key names match case-insensitively
// and the first of two equal names wins, as in Windows. Everything this class
// is not asked to change (unknown sections and keys, comments, blank lines,
// their order and spelling) is written back exactly as it was read. Text is
// read and written in one 8-bit code page; line ends follow the file (CRLF for
// a new file).
//
// Typed reads return the default when the key is missing or its text does not
// convert. Booleans read "1"/"0", "true"/"false", "yes"/"no", "on"/"off" or any
// integer (non-zero is true) and are written as "1"/"0"; numbers read both "."
// and "," as the decimal separator and are written with ".".
class IniFile {
public:
    explicit IniFile(QString path, CodePage codePage = CodePage::Windows1252);

    const QString& path() const { return path_; }

    // Reads the file, replacing what is held. A missing file gives an empty
    // document and true. A file that exists but cannot be read gives false,
    // an empty document and the reason in *error.
    bool Load(QString* error = nullptr);

    // Writes the whole document atomically: a failure leaves the old file as
    // it was. Throws IniError when the file cannot be written.
    void Save() const;

    QStringList Sections() const;
    bool SectionExists(const QString& section) const;
    // Adds an empty section at the end when it does not exist yet.
    void CreateSection(const QString& section);
    void RemoveSection(const QString& section);

    QStringList Keys(const QString& section) const;
    bool KeyExists(const QString& section, const QString& key) const;
    std::optional<QString> Value(const QString& section, const QString& key) const;
    void RemoveKey(const QString& section, const QString& key);

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    int ReadInt(const QString& section, const QString& key, int defaultValue) const;
    double ReadDouble(const QString& section, const QString& key, double defaultValue) const;

    // Writing changes the key in place, or adds it after the last entry of its
    // section; a missing section is created at the end. Line breaks in a value
    // become blanks, and a value with outer blanks or outer quotes is quoted so
    // that it reads back unchanged. Names must not hold line breaks, a key
    // must not hold '=' nor a section ']' (std::invalid_argument).
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteInt(const QString& section, const QString& key, int value);
    void WriteDouble(const QString& section, const QString& key, double value);

private:
    struct Line {
        QString raw;   // the text as read, or as last written
        QString key;   // empty when the line is no entry
        QString value; // unquoted value of an entry
        bool entry = false;
    };
    struct Section {
        QString name;
        QString header;
        std::vector<Line> lines;
    };

    const Section* FindSection(const QString& name) const;
    Section* FindSection(const QString& name);
    static const Line* FindEntry(const Section& section, const QString& key);
    static Line* FindEntry(Section& section, const QString& key);

    QString path_;
    CodePage codePage_;
    QString lineEnd_ = QStringLiteral("\r\n");
    std::vector<Line> preamble_; // lines before the first section
    std::vector<Section> sections_;
};

} // namespace orvel
