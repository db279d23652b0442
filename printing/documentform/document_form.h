#pragma once

#include "platform/print/report.h"
#include "printing/documentform/form_layout.h"
#include "printing/documentform/row_cells.h"

#include <QFont>
#include <QHash>
#include <QString>

namespace orvel {

// What every printed document form shares, whatever it prints (sales
// documents, offers, purchase orders): an A4 report with a page header band,
// a detail band of one line per document row and a page footer band; the six
// document fonts of the print settings; the named labels, rules and images of
// the bands, all off until a block turns them on; the print layout that moves
// and hides them; the captions a layout may replace; the logo and the page
// number. Positions are millimetres inside the band.
class DocumentForm {
public:
    // headerEntries: the layout's header items 1 to headerEntries.
    explicit DocumentForm(int headerEntries = AppliedPrintLayout::kSalesHeadEntries);
    virtual ~DocumentForm();
    DocumentForm(const DocumentForm&) = delete;
    DocumentForm& operator=(const DocumentForm&) = delete;

    // A label of a band by its name, made (disabled, empty, normal font) on
    // first use.
    TextItem& HeaderLabel(const QString& name);
    TextItem& DataLabel(const QString& name);
    TextItem& FooterLabel(const QString& name);
    // The label if it exists.
    TextItem* FindLabel(const QString& name) const;
    // Rules and images by name, made (disabled) on first use.
    LineItem& HeaderLine(const QString& name);
    LineItem& FooterLine(const QString& name);
    ImageItem& HeaderImage(const QString& name);
    ImageItem& FooterImage(const QString& name);
    // The rule or image if it exists.
    LineItem* Line(const QString& name) const;
    ImageItem* Image(const QString& name) const;
    // Places a label by the layout: shown flag and offsets of its header or
    // footer id added to the built-in position (left, top in mm).
    void PlaceHeaderItem(TextItem& label, int id, double left, double top);
    void PlaceFooterItem(TextItem& label, int id, double left, double top);

    // Assigns the row font to every column heading and row cell.
    void SetRowFont(const QFont& font);
    // The document font of a RowFontChoice (row, normal or small).
    QFont RowFontOfChoice(int choice) const;

    // The company logo (path; by default "Logo.bmp" of the start directory),
    // as header item 20 in the top-left corner; stretched to LogoWidth x
    // LogoHeight mm when both are set, and the company name then starts right
    // of it (CompanyNameIndent). A missing file prints no logo; a file that is
    // no readable picture prints none either, with a warning in the log.
    void LoadLogo(const QString& path = {});

    // The page number label (HOtSivu, header item 14): when the document has
    // more than one page, PageCaption, the page and " / " and the page count,
    // ending at the band's right edge. Returns the page number it counts
    // (the larger of the engine's and PageCounter, PageCounter alone in an
    // RTF layout), which is the last page when it equals PageCount.
    int PlacePageNumber(int pageNumber);

    double BandWidth() const { return Tuloste.page.PrintableWidth(); }

    Report Tuloste;
    ReportBand* BandHeader = nullptr;
    ReportBand* BandData = nullptr;
    ReportBand* BandFooter = nullptr;

    // Set by the print driver for RTF output: a caption label carries its
    // value and the value label stays off.
    bool RtfLayout = false;
    // The prepared page count; 0 before the first pass.
    int PageCount = 0;
    // Set once the report was printed (also from the preview).
    bool PrintedFlag = false;
    // Pages started in this print run.
    int PageCounter = 0;
    // One sixth of an inch: every block line is a multiple of it.
    double LineHeight = 25.4 / 6.0;
    // Where the company name starts when the logo has a size of its own.
    double CompanyNameIndent = 0;
    DocumentFormLayout Layout;

    // The six document fonts of the print settings.
    QFont CompanyFont;
    QFont HeadingFont;
    QFont NormalFont;
    QFont SmallFont;
    QFont RowFont;
    QFont CustomerFont;

    // Texts put before values; a layout may replace them (ApplyLayoutCaptions).
    QString PageCaption = QStringLiteral("Sivu");
    QString PhoneCaption = QStringLiteral("Puhelin : ");
    QString WwwCaption = QStringLiteral("Kotisivu : ");
    QString FaxCaption = QStringLiteral("Faksi : ");
    QString EmailCaption = QStringLiteral("Email : ");
    QString FooterPhoneCaption = QStringLiteral("Puhelin : ");
    QString FooterFaxCaption = QStringLiteral("Faksi : ");
    QString FooterEmailCaption = QStringLiteral("Email : ");
    QString BusinessIdCaption = QStringLiteral("Y-tunnus : ");
    QString DomicileCaption = QStringLiteral("Kotipaikka : ");
    QString BanksCaption = QStringLiteral("Pankit : ");
    QString VatInclCaption = QStringLiteral("Sis. alv % ");

protected:
    // The layout's texts in place of the shared captions and of the column
    // headings (an empty text keeps them).
    void ApplyLayoutCaptions();

private:
    TextItem& LabelOn(ReportBand& band, const QString& name);
    LineItem& LineOn(ReportBand& band, const QString& name);
    ImageItem& ImageOn(ReportBand& band, const QString& name);

    QHash<QString, TextItem*> labels_;
    QHash<QString, LineItem*> lines_;
    QHash<QString, ImageItem*> images_;
};

// A document font from its name, size (points) and style bits (1 bold,
// 2 italic, 4 underline).
QFont DocumentStyleFont(const QString& name, int size, int style);

} // namespace orvel
