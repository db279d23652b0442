/*
 * Writes a prepared document to a PDF file, one PDF page for each prepared page. The path is
 * tested first, then title, metadata and the first page's layout are set before the painter
 * starts, because starting it opens page one. Later pages set their layout and then begin a new
 * page, and a single drawer paints them all.
 */
#include "platform/print/outputs.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace orvel {

namespace {

// Must stay equal to kMeasureDpi in page_setup.cpp, or measured text widths may no longer match
// the drawn ones.
constexpr int kPdfDpi = 1200;

// Zero margins put the origin at the corner of the paper, from which the prepared positions are
// scaled without an offset.
QPageLayout LayoutOf(const PageSetup& setup) {
    return QPageLayout(setup.customPaper.isEmpty() ? QPageSize(QPageSize::A4)
                                                   : QPageSize(setup.customPaper, QPageSize::Millimeter),
                       setup.orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString XmlEscaped(const QString& text) {
    // A title such as "A & B" would otherwise make the XML malformed.
    return text.toHtmlEscaped();
}

// Qt's PDF writer has no author entry; the document's XMP metadata carries it.
QByteArray Metadata(const PreparedDocument& document) {
    // Both texts go into one arg() call, so a title that itself contains "%2" is not replaced by
    // the author.
    const QString xmp =
        QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
                       "<x:xmpmeta xmlns:x='adobe:ns:meta/'>"
                       "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                       "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
                       "xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>"
                       "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>"
                       "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>"
                       "<pdf:Producer>Orvel</pdf:Producer><xmp:CreatorTool>Orvel</xmp:CreatorTool>"
                       "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>")
            .arg(XmlEscaped(document.title), XmlEscaped(document.author));
    return xmp.toUtf8();
}

} // namespace

void WritePdf(const PreparedDocument& document, const QString& path) {
    {
        // The probe supplies the system's reason for a failure. Opening it creates the file or
        // empties an existing one, and the block closes it before the writer opens the same path.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw PrintError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa: %2").arg(path, probe.errorString()));
    }
    QPdfWriter writer(path);
    writer.setResolution(kPdfDpi);
    writer.setTitle(document.title);
    writer.setCreator(document.author.isEmpty() ? QStringLiteral("Orvel") : document.author);
    writer.setDocumentXmpMetadata(Metadata(document));
    if (!document.pages.empty())
        writer.setPageLayout(LayoutOf(document.pages.front().setup));
    QPainter painter;
    if (!painter.begin(&writer))
        throw PrintError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa").arg(path));
    // One drawer for the whole file: the writer carries the painter's pen
    // over to the next page, so it need not be set again there.
    PreparedPageDrawer drawer(painter, kPdfDpi / kMmPerInch);
    for (int i = 0; i < document.PageCount(); ++i) {
        if (i > 0) {
            // Comes before newPage(), since a changed layout applies to the page started next.
            writer.setPageLayout(LayoutOf(document.pages[static_cast<size_t>(i)].setup));
            writer.newPage();
        }
        drawer.Draw(document, i);
    }
    painter.end();
}

} // namespace orvel
