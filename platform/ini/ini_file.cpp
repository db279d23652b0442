/*
 * Keeps an INI document as a list of lines, each with its raw text beside the parsed key and
 * value. Load fills the preamble and the sections, lookups compare the parsed names, and Save
 * writes only the raw text, which is how untouched lines keep their spelling. A change must
 * therefore update raw and the parsed fields together. The typed reads all go through Value and
 * the typed writes through WriteString, so name checks, quoting and placement happen in one place.
 * Nothing reaches the disk until Save is called.
 */
#include "platform/ini/ini_file.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace orvel {

namespace {

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

// One pair of matching quotes around a value is not part of it, so a value
// written quoted by hand reads the same as one written bare.
QString Unquote(const QString& value) {
    // The size test keeps a lone quote, which is both the front and the back of its value, from
    // being stripped to nothing.
    if (value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back())
        return value.mid(1, value.size() - 2);
    return value;
}

// A line break in a value would end the entry and could start a new one.
QString OneLine(QString value) {
    // CRLF goes first so that it becomes one blank; the single replacements would make two of it.
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

// The counterpart of the trimming and Unquote in Load. A value that already has outer quotes gets
// a second pair: 'x' is written as "'x'", and reading strips only the outer pair. Without it the
// value's own quotes would be lost.
QString ValueText(const QString& value) {
    if (value.isEmpty())
        return value;
    const bool outerBlank = value.front().isSpace() || value.back().isSpace();
    const bool outerQuotes = value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back();
    if (outerBlank || outerQuotes)
        return u'"' + value + u'"';
    return value;
}

// The forbidden character is the one Load ends the name at: ']' for a section, '=' for a key. A
// name holding it would read back shorter than it was written.
void CheckName(const QString& name, QChar forbidden) {
    if (name.contains(u'\r') || name.contains(u'\n') || name.contains(forbidden))
        throw std::invalid_argument("invalid INI name: " + name.toStdString());
}

} // namespace

// toStdString gives UTF-8, which message() relies on when it decodes what().
IniError::IniError(const QString& message) : std::runtime_error(message.toStdString()) {}

IniFile::IniFile(QString path, CodePage codePage) : path_(std::move(path)), codePage_(codePage) {}

bool IniFile::Load(QString* error) {
    // Cleared before the file is opened, so a failed read leaves an empty document and not the
    // previous one.
    preamble_.clear();
    sections_.clear();
    lineEnd_ = QStringLiteral("\r\n");

    QFile file(path_);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Tiedostoa %1 ei voi lukea: %2").arg(path_, file.errorString());
        return false;
    }
    const QString text = DecodeCodePage(file.readAll(), codePage_);
    // A single CRLF anywhere selects CRLF for the whole document, so a file with mixed line ends
    // is saved with one kind. A file without line breaks keeps the CRLF default.
    if (!text.contains(QStringLiteral("\r\n")) && text.contains(u'\n'))
        lineEnd_ = QStringLiteral("\n");

    QStringList lines = text.split(u'\n');
    // "a=1\n" splits into "a=1" and an empty piece. Save ends each line itself, so keeping that
    // piece would add a blank line at every load and save.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QString raw : lines) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(u'[')) {
            Section section;
            const qsizetype close = trimmed.indexOf(u']');
            // Without a closing bracket the rest of the line is the name. Text after the bracket
            // is ignored here but survives in the header.
            section.name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
            section.header = raw;
            sections_.push_back(std::move(section));
            continue;
        }
        Line line;
        line.raw = raw;
        const qsizetype eq = trimmed.indexOf(u'=');
        // A line that starts with '=' has no key, so like comments and blank lines it is kept only
        // as raw text.
        if (eq > 0 && !trimmed.startsWith(u';')) {
            line.entry = true;
            line.key = trimmed.left(eq).trimmed();
            // Blanks are trimmed before the quotes come off, so blanks inside the quotes stay part
            // of the value.
            line.value = Unquote(trimmed.mid(eq + 1).trimmed());
        }
        (sections_.empty() ? preamble_ : sections_.back().lines).push_back(std::move(line));
    }
    return true;
}

void IniFile::Save() const {
    QString text;
    auto add = [&](const QString& line) {
        text += line;
        text += lineEnd_;
    };
    for (const Line& line : preamble_)
        add(line.raw);
    for (const Section& section : sections_) {
        add(section.header);
        for (const Line& line : section.lines)
            add(line.raw);
    }

    // QSaveFile writes to a temporary file that replaces the target only in commit(). Leaving by
    // an exception before that discards it.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        throw IniError(QStringLiteral("Tiedostoon %1 ei voi kirjoittaa: %2").arg(path_, file.errorString()));
    const QByteArray bytes = EncodeCodePage(text, codePage_);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw IniError(QStringLiteral("Tiedostoon %1 ei voi kirjoittaa: %2").arg(path_, file.errorString()));
}

const IniFile::Section* IniFile::FindSection(const QString& name) const {
    for (const Section& section : sections_) {
        if (SameName(section.name, name))
            return &section;
    }
    return nullptr;
}

