// The invoice layouts: plain paper (also cash invoices), paper with a
// pre-printed bank giro form, and the giro form printed with the invoice.
// Reminders, credit notes and interest invoices print on the same layouts;
// the caption set and the form's ReminderMode change their words.
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "printing/printing_logging.h"
#include "printing/salesdocs/builder_scheme.h"
#include "printing/salesdocs/document_blocks.h"
#include "printing/salesdocs/document_texts.h"
#include "printing/salesdocs/footer_blocks.h"
#include "printing/salesdocs/sales_document_form.h"
#include "sales/model/sales_order.h"

#include <algorithm>
#include <vector>

namespace orvel {

namespace {

using namespace HeaderColumn;

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

// One line of a header stack: a caption and its value.
struct StackLine {
    const char* caption;
    int captionId;
    const char* value;
    int valueId;
    QString text;
    // False: the line is left out, caption and value.
    bool placed = true;
    // False: the caption prints without its value.
    bool withValue = true;
};

// Places the lines of a stack from line start: a shown caption first moves
// the stack one line down, so a hidden caption takes no line and its value
// shares the line before. Returns the stack's last line.
double PlaceStack(TUIQ3Myyntulo& form, const std::vector<StackLine>& lines, double start, double captionColumn,
                  double valueColumn) {
    double counter = start;
    for (const StackLine& line : lines) {
        if (!line.placed)
            continue;
        if (form.Layout.HeaderShown(line.captionId))
            counter += 1;
        PlaceHeaderPair(form, line.caption, line.captionId, line.value, line.valueId, line.text, captionColumn,
                        valueColumn, counter);
        if (!line.withValue)
            form.HeaderLabel(QString::fromLatin1(line.value)).enabled = false;
    }
    return counter;
}

QString NumberOrEmpty(long number) {
    return number != 0 ? QString::number(number) : QString();
}

QString InterestText(double percent) {
    return QString::asprintf("%4.1lf", percent) + QStringLiteral(" %");
}

QString NoticeText() {
    return QString::number(Settings().ReminderDays) + QStringLiteral(" pv");
}

QString BusinessIdOf(const TUIQ3Myyntulo& form) {
    return form.InvoicingCustomer != nullptr ? form.InvoicingCustomer->VATNUMERO : QString();
}

bool DomesticCustomer(const TUIQ3Myyntulo& form) {
    return form.InvoicingCustomer == nullptr || form.InvoicingCustomer->MYYNTYYPPI == 0;
}

// Where the invoice rows start: at the layout's row indent, or at 10 mm from
// the paper's edge when a wider left margin is set without a form number.
double InvoiceRowStart(const TUIQ3Myyntulo& form) {
    const double margin = form.Tuloste.page.leftMargin;
    if (margin > 10.0 && Settings().InvoiceLayout.FormNo == 0)
        return 10.0 - margin;
    return form.Layout.RowIndent;
}

// The rows of an invoice layout under a header of headerHeight: headings two
// lines above the header's bottom, cells on the row's only line.
void PlaceInvoiceRows(TUIQ3Myyntulo& form, double headerHeight) {
    const double headingTop = headerHeight - 2 * form.LineHeight;
    const double start = InvoiceRowStart(form);
    double x = start;
    double charWidth = 0;
    PlaceColumns1to5(form, 0, charWidth, headingTop, x);
    PlaceColumns6to11(form, 0, charWidth, headingTop, x);
    const TextItem& first = form.HeaderLabel(RowHeadingName(1));
    PlaceHeaderRule(form, "HOtViiva4", 0, (headingTop + first.geometry.height()) / form.LineHeight, start);
    form.BandData->height = form.LineHeight;
}

// The title, number, date, both addresses and both stacks of the plain and
// printed-giro invoices; sets the header band's height and lays out the rows.
void PlaceInvoiceHeader(TUIQ3Myyntulo& form, bool bold, double headerSetting) {
    const BC1Myyntila& order = *form.Order();
    PlaceTitle(form, Right, RightValue);
    PlaceHeaderPair(form, "HOtNumero", 15, "HTKeNumero", 16, SixDigits(order.Laskunumero), Right, RightValue, 2);
    PlaceHeaderPair(form, "HOtPaiva", 17, "HTKePaiva", 18, DocumentDate(order.Laskupaiva), Right, RightValue, 3);
    PlaceHeaderRule(form, "HOtViiva1", 19, 5.5);
    PlaceLeftAddress(form, true, 5.5, Left);
    PlaceRightAddress(form, true, 5.5, Right);
    PlaceHeaderRule(form, "HOtViiva2", 37, 14.5);

    const double left = PlaceStack(
        form,
        {
            {"HOtYtunnus", 76, "HTKeYtunnus", 77, BusinessIdOf(form)},
            {"HOtTilausnumero", 38, "HTKeTilausnumero", 39, order.Tilausnumero},
            {"HOtTilausmerkki", 40, "HTKeTilausmerkki", 41, order.Tilausmerkki},
            {"HOtToimehto", 42, "HTKeToimehto", 43, order.Toimehto},
            {"HOtToimtapa", 44, "HTKeToimtapa", 45, order.Toimtapa},
            {"HOtViitteemme", 48, "HTKeViitteemme", 49, QString::number(order.Myyntilista)},
            {"HOtMyyja", 52, "HTKeMyyja", 53, StaffName(order.Salesperson.get())},
            {"HOtAsiakasno", 46, "HTKeAsiakasno", 47, QString::number(order.Laskuasnum), true, order.Laskuasnum != 0},
        },
        14, Left, LeftValue);

    const bool cashDate = order.Kassapaiva != 0;
    const double right =
        PlaceStack(form,
                   {
                       {"HOtLahetyspaiva", 54, "HTKeToimituspaiva", 55,
                        form.Layout.HeaderShown(55) ? DocumentDateOrEmpty(order.Toimpaiva) : QString()},
                       {"HOtLahetysno", 56, "HTKeLahetysno", 57, NumberOrEmpty(order.Lahnumero)},
                       {"HOtLaskupaiva", 58, "HTKeLaskupaiva", 59, DocumentDate(order.Laskupaiva)},
                       {"HOtMaksuehto", 60, "HTKeMaksuehto", 61, order.Mkehtoteksti},
                       {"HOtKassapaiva", 62, "HTKeKassapaiva", 63, DocumentDate(order.Kassapaiva), cashDate},
                       {"HOtKassaalen", 68, "HTKeKassaalen", 70,
                        QString::asprintf("%11.2lf", order.CashDiscountAmount()), cashDate},
                       {"HOtNettopaiva", 64, "HTKeNettopaiva", 65, DocumentDate(order.Nettopaiva)},
                       {"HOtViivkorko", 66, "HTKeViivkorko", 67, InterestText(order.Korkopros)},
                       {"HOtHuomaika", 50, "HTKeHuomaika", 51, NoticeText()},
                   },
                   14, Right, RightValue);

    // The cash discount stands right-aligned in a field of eleven
    // characters, its currency after it.
    TextItem& discount = form.HeaderLabel(QStringLiteral("HTKeKassaalen"));
    TextItem& currency = form.HeaderLabel(QStringLiteral("HOtValKassaalen"));
    if (cashDate) {
        const double field = TextWidthMm(discount.font, QStringLiteral("00000000.00"));
        discount.text = discount.text.trimmed();
        discount.autoSize = false;
        discount.alignment = Qt::AlignRight | Qt::AlignTop;
        discount.geometry.setWidth(field);
        currency.text = order.Valuutta;
        currency.font = discount.font;
        currency.autoSize = true;
        form.PlaceHeaderItem(currency, 69, discount.geometry.right() + 2,
                             discount.geometry.top() - form.Layout.HeaderY(70));
    } else {
        currency.enabled = false;
    }
    for (const char* name : {"HOtKassapaiva", "HTKeKassapaiva", "HOtNettopaiva", "HTKeNettopaiva"}) {
        TextItem& label = form.HeaderLabel(QString::fromLatin1(name));
        label.font = bold ? Bold(form.NormalFont) : form.NormalFont;
    }

    double lines = std::max(left, right) + 1.5;
    PlaceHeaderRule(form, "HOtViiva3", 75, lines);
    lines += 3.5;
    form.BandHeader->height = lines * form.LineHeight + headerSetting;
    PlaceInvoiceRows(form, form.BandHeader->height);
}

// The reference line under the amount: the caption at the left, the
// formatted payment reference after it (gap mm further).
void PlaceReferenceLine(TUIQ3Myyntulo& form, double line, double gap, bool bold) {
    const double top = line * form.LineHeight;
    TextItem& caption = form.FooterLabel(QStringLiteral("FOtsViite"));
    caption.font = bold ? Bold(form.SmallFont) : form.SmallFont;
    caption.autoSize = true;
    form.PlaceFooterItem(caption, 450, 0, top);
    TextItem& reference = form.FooterLabel(QStringLiteral("FTKeViite"));
    reference.text = FormatReference(form.Payment().reference);
    reference.font = bold ? Bold(form.NormalFont) : form.NormalFont;
    reference.autoSize = true;
    form.PlaceFooterItem(reference, 451, TextWidthMm(caption.font, caption.text) + gap + form.Layout.FooterX(450), top);
}

void HideReferenceLine(TUIQ3Myyntulo& form) {
    form.FooterLabel(QStringLiteral("FOtsViite")).enabled = false;
    form.FooterLabel(QStringLiteral("FTKeViite")).enabled = false;
}

// The footer's first blocks, shared by the invoice layouts: the reminder
// text, the invoice texts and the totals. Returns the counter after them.
double PlaceInvoiceTexts(TUIQ3Myyntulo& form, bool texts) {
    double counter = 1;
    if (form.ReminderMode)
        PlaceReminderText(form, counter, 0);
    PlaceDocumentTexts(form, texts, 2, counter, 0);
    PlaceTotals(form, counter, 0);
    return counter + 2;
}

void SetInvoiceTitle(TUIQ3Myyntulo& form, bool cash) {
    const QString number = SixDigits(form.Order()->Laskunumero);
    if (cash)
        SetReportTitle(form, QStringLiteral("Käteislasku_") + number, QStringLiteral("Orvel käteislasku"));
    else
        SetReportTitle(form, QStringLiteral("Lasku_") + number, QStringLiteral("Orvel lasku"));
}

// A delivery address other than the invoicing address, by its texts.
bool DeliveryAddressDiffers(const BC1Myyntila& order) {
    return order.Laskunimi != order.Toimnimi || order.Laskuosasto != order.Toimosasto ||
           order.Laskukatuos != order.Toimkatuos;
}

} // namespace

void TUIQ3Myyntulo::BuildInvoice() {
    switch (Settings().InvoiceBaseLayout % 1000) {
    case 0:
        BuildPlainInvoice(false);
        break;
    case 1:
        BuildPreprintedGiroInvoice();
        break;
    case 2:
        BuildGiroInvoice();
        break;
    default:
        qCWarning(lcPrinting) << "no invoice layout" << Settings().InvoiceBaseLayout;
        break;
    }
}

void TUIQ3Myyntulo::BuildCashInvoice() {
    BuildPlainInvoice(true);
}

void TUIQ3Myyntulo::BuildPlainInvoice(bool cash) {
    const SettingsValues& s = Settings();
    BeginBuild(*this, DocumentPrintKind::Invoice, CaptionSet::PlainInvoice, cash);
    const DocumentPrintLayout& paper = cash ? s.CashInvoiceLayout : s.InvoiceLayout;
    SetInvoiceTitle(*this, cash);
    SetPageMargins(*this, paper);
    PlaceCompanyHeader(*this, paper.Preprinted, 0);
    PlaceInvoiceHeader(*this, true, paper.HeaderHeight);

    double counter = PlaceInvoiceTexts(*this, cash ? s.CashInvoiceInvoiceText : s.InvoiceText);
    PlaceAmountLine(*this, counter);
    counter += 1;
    // A cash invoice is paid and a credit note asks for no payment: their
    // reference line stays empty.
    if (cash || !Payment().payable)
        HideReferenceLine(*this);
    else
        PlaceReferenceLine(*this, counter, 1.0, true);
    counter += 1;
    const int bankLines = PlaceFooter(*this, paper.Preprinted, true, cash ? 0 : s.InvoiceBaseLayout, counter, 0);

    const bool barcode = !cash && Payment().payable && s.InvoiceBankBarcode && DomesticCustomer(*this);
    BandFooter->height = (counter + 3) * LineHeight + (bankLines > 0 ? (bankLines + 1) * LineHeight : 0.0) +
                         (barcode ? 4 * LineHeight : 0.0) + paper.FooterHeight;
    if (barcode) {
        PlaceBankBarcode(1);
    } else {
        ImagePankkiviiva->enabled = false;
        ImagePankkiviiva->data.clear();
    }
}

void TUIQ3Myyntulo::BuildGiroInvoice() {
    const SettingsValues& s = Settings();
    BeginBuild(*this, DocumentPrintKind::Invoice, CaptionSet::PrintedGiro, false);
    SetInvoiceTitle(*this, false);
    SetPageMargins(*this, s.InvoiceLayout);
    PlaceCompanyHeader(*this, s.InvoiceLayout.Preprinted, 0);
    PlaceInvoiceHeader(*this, false, s.InvoiceLayout.HeaderHeight);

    double counter = PlaceInvoiceTexts(*this, s.InvoiceText);
    PlaceAmountLine(*this, counter);
    counter += 1;
    if (Payment().payable)
        PlaceReferenceLine(*this, counter, 0.0, false);
    else
        HideReferenceLine(*this);
    counter += 1;
    PlaceFooter(*this, s.InvoiceLayout.Preprinted, false, s.InvoiceBaseLayout, counter, 0);
    PlaceGiroForm(*this, counter, 0, Right);
}

void TUIQ3Myyntulo::BuildPreprintedGiroInvoice() {
    const SettingsValues& s = Settings();
    const BC1Myyntila& order = *Order();
    const bool firstRun = !Layout.LayoutLoaded;
    BeginBuild(*this, DocumentPrintKind::Invoice, CaptionSet::PreprintedGiro, false);
    // The paper carries the amount's caption.
    if (firstRun)
        Layout.HideFooterItem(447);
    SetInvoiceTitle(*this, false);
    SetPageMargins(*this, s.InvoiceLayout);

    // The header's height follows the lines the order needs.
    const bool differs = DeliveryAddressDiffers(order);
    double lines = 19;
    if (!order.Tilausnumero.isEmpty())
        lines += 1;
    if (differs)
        lines += 2;
    if (lines > 19)
        lines += 1;
    BandHeader->height = lines * LineHeight + s.InvoiceLayout.HeaderHeight;

    PlaceCompanyHeader(*this, s.InvoiceLayout.Preprinted, 0);
    TextItem& title = HeaderLabel(QStringLiteral("HOtLomake"));
    title.font = HeadingFont;
    title.autoSize = true;
    PlaceHeaderItem(title, 12, PreprintedRightValue, 0);
    // The marks and the page number keep the places the form has for them:
    // the marks on the line under the title, the page number at the right.
    TextItem& copy = HeaderLabel(QStringLiteral("HOtKopio"));
    copy.font = NormalFont;
    copy.autoSize = true;
    copy.geometry.moveTo(PreprintedRightValue, LineHeight);
    TextItem& eInvoice = HeaderLabel(QStringLiteral("HOtVerkkolasku"));
    eInvoice.font = NormalFont;
    eInvoice.autoSize = true;
    eInvoice.geometry.moveTo(PreprintedRightValue + TextWidthMm(copy.font, copy.text) + 2, LineHeight);
    HeaderLabel(QStringLiteral("HOtSivu")).geometry.moveTop(0);

    PlaceHeaderText(*this, "HTKePaiva", 18, DocumentDate(order.Laskupaiva), Right, 4);
    PlaceHeaderText(*this, "HTKeNumero", 16, SixDigits(order.Laskunumero), PreprintedRightValue, 4);
    PlaceHeaderText(*this, "HTKeTilausmerkki", 41, order.Tilausmerkki, Right, 6);
    if (order.Laskuasnum != 0)
        PlaceHeaderText(*this, "HTKeAsiakasno", 47, QString::number(order.Laskuasnum), Right, 8);
    PlaceHeaderText(*this, "HTKeViitteemme", 49, QString::number(order.Myyntilista), PreprintedRightValue, 8);
    PlaceHeaderText(*this, "HTKeToimituspaiva", 55,
                    Layout.HeaderShown(55) ? DocumentDateOrEmpty(order.Toimpaiva) : QString(), Right, 10);
    PlaceHeaderText(*this, "HTKeLahetysno", 57, NumberOrEmpty(order.Lahnumero), PreprintedRightValue, 10);
    PlaceHeaderText(*this, "HTKeMaksuehto", 61, order.Mkehtoteksti, Right, 12);
    PlaceHeaderText(*this, "HTKeNettopaiva", 65, DocumentDate(order.Nettopaiva), PreprintedRightValue, 12);
    PlaceHeaderText(*this, "HTKeHuomaika", 51, NoticeText(), Right, 14);
    PlaceHeaderText(*this, "HTKeViivkorko", 67, InterestText(order.Korkopros), PreprintedRightValue, 14);
    PlaceLeftAddress(*this, true, 5.5, Left);
    // No right block: the delivery address has lines of its own below.
    HideHeaderItems(*this, {"HOtOtsikkoOik", "HTKeOikeanimi", "HTKeOikeaosasto", "HTKeOikeatoimipiste", "HTKeOikeakatu",
                            "HTKeOikeaposti", "HTKeOikeamaa", "HOtsOikeapuh", "HTKeOikeapuh"});

    const QString businessId = BusinessIdOf(*this);
    double a = 16;
    if (!order.Tilausnumero.isEmpty() || !businessId.isEmpty()) {
        PlaceHeaderPair(*this, "HOtYtunnus", 76, "HTKeYtunnus", 77, businessId, Left, PreprintedLeftValue, 16);
        PlaceHeaderPair(*this, "HOtTilausnumero", 38, "HTKeTilausnumero", 39, order.Tilausnumero, Right, 126, 16);
        a = 17;
    }
    double b = a;
    if (differs) {
        TextItem& caption = HeaderLabel(QStringLiteral("HOtOtsikkoOik"));
        PlaceHeaderText(*this, "HOtOtsikkoOik", 29, caption.text, Left, a);
        const struct {
            const char* name;
            int id;
            QString text;
            double column;
            double line;
        } delivery[] = {
            {"HTKeOikeanimi", 30, order.Toimnimi, 35, a},
            {"HTKeOikeaosasto", 31, order.Toimosasto, Right, a},
            {"HTKeOikeakatu", 32, order.Toimkatuos, 35, a + 1},
            {"HTKeOikeaposti", 33, order.Toimpostios, Right, a + 1},
        };
        for (const auto& item : delivery)
            PlaceHeaderText(*this, item.name, item.id, item.text, item.column, item.line).font = CustomerFont;
        b = a + 2;
    }
    if (b > 16)
        PlaceHeaderRule(*this, "HOtViiva3", 75, b + 0.5);
    PlaceInvoiceRows(*this, BandHeader->height);

    double counter = PlaceInvoiceTexts(*this, s.InvoiceText);
    TextItem& reference = FooterLabel(QStringLiteral("FTKeViite"));
    reference.text = FormatReference(Payment().reference);
    reference.font = NormalFont;
    reference.autoSize = true;
    PlaceFooterItem(reference, 451, PreprintedLeftValue, counter * LineHeight);
    reference.enabled = reference.enabled && Payment().payable;
    FooterLabel(QStringLiteral("FOtsViite")).enabled = false;
    PlaceAmountLine(*this, counter);
    counter += 1;
    PlaceFooter(*this, s.InvoiceLayout.Preprinted, false, s.InvoiceBaseLayout, counter, 0);
    PlaceGiroForm(*this, counter, 0, Right);
}

} // namespace orvel
