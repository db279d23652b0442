#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvel {

// A received e-invoice often comes with lines ahead of its XML document (an
// envelope without a declaration of its own). What is shown is the file from
// the first line that holds "<?" on, copied unchanged.

// The largest file taken: an e-invoice with its attachments is far smaller,
// and a file from outside is never read without bound.
inline constexpr qint64 kMaxReceivedEInvoiceBytes = 64 * 1024 * 1024;

// The file from the start of the first line holding "<?"; nullopt when no
// line does.
std::optional<QByteArray> XmlFromFirstProcessingInstruction(const QByteArray& file);

// The copy made of a received e-invoice: the path written, or a Finnish
// message saying why there is none.
struct ReceivedEInvoiceCopy {
    QString path;
    QString error;
};

// Reads the file named `source`, cuts away what stands before its XML and
// writes the rest as "Verkkolasku.xml" in `workDirectory`, replacing an
// earlier copy.
ReceivedEInvoiceCopy CopyReceivedEInvoice(const QString& source, const QString& workDirectory);

} // namespace orvel
