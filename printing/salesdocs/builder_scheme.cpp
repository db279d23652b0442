/*
 * Holds the steps that the builders of the sales document kinds share. BeginBuild comes first: it
 * resets the form, loads captions and layout when none is loaded, and hides the order items, so
 * that a builder shows just what it places. The placing functions then put header and footer items
 * at text lines, shifted by the offsets of the form's layout. Some of them measure items placed
 * earlier, so the date must precede the list barcode, and the column headings the product barcode.
 */
#include "printing/salesdocs/builder_scheme.h"

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/registers/register_objects_staff.h"
#include "printing/salesdocs/document_blocks.h"
#include "printing/salesdocs/document_texts.h"
#include "printing/salesdocs/sales_document_form.h"
#include "sales/model/sales_order.h"

#include <QDate>

#include <algorithm>
#include <stdexcept>

namespace orvel {

namespace {

// The header items of the order data, which the builders of the kinds place
// differently or not at all.
const char* const kOrderItems[] = {
    "HOtNumero",        "HTKeNumero",       "HOtPaiva",          "HTKePaiva",        "HTKeLaheteaika",
    "HOtTilausnumero",  "HTKeTilausnumero", "HOtTilausmerkki",   "HTKeTilausmerkki", "HOtToimehto",
    "HTKeToimehto",     "HOtToimtapa",      "HTKeToimtapa",      "HOtAsiakasno",     "HTKeAsiakasno",
    "HOtViitteemme",    "HTKeViitteemme",   "HOtMaksuehto",      "HTKeMaksuehto",    "HOtLahetyspaiva",
    "HTKeLahetyspaiva", "HOtToimituspaiva", "HTKeToimituspaiva", "HOtLahetysno",     "HTKeLahetysno",
    "HOtKassapaiva",    "HTKeKassapaiva",   "HOtNettopaiva",     "HTKeNettopaiva",   "HOtHuomaika",
    "HTKeHuomaika",     "HOtViivkorko",     "HTKeViivkorko",     "HOtLaskupaiva",    "HTKeLaskupaiva",
    "HOtMyyja",         "HTKeMyyja",        "HOtKassaalen",      "HTKeKassaalen",    "HOtValKassaalen",
    "HOtToimpaiva",     "HTKeToimpaiva",    "HOtKasittelija",    "HTKeKasittelija",  "HOtYtunnus",
    "HTKeYtunnus",
};

// RowFontChoice::Row and any unknown choice share the default branch, so a row font is always set.
void ApplyRowFont(TUIQ3Myyntulo& form) {
    const SettingsValues& s = Settings();
    switch (form.Layout.RowFont) {
    case RowFontChoice::Normal:
        form.SetRowFont(DocumentStyleFont(s.DocNormalFontName, s.DocNormalFontSize, s.DocNormalFontStyle));
        break;
    case RowFontChoice::Small:
        form.SetRowFont(DocumentStyleFont(s.DocSmallFontName, s.DocSmallFontSize, s.DocSmallFontStyle));
        break;
    default:
        form.SetRowFont(DocumentStyleFont(s.DocRowFontName, s.DocRowFontSize, s.DocRowFontStyle));
        break;
    }
}

} // namespace

void BeginBuild(TUIQ3Myyntulo& form, int kind, int captionSet, bool cash) {
    // Checked before anything is changed, so a refused form keeps its state. The later steps
    // dereference the order without a test of their own.
    if (form.Order() == nullptr)
        throw std::invalid_argument("a sales document is built only for a document");
    const SettingsValues& s = Settings();
    form.DocumentPrintKind = kind;
    form.RowCellsPlaced = false;
    form.Cash = cash;
    form.RowSettings.reset();
    // Patient mode suppresses the two-line rows on delivery notes but has no effect on order
    // confirmations.
    form.TwoLineRows = (kind == DocumentPrintKind::DeliveryNote && s.DeliveryNoteBarcode && !s.PatientMode) ||
                       (kind == DocumentPrintKind::OrderConfirmation && s.OrderConfirmationBarcode);
    // Defaults come before SelectLayout so that a layout can override them. Once one is loaded, a
    // later build skips this block and keeps its captions and columns.
    if (!form.Layout.LayoutLoaded) {
        SetDefaultCaptions(form, captionSet);
        // A work order prints its rows in the normal font, its columns wider;
        // a layout may still choose otherwise.
        const bool workOrder = kind == DocumentPrintKind::WorkOrder;
        form.Layout.RowFont = workOrder ? RowFontChoice::Normal : RowFontChoice::Row;
        if (workOrder)
            form.Layout.ColumnWidthFactor = 1.2;
        ApplyRowFont(form);
        SetColumnCaptions(form);
        form.SetDefaultColumns();
        form.SelectLayout(cash);
        // Repeated because SelectLayout may have changed Layout.RowFont since the first call.
        ApplyRowFont(form);
    }
    // Runs on every build, outside the block above, so an item shown by an earlier build does not
    // linger when this kind leaves it out.
    for (const char* name : kOrderItems)
        form.HeaderLabel(QString::fromLatin1(name)).enabled = false;
    for (int n = 1; n <= 4; ++n)
        form.Line(QStringLiteral("HOtViiva%1").arg(n))->enabled = false;
    form.ImageListaean->enabled = false;
    form.ImageViivakoodi->enabled = false;
}

void SetReportTitle(TUIQ3Myyntulo& form, const QString& electronicTitle, const QString& title) {
    form.Tuloste.title = Settings().ElectronicPrinter.isEmpty() ? title : electronicTitle;
}

void SetPageMargins(TUIQ3Myyntulo& form, const DocumentPrintLayout& paper) {
    form.Tuloste.page.leftMargin = paper.LeftMargin;
    // The top margin is capped at 23, as on the purchase order.
    form.Tuloste.page.topMargin = std::min(paper.TopMargin, 23.0);
    form.Tuloste.page.bottomMargin = paper.BottomMargin;
}

TextItem& PlaceHeaderText(TUIQ3Myyntulo& form, const char* name, int id, const QString& text, double column,
                          double line) {
    TextItem& label = form.HeaderLabel(QString::fromLatin1(name));
    label.text = text;
    label.font = form.NormalFont;
    label.autoSize = true;
    label.alignment = Qt::AlignLeft | Qt::AlignTop;
    form.PlaceHeaderItem(label, id, column, line * form.LineHeight);
    return label;
}

void PlaceHeaderPair(TUIQ3Myyntulo& form, const char* caption, int captionId, const char* value, int valueId,
                     const QString& text, double captionColumn, double valueColumn, double line) {
    TextItem& label = form.HeaderLabel(QString::fromLatin1(caption));
    // The caption's own text is passed back in, so the wording from the defaults or the layout
    // survives the placing.
    PlaceHeaderText(form, caption, captionId, label.text, captionColumn, line);
    PlaceHeaderText(form, value, valueId, text, valueColumn, line);
}

void HideHeaderItems(TUIQ3Myyntulo& form, std::initializer_list<const char*> names) {
    // Call this after placing, as placing an item can switch it on again.
    for (const char* name : names)
        form.HeaderLabel(QString::fromLatin1(name)).enabled = false;
}

void PlaceHeaderRule(TUIQ3Myyntulo& form, const char* name, int id, double line, double left) {
    LineItem* rule = form.Line(QString::fromLatin1(name));
    const SalesFormLayout& layout = form.Layout;
    const double top = line * form.LineHeight + layout.HeaderY(id);
    rule->enabled = layout.HeaderShown(id);
    // The layout's horizontal offset moves the left end alone; the right end stays at the edge of
    // the band, so the rule grows or shrinks.
    rule->geometry = QRectF(QPointF(left + layout.HeaderX(id), top), QPointF(form.BandWidth(), top));
}

void PlaceTitle(TUIQ3Myyntulo& form, double column, double copyColumn, bool copyKeepsColumn) {
    TextItem& title = form.HeaderLabel(QStringLiteral("HOtLomake"));
    title.font = form.HeadingFont;
    title.autoSize = true;
    title.alignment = Qt::AlignLeft | Qt::AlignTop;
    form.PlaceHeaderItem(title, 12, column, 0);
    // Measured from where the title ended up, layout offset included.
    const double titleRight = title.geometry.left() + TextWidthMm(title.font, title.text);

    // ShowCopyMarker alone turns the marks on.
    TextItem& copy = form.HeaderLabel(QStringLiteral("HOtKopio"));
    TextItem& eInvoice = form.HeaderLabel(QStringLiteral("HOtVerkkolasku"));
    // Both marks are remembered here because PlaceHeaderItem can change whether an item is shown.
    // The copy mark then prints if it was on and the layout also shows item 13.
    const bool copyOn = copy.enabled;
    const bool eInvoiceOn = eInvoice.enabled;
    copy.font = form.NormalFont;
    copy.autoSize = true;
    // With a copy column of 120, a title ending at 130 pushes the mark to 135, while
    // copyKeepsColumn leaves it at 120 regardless.
    form.PlaceHeaderItem(copy, 13, !copyKeepsColumn && titleRight >= copyColumn ? titleRight + 5 : copyColumn, 0);
    copy.enabled = copyOn && copy.enabled;
    eInvoice.font = form.NormalFont;
    eInvoice.autoSize = true;
    // The e-invoice mark follows the copy mark by its text width, even when the copy mark is
    // hidden, so its position does not depend on whether this is a copy.
    eInvoice.geometry.moveTo(copy.geometry.left() + TextWidthMm(copy.font, copy.text) + 2, copy.geometry.top());
    eInvoice.enabled = eInvoiceOn;

    TextItem& page = form.HeaderLabel(QStringLiteral("HOtSivu"));
    page.font = form.NormalFont;
    // Only the height is set here; the horizontal position stays as it was.
    page.geometry.moveTop(form.Layout.HeaderY(14));
}

QString SixDigits(long number) {
    // 42 becomes "000042"; a number longer than six digits is printed whole.
    return QString::asprintf("%06ld", number);
}

QString StaffName(const DO3Henkkunta* person) {
    return person != nullptr ? person->GetFullName().trimmed() : QString();
}

QString TodayText() {
    return DocumentDate(DateToDayNumber(QDate::currentDate()));
}

void PlaceAmountLine(TUIQ3Myyntulo& form, double line, bool withCaption) {
    const BC1Myyntila& order = *form.Order();
    const double top = line * form.LineHeight;
    TextItem& caption = form.FooterLabel(QStringLiteral("FOtsMaksu"));
    if (withCaption) {
        caption.font = form.NormalFont;
        caption.autoSize = true;
        form.PlaceFooterItem(caption, 447, form.BandWidth() - 60, top);
    } else {
        caption.enabled = false;
    }
    // AmountColumnX must be set before this call, since currency and amount are both placed from
    // it. PlaceAmountDue runs last, when both have their fonts and positions.
    TextItem& currency = form.FooterLabel(QStringLiteral("FOtsValMaksu1"));
    currency.text = order.Valuutta;
    currency.font = form.SmallFont;
    currency.autoSize = true;
    form.PlaceFooterItem(currency, 449, form.AmountColumnX, top);
    TextItem& amount = form.FooterLabel(QStringLiteral("FTKeMaksu1"));
    amount.font = form.NormalFont;
    form.PlaceFooterItem(amount, 448, form.AmountColumnX, top);
    form.PlaceAmountDue(true);
}

void PlaceListBarcode(TUIQ3Myyntulo& form, bool show) {
    BarcodeItem& code = *form.ImageListaean;
    // Switched off first, so that a barcode from an earlier build does not remain when this one is
    // not to show it.
    code.enabled = false;
    if (!show)
        return;
    const SalesFormLayout& layout = form.Layout;
    const TextItem& date = form.HeaderLabel(QStringLiteral("HTKePaiva"));
    // The code starts 5 mm after the printed date, so the date's text and font must already be
    // set.
    double left = HeaderColumn::RightValue + TextWidthMm(date.font, date.text) + 5 + layout.HeaderX(16);
    // 60 mm wide where the band has the room; never past its right edge, and
    // moved left rather than squeezed below readable.
    constexpr double kWidth = 60.0;
    constexpr double kNarrowest = 35.0;
    // In a band 180 wide, a left edge of 140 leaves a width of 40. A left edge of 150 would leave
    // 30, so the code moves back to 145 and is 35 wide.
    double width = std::min(kWidth, form.BandWidth() - left);
    if (width < kNarrowest) {
        left = form.BandWidth() - kNarrowest;
        width = kNarrowest;
    }
    code.symbology = BarcodeSymbology::Code39;
    code.data = QString::number(form.Order()->Myyntilista);
    code.withText = true;
    code.font = form.SmallFont;
    code.geometry = QRectF(left, 2 * form.LineHeight + layout.HeaderY(16), width, 3 * form.LineHeight);
    code.enabled = true;
}

void PlaceProductBarcode(TUIQ3Myyntulo& form, bool show, double rowLine, double charWidth) {
    BarcodeItem& code = *form.ImageViivakoodi;
    // The code is still off on return even when show is true; this function settles its position
    // and size alone.
    code.enabled = false;
    if (!show)
        return;
    const SettingsValues& s = Settings();
    const double top = 0.1 * form.LineHeight;
    const TextItem& number = form.HeaderLabel(RowHeadingName(RowCell::ProductNumber));
    double left = number.geometry.right() + charWidth;
    double width = number.geometry.width();
    double height = form.Layout.EanImageHeight * form.LineHeight;
    // The configured size applies only when both measures are above zero. The position setting is
    // read only then too; otherwise the code stands after the product number and is as wide as its
    // heading.
    if (s.ProductBarcodeWidth > 0 && s.ProductBarcodeHeight > 0) {
        const TextItem& anchor =
            s.ProductBarcodePosition != 0 ? form.HeaderLabel(RowHeadingName(RowCell::ProductName)) : number;
        left = anchor.geometry.right() + charWidth;
        width = s.ProductBarcodeWidth;
        height = s.ProductBarcodeHeight;
    }
    // The code stands beside the product number and ends above the row's
    // second text line, where the name, quantity and unit print.
    height = std::min(height, (rowLine + 1) * form.LineHeight - top - 0.5);
    // A start beyond the band's right edge would make the width negative, so it is held at zero,
    // as is the height in the line below.
    width = std::max(std::min(width, form.BandWidth() - left), 0.0);
    code.geometry = QRectF(left, top, width, std::max(height, 0.0));
}

} // namespace orvel