IniFile::Section* IniFile::FindSection(const QString& name) {
    // The cast is allowed because this overload runs on a non-const object; the search itself
    // stays in one place.
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const IniFile::Line* IniFile::FindEntry(const Section& section, const QString& key) {
    for (const Line& line : section.lines) {
        if (line.entry && SameName(line.key, key))
            return &line;
    }
    return nullptr;
}

IniFile::Line* IniFile::FindEntry(Section& section, const QString& key) {
    return const_cast<Line*>(FindEntry(std::as_const(section), key));
}

QStringList IniFile::Sections() const {
    QStringList names;
    for (const Section& section : sections_)
        names << section.name;
    return names;
}

bool IniFile::SectionExists(const QString& section) const {
    return FindSection(section) != nullptr;
}

void IniFile::CreateSection(const QString& section) {
    // Checked before anything changes, so a bad name throws with the document untouched.
    CheckName(section, u']');
    if (FindSection(section))
        return;
    // A blank line keeps the new section apart from what is above it.
    std::vector<Line>& last = sections_.empty() ? preamble_ : sections_.back().lines;
    const bool documentEmpty = sections_.empty() && preamble_.empty();
    // An empty list here means that a bare header, or nothing but earlier headers, stands above,
    // so it also gets the blank line. Only a wholly empty document or an existing blank last line
    // goes without.
    if (!documentEmpty && (last.empty() || !last.back().raw.trimmed().isEmpty()))
        last.push_back(Line{});
    Section added;
    added.name = section;
    added.header = u'[' + section + u']';
    sections_.push_back(std::move(added));
}

void IniFile::RemoveSection(const QString& section) {
    // Erases every section of this name with its comments. Removing only the first would bring a
    // later duplicate into view, since lookups take the first match.
    sections_.erase(
        std::remove_if(sections_.begin(), sections_.end(), [&](const Section& s) { return SameName(s.name, section); }),
        sections_.end());
}

QStringList IniFile::Keys(const QString& section) const {
    QStringList keys;
    if (const Section* found = FindSection(section)) {
        for (const Line& line : found->lines) {
            if (line.entry)
                keys << line.key;
        }
    }
    return keys;
}

bool IniFile::KeyExists(const QString& section, const QString& key) const {
    return Value(section, key).has_value();
}

// An entry with empty text ("key=") gives an empty string, not nullopt, so ReadString returns the
// empty text and not its default.
std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
    const Section* found = FindSection(section);
    if (!found)
        return std::nullopt;
    const Line* line = FindEntry(*found, key);
    if (!line)
        return std::nullopt;
    return line->value;
}

void IniFile::RemoveKey(const QString& section, const QString& key) {
    Section* found = FindSection(section);
    if (!found)
        return;
    auto& lines = found->lines;
    // Duplicates go too; otherwise the next equal key would take over the value.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const Line& line) { return line.entry && SameName(line.key, key); }),
                lines.end());
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    return Value(section, key).value_or(defaultValue);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    const std::optional<QString> value = Value(section, key);
    if (!value)
        return defaultValue;
    const QString text = value->trimmed().toLower();
    if (text == u"true" || text == u"yes" || text == u"on")
        return true;
    if (text == u"false" || text == u"no" || text == u"off")
        return false;
    // Any other text must be a whole number: "2" and "-1" are true, "0" is false, and "maybe" or
    // an empty value gives the default.
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    return ok ? number != 0 : defaultValue;
}

int IniFile::ReadInt(const QString& section, const QString& key, int defaultValue) const {
    const std::optional<QString> value = Value(section, key);
    if (!value)
        return defaultValue;
    const QString text = value->trimmed();
    bool ok = false;
    // The fixed base 10 reads "010" as 10, not as octal. "$1F" and "0x1F" fail here and give 31
    // below. A number outside the range of int also clears ok and ends as the default.
    int number = text.toInt(&ok, 10);
    if (!ok && text.startsWith(u'$')) // "$1F": the hexadecimal form older settings files hold
        number = text.mid(1).toInt(&ok, 16);
    if (!ok && text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        number = text.mid(2).toInt(&ok, 16);
    return ok ? number : defaultValue;
}

double IniFile::ReadDouble(const QString& section, const QString& key, double defaultValue) const {
    const std::optional<QString> value = Value(section, key);
    if (!value)
        return defaultValue;
    // Files written on a Finnish workstation use the decimal comma.
    QString text = value->trimmed();
    // Only a decimal separator is supported: "1,5" reads as 1.5, but "1.234,5" turns into
    // "1.234.5", fails to convert and gives the default.
    text.replace(u',', u'.');
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? number : defaultValue;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& text) {
    // The key is checked before CreateSection, so a bad key does not leave a new empty section
    // behind.
    CheckName(key, u'=');
    const QString value = OneLine(text);
    CreateSection(section);
    // CreateSection has just made sure of a match, so the pointer is not null.
    Section& target = *FindSection(section);
    if (Line* line = FindEntry(target, key)) {
        line->value = value;
        // The key keeps the spelling it has in the file, even when the caller's differs in case.
        line->raw = line->key + u'=' + ValueText(value);
        return;
    }
    Line line;
    line.entry = true;
    line.key = key;
    line.value = value;
    line.raw = key + u'=' + ValueText(value);
    // base() of the reverse iterator points just past the last entry. With the lines "a=1", "b=2"
    // and a blank one, the new entry goes to index 2, before the blank line. Without entries it
    // points to the start, so the new one comes directly under the header.
    auto lastEntry = std::find_if(target.lines.rbegin(), target.lines.rend(), [](const Line& l) { return l.entry; });
    target.lines.insert(lastEntry.base(), std::move(line));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteInt(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteDouble(const QString& section, const QString& key, double value) {
    // The shortest text that converts back to the same double: 0.1 is written "0.1", without
    // trailing digits.
    WriteString(section, key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

} // namespace orvel
