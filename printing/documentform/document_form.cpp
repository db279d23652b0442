/*
 * Builds the page that printed documents share: three bands, the fonts from the settings, and
 * labels, lines and pictures that are created the first time their name is asked for. Later calls
 * with the same name return the same item, so separate steps can fill, place and hide it. The
 * layout supplies shown flags, offsets and replacement captions, and must be filled in before the
 * steps that read it. Captions and logo come before the company header block, which copies the
 * caption texts and uses the indent that the logo leaves.
 */
#include "printing/documentform/document_form.h"

#include "core/settings_values.h"
#include "platform/print/page_setup.h"
#include "printing/printing_logging.h"

#include <QFileInfo>

#include <algorithm>

namespace orvel {

namespace {

// The box the logo is shown centred in when the settings give it no size.
constexpr double kFormLogoBoxWidth = 40.0;
// A picture smaller than the box keeps its size and is centred; a larger one is scaled down with
// its proportions kept.
constexpr double kFormLogoBoxHeight = 20.0;

} // namespace

QString RowCellName(int cell) {
    // Tested before the Fixed1 range, so the comment cell gets its own name whatever its number
    // is.
    if (cell == RowCell::Comment)
        return QStringLiteral("RDK");
    if (cell >= RowCell::Fixed1)
        return QStringLiteral("RDFix%1").arg(cell - RowCell::Fixed1 + 1);
    return QStringLiteral("RD%1").arg(cell);
}

QString RowHeadingName(int cell) {
    if (cell >= RowCell::Fixed1)
        return QStringLiteral("ROFix%1").arg(cell - RowCell::Fixed1 + 1);
    return QStringLiteral("RO%1").arg(cell);
}

// The style is a set of bits: 1 and 2 go to DocumentFont as its two flags and 4 underlines, so 5
// means the first flag with an underline.
QFont DocumentStyleFont(const QString& name, int size, int style) {
    QFont font = DocumentFont(name, size, (style & 1) != 0, (style & 2) != 0);
    font.setUnderline((style & 4) != 0);
    return font;
}

DocumentForm::DocumentForm(int headerEntries) : Layout(headerEntries) {
    // A4 portrait with 10 mm margins all round.
    Tuloste.page = PageSetup{};
    Tuloste.title = QStringLiteral("Orvel");
    // The bands must exist before any label is asked for, since the label functions dereference
    // these pointers.
    BandHeader = &Tuloste.AddBand(BandKind::PageHeader, 0);
    BandData = &Tuloste.AddBand(BandKind::Detail, LineHeight);
    BandFooter = &Tuloste.AddBand(BandKind::PageFooter, 0);

    const SettingsValues& s = Settings();
    CompanyFont = DocumentStyleFont(s.DocCompanyFontName, s.DocCompanyFontSize, s.DocCompanyFontStyle);
    HeadingFont = DocumentStyleFont(s.DocHeadingFontName, s.DocHeadingFontSize, s.DocHeadingFontStyle);
    NormalFont = DocumentStyleFont(s.DocNormalFontName, s.DocNormalFontSize, s.DocNormalFontStyle);
    SmallFont = DocumentStyleFont(s.DocSmallFontName, s.DocSmallFontSize, s.DocSmallFontStyle);
    RowFont = DocumentStyleFont(s.DocRowFontName, s.DocRowFontSize, s.DocRowFontStyle);
    CustomerFont = DocumentStyleFont(s.DocCustomerFontName, s.DocCustomerFontSize, s.DocCustomerFontStyle);
    // Every cell of the detail band exists from the start, off until a line
    // turns it on.
    for (int cell = 0; cell < RowCell::Count; ++cell)
        DataLabel(RowCellName(cell)).font = RowFont;
}

DocumentForm::~DocumentForm() = default;

// The lookup goes by name alone, across all bands: a name already used in one band returns that
// item even when another band is passed. Names must therefore differ between bands. A new label
// starts disabled, in the normal font, until it is placed or turned on.
TextItem& DocumentForm::LabelOn(ReportBand& band, const QString& name) {
    if (TextItem* existing = labels_.value(name))
        return *existing;
    TextItem& label = band.Add<TextItem>(QRectF(0, 0, 0, LineHeight));
    label.enabled = false;
    label.font = NormalFont;
    label.autoSize = true;
    // The map keeps the item's address, so the item has to stay where the band created it.
    labels_.insert(name, &label);
    return label;
}

LineItem& DocumentForm::LineOn(ReportBand& band, const QString& name) {
    if (LineItem* existing = lines_.value(name))
        return *existing;
    LineItem& line = band.Add<LineItem>({});
    line.enabled = false;
    lines_.insert(name, &line);
    return line;
}

ImageItem& DocumentForm::ImageOn(ReportBand& band, const QString& name) {
    if (ImageItem* existing = images_.value(name))
        return *existing;
    ImageItem& image = band.Add<ImageItem>({});
    image.enabled = false;
    images_.insert(name, &image);
    return image;
}

TextItem& DocumentForm::HeaderLabel(const QString& name) {
    return LabelOn(*BandHeader, name);
}
TextItem& DocumentForm::DataLabel(const QString& name) {
    TextItem& label = LabelOn(*BandData, name);
    // Set on every call, so automatic sizing turned on for a detail label lasts only until the
    // next lookup.
    label.autoSize = false;
    return label;
}
TextItem& DocumentForm::FooterLabel(const QString& name) {
    return LabelOn(*BandFooter, name);
}
// Unlike the functions above, this never creates a label: an unknown name gives null. Line and
// Image below do the same.
TextItem* DocumentForm::FindLabel(const QString& name) const {
    return labels_.value(name);
}
LineItem& DocumentForm::HeaderLine(const QString& name) {
    return LineOn(*BandHeader, name);
}
LineItem& DocumentForm::FooterLine(const QString& name) {
    return LineOn(*BandFooter, name);
}
ImageItem& DocumentForm::HeaderImage(const QString& name) {
    return ImageOn(*BandHeader, name);
}
ImageItem& DocumentForm::FooterImage(const QString& name) {
    return ImageOn(*BandFooter, name);
}
LineItem* DocumentForm::Line(const QString& name) const {
    return lines_.value(name);
}
ImageItem* DocumentForm::Image(const QString& name) const {
    return images_.value(name);
}

void DocumentForm::PlaceHeaderItem(TextItem& label, int id, double left, double top) {
    // The layout flag overwrites whatever enabled was before.
    label.enabled = Layout.HeaderShown(id);
    // moveTo keeps the item's size and only shifts its corner, by the layout's offset for this id.
    label.geometry.moveTo(left + Layout.HeaderX(id), top + Layout.HeaderY(id));
}

void DocumentForm::PlaceFooterItem(TextItem& label, int id, double left, double top) {
    label.enabled = Layout.FooterShown(id);
    label.geometry.moveTo(left + Layout.FooterX(id), top + Layout.FooterY(id));
}

void DocumentForm::SetRowFont(const QFont& font) {
    RowFont = font;
    for (int cell = 0; cell < RowCell::Count; ++cell) {
        DataLabel(RowCellName(cell)).font = font;
        // The comment cell has no heading. The other headings are created here when they do not
        // exist yet.
        if (cell != RowCell::Comment)
            HeaderLabel(RowHeadingName(cell)).font = font;
    }
}

// Reads the settings and not the font members, so the default choice still gives the configured
// row font after SetRowFont has replaced RowFont.
QFont DocumentForm::RowFontOfChoice(int choice) const {
    const SettingsValues& s = Settings();
    switch (choice) {
    case RowFontChoice::Normal:
        return DocumentStyleFont(s.DocNormalFontName, s.DocNormalFontSize, s.DocNormalFontStyle);
    case RowFontChoice::Small:
        return DocumentStyleFont(s.DocSmallFontName, s.DocSmallFontSize, s.DocSmallFontStyle);
    default:
        return DocumentStyleFont(s.DocRowFontName, s.DocRowFontSize, s.DocRowFontStyle);
    }
}

void DocumentForm::ApplyLayoutCaptions() {
    auto replace = [](QString& text, const QString& layoutText) {
        // An empty layout text keeps the caption that is already there.
        if (!layoutText.isEmpty())
            text = layoutText;
    };
    const struct {
        int id;
        QString* text;
    } prefixes[] = {
        {4, &PhoneCaption},      {6, &WwwCaption},           {8, &FaxCaption},         {10, &EmailCaption},
        {14, &PageCaption},      {405, &FooterPhoneCaption}, {407, &FooterFaxCaption}, {409, &FooterEmailCaption},
        {413, &DomicileCaption}, {415, &BusinessIdCaption},  {418, &BanksCaption},     {492, &VatInclCaption},
    };
    // Ids from 401 up belong to the footer, the lower ones to the header.
    for (const auto& prefix : prefixes)
        replace(*prefix.text, prefix.id >= 401 ? Layout.FooterText(prefix.id) : Layout.HeaderText(prefix.id));
    for (int n = 1; n < RowCell::Count; ++n)
        replace(HeaderLabel(RowHeadingName(n)).text, Layout.ColumnHeading(n));
}

void DocumentForm::LoadLogo(const QString& path) {
    ImageItem& logo = HeaderImage(QStringLiteral("ImageLogo"));
    // Picture, flag and indent are cleared first, so a missing or unreadable file leaves no trace
    // of a logo loaded before.
    logo.image = QImage();
    logo.enabled = false;
    CompanyNameIndent = 0;
    const QString file = path.isEmpty() ? StartDirectory() + QStringLiteral("/Logo.bmp") : path;
    if (!QFileInfo::exists(file))
        return;
    if (!logo.LoadFile(file)) {
        qCWarning(lcPrinting) << "The logo" << file << "is not a readable picture; documents print without it";
        return;
    }
    logo.enabled = Layout.HeaderShown(20);
    const double left = Layout.HeaderX(20);
    const double top = Layout.HeaderY(20);
    const SettingsValues& s = Settings();
    if (s.LogoWidth > 0 && s.LogoHeight > 0) {
        logo.geometry = QRectF(left, top, s.LogoWidth, s.LogoHeight);
        // Only a logo with a configured size moves the company name, by its width and 1 mm.
        CompanyNameIndent = s.LogoWidth + 1.0;
        return;
    }
    // At its own size, made smaller only when it would not fit its box.
    const QImage& image = logo.image;
    // Dots per millimetre as stored in the picture, or 96 dots per inch when it stores none.
    const double perMm = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / 1000.0 : 96.0 / 25.4;
    double width = image.width() / perMm;
    double height = image.height() / (image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() / 1000.0 : perMm);
    // The 1.0 prevents enlarging. A picture of 400 x 100 dots at 4 per mm is 100 x 25 mm; the
    // scale is min(1, 0.4, 0.8) = 0.4, so it prints as 40 x 10 mm, 5 mm below the box's top.
    const double scale = std::min({1.0, kFormLogoBoxWidth / width, kFormLogoBoxHeight / height});
    width *= scale;
    height *= scale;
    logo.geometry =
        QRectF(left + (kFormLogoBoxWidth - width) / 2, top + (kFormLogoBoxHeight - height) / 2, width, height);
}

// Advances the page counter when the document has several pages, so it should run once for each
// page. Returns the number shown, or pageNumber unchanged for a document of one page.
int DocumentForm::PlacePageNumber(int pageNumber) {
    int pageNo = pageNumber;
    TextItem& page = HeaderLabel(QStringLiteral("HOtSivu"));
    if (PageCount > 1) {
        page.enabled = Layout.HeaderShown(14);
        PageCounter += 1;
        // An RTF layout numbers by the counter alone; otherwise a higher number from the caller
        // wins, so page 4 stays 4 when the counter is at 2.
        pageNo = RtfLayout ? PageCounter : std::max(pageNo, PageCounter);
        page.text = PageCaption + QLatin1Char(' ') + QString::number(pageNo) + QStringLiteral(" / ") +
                    QString::number(PageCount);
        // Right-aligned at the band's right edge, moved by the layout.
        page.alignment = Qt::AlignRight | Qt::AlignTop;
        const double right = BandWidth() + Layout.HeaderX(14) - (RtfLayout ? 30.0 : 0.0);
        // Only the horizontal place and the size are set; the top is kept from before. On a band
        // 190 mm wide with no offset the box runs from 130 to 190, or from 100 to 160 in an RTF
        // layout.
        page.geometry = QRectF(right - 60.0, page.geometry.top(), 60.0, LineHeight);
    } else {
        page.enabled = false;
    }
    return pageNo;
}

} // namespace orvel
