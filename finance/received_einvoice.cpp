/*
 * Copies the part of an e-invoice that a viewer can parse into the work directory. The source is
 * checked and read under a size limit, cut from the line of its first "<?", and written through
 * QSaveFile. Each failure returns at once with an empty path and a message, and success returns a
 * path with an empty message.
 */
#include "finance/received_einvoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orvel {

std::optional<QByteArray> XmlFromFirstProcessingInstruction(const QByteArray& file) {
    const qsizetype mark = file.indexOf("<?");
    if (mark < 0)
        return std::nullopt;
    // A line ends at LF, CR or CRLF; the line holding the mark is taken whole.
    qsizetype start = mark;
    // Walks back to the line's start: in "env\nab<?xml" the mark is at 6 and the copy starts at 4,
    // keeping "ab".
    while (start > 0 && file.at(start - 1) != '\n' && file.at(start - 1) != '\r')
        --start;
    return file.mid(start);
}

ReceivedEInvoiceCopy CopyReceivedEInvoice(const QString& source, const QString& workDirectory) {
    const QString name = QFileInfo(source).fileName();
    QFile in(source);
    if (source.trimmed().isEmpty())
        return {{}, QStringLiteral("Verkkolaskun tiedostoa ei ole valittu.")};
    if (QFileInfo(source).isDir())
        return {{}, QStringLiteral("%1 on kansio: valitse sen verkkolasku.").arg(source)};
    if (!in.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Verkkolaskua %1 ei voi lukea: %2").arg(source, in.errorString())};
    if (in.size() > kMaxReceivedEInvoiceBytes)
        return {{}, QStringLiteral("Tiedosto %1 on liian suuri verkkolaskuksi.").arg(name)};
    // One byte past the limit is asked for, so a file that grew after the size check is still
    // noticed.
    const QByteArray bytes = in.read(kMaxReceivedEInvoiceBytes + 1);
    if (bytes.size() > kMaxReceivedEInvoiceBytes)
        return {{}, QStringLiteral("Tiedosto %1 on liian suuri verkkolaskuksi.").arg(name)};
    const std::optional<QByteArray> xml = XmlFromFirstProcessingInstruction(bytes);
    if (!xml)
        return {{}, QStringLiteral("Tiedosto %1 ei ole XML-muotoinen verkkolasku.").arg(name)};
    const QString path = QDir(workDirectory).filePath(QStringLiteral("Verkkolasku.xml"));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(*xml) != xml->size() || !out.commit())
        return {{}, QStringLiteral("Tiedostoa %1 ei voi kirjoittaa: %2").arg(path, out.errorString())};
    return {path, {}};
}

} // namespace orvel
