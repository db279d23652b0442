// The delivery note, the order confirmation and the work order: the sales
// documents that go with the goods or the work, not with the bill.
#include "core/settings_values.h"
#include "data/registers/register_objects_staff.h"
#include "printing/salesdocs/builder_scheme.h"
#include "printing/salesdocs/document_blocks.h"
#include "printing/salesdocs/document_texts.h"
#include "printing/salesdocs/footer_blocks.h"
#include "printing/salesdocs/sales_document_form.h"
#include "sales/model/sales_order.h"

#include <QDateTime>
#include <QLocale>

namespace orvel {

namespace {

using namespace HeaderColumn;

// With the delivery address on the left both address blocks end in a phone
// line, nine lines below their first line. From the rule's line 5.5 that
// phone would print across the rule at 14.5 and into the order lines at 15,
// so these blocks start one line higher: their caption still sits under the
// rule, and the phone ends on the line of the rule below it.
constexpr double kAddressWithPhoneFirstLine = 4.5;

// The order's terms on the lines under the addresses, caption and value at
// the left or the right column pair.
struct OrderLine {
    const char* caption;
    int captionId;
    const char* value;
    int valueId;
    QString text;
};

void PlaceOrderLines(TUIQ3Myyntulo& form, std::initializer_list<OrderLine> lines, double firstLine,
                     double captionColumn, double valueColumn) {
    double line = firstLine;
    for (const OrderLine& item : lines) {
        PlaceHeaderPair(form, item.caption, item.captionId, item.value, item.valueId, item.text, captionColumn,
                        valueColumn, line);
        line += 1;
    }
}

// The heading rule under the column headings, band-wide.
void PlaceHeadingRule(TUIQ3Myyntulo& form, double headingsBottom) {
    PlaceHeaderRule(form, "HOtViiva4", 0, headingsBottom / form.LineHeight, 0);
}

// The footer band's height: the lines used, the bank lines with one more,
// and the kind's own setting.
void SetFooterHeight(TUIQ3Myyntulo& form, double counter, int bankLines, double setting) {
    form.BandFooter->height =
        (counter + 3) * form.LineHeight + (bankLines > 0 ? (bankLines + 1) * form.LineHeight : 0.0) + setting;
}

} // namespace

void TUIQ3Myyntulo::BuildDeliveryNote() {
    const SettingsValues& s = Settings();
    const BC1Myyntila& order = *Order();
    BeginBuild(*this, DocumentPrintKind::DeliveryNote, CaptionSet::DeliveryNote, false);
    const DocumentPrintLayout& paper = s.DeliveryNoteLayout;
    SetReportTitle(*this, QStringLiteral("Lähete_") + SixDigits(order.Lahnumero), QStringLiteral("Orvel lähete"));
    SetPageMargins(*this, paper);
    const bool barcode = s.DeliveryNoteBarcode;
    BandHeader->height = paper.HeaderHeight + LineHeight * (barcode ? 24 : 23);
    const double headingTop = BandHeader->height - LineHeight * (barcode ? 3 : 2);
    PlaceCompanyHeader(*this, paper.Preprinted, 0);

    PlaceTitle(*this, Right, RightValue, true);
    PlaceHeaderPair(*this, "HOtNumero", 15, "HTKeNumero", 16, SixDigits(order.Lahnumero), Right, RightValue, 2);
    TextItem& number = HeaderLabel(QStringLiteral("HTKeNumero"));
    if (order.Lahnumero == 0)
        number.enabled = false;
    // When the note was printed, for those who ask for it in their layout.
    TextItem& printed = HeaderLabel(QStringLiteral("HTKeLaheteaika"));
    printed.text = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    printed.font = NormalFont;
    printed.autoSize = true;
    PlaceHeaderItem(printed, 84, number.geometry.left() + TextWidthMm(number.font, number.text) + 5,
                    number.geometry.top());
    const int day = s.DeliveryNoteDateMode != 0 ? order.Toimpaiva : order.Lahetepaiva;
    PlaceHeaderPair(*this, "HOtPaiva", 17, "HTKePaiva", 18, DocumentDate(day), Right, RightValue, 3);
    if (day == 0)
        HideHeaderItems(*this, {"HTKePaiva"});
    PlaceListBarcode(*this, s.DeliveryNoteEan);

    PlaceHeaderRule(*this, "HOtViiva1", 19, 5.5);
    PlaceLeftAddress(*this, false, kAddressWithPhoneFirstLine, Left);
    PlaceRightAddress(*this, false, kAddressWithPhoneFirstLine, Right);
    PlaceHeaderRule(*this, "HOtViiva2", 37, 14.5);
    PlaceOrderLines(*this,
                    {
                        {"HOtTilausnumero", 38, "HTKeTilausnumero", 39, order.Tilausnumero},
                        {"HOtTilausmerkki", 40, "HTKeTilausmerkki", 41, order.Tilausmerkki},
                        {"HOtToimehto", 42, "HTKeToimehto", 43, order.Toimehto},
                        {"HOtToimtapa", 44, "HTKeToimtapa", 45, order.Toimtapa},
                    },
                    15, Left, LeftValue);
    PlaceOrderLines(*this,
                    {
                        {"HOtAsiakasno", 46, "HTKeAsiakasno", 47, QString::number(order.Toimasnum)},
                        {"HOtViitteemme", 48, "HTKeViitteemme", 49, QString::number(order.Myyntilista)},
                        {"HOtMyyja", 52, "HTKeMyyja", 53, StaffName(order.Salesperson.get())},
                        {"HOtKasittelija", 73, "HTKeKasittelija", 74, StaffName(order.Handler.get())},
                    },
                    15, Right, RightValue);
    // A delivery customer without a number prints none, as on the invoice.
    if (order.Toimasnum == 0)
        HideHeaderItems(*this, {"HTKeAsiakasno"});
    PlaceHeaderRule(*this, "HOtViiva3", 75, 19.5);

    // The rows: with the product bar code two text lines and a line above
    // them, else one text line under an empty one to write in.
    double x = 0;
    double charWidth = 0;
    PlaceColumns1to5(*this, 1, charWidth, headingTop, x);
    if (s.PatientMode) {
        // A patient's note prints the invoice columns and keeps the rows'
        // design height.
        PlaceColumns6to11(*this, 1, charWidth, headingTop, x);
    } else {
        const double rowLine = barcode ? 2 : 1;
        PlaceDeliveryNoteColumns(*this, rowLine, charWidth, headingTop + (barcode ? LineHeight : 0.0), x);
        PlaceHeadingRule(*this, headingTop + (barcode ? 2 : 1) * LineHeight);
        BandData->height = (barcode ? 3 : 2) * LineHeight;
        PlaceProductBarcode(*this, barcode, 1, charWidth);
    }

    double counter = 1;
    if (s.PatientMode) {
        // The patient's total comes first, in the amount column of the
        // document's currency.
        TextItem& currency = FooterLabel(QStringLiteral("FOtsValVeroton"));
        currency.text = KeyCopy.Laskutyyppi != 0 ? order.Valuutta : QStringLiteral("EUR");
        currency.font = SmallFont;
        AmountColumnX = BandWidth() - TextWidthMm(currency.font, currency.text);
        PlaceAmountLine(*this, counter);
        counter += 1;
    }
    PlaceDocumentTexts(*this, s.DeliveryNoteText, 1, counter, 0);
    TextItem& date = FooterLabel(QStringLiteral("FOtstek1"));
    date.font = NormalFont;
    date.autoSize = true;
    PlaceFooterItem(date, 455, 0, counter * LineHeight);
    TextItem& receiver = FooterLabel(QStringLiteral("FOtstek2"));
    receiver.font = NormalFont;
    receiver.autoSize = true;
    PlaceFooterItem(receiver, 456, TextWidthMm(date.font, date.text) + 10 + Layout.FooterX(455), counter * LineHeight);
    // The signature lines belong to the last page; the page event shows them.
    if (PageCount <= 1)
        ShowFooterExtraTexts(false);
    counter += 1;
    const int bankLines = PlaceFooter(*this, paper.Preprinted, s.DeliveryNoteBankAccount, 0, counter, 0);
    SetFooterHeight(*this, counter, bankLines, paper.FooterHeight);
}

void TUIQ3Myyntulo::BuildOrderConfirmation() {
    const SettingsValues& s = Settings();
    const BC1Myyntila& order = *Order();
    BeginBuild(*this, DocumentPrintKind::OrderConfirmation, CaptionSet::OrderConfirmation, false);
    const DocumentPrintLayout& paper = s.OrderConfirmationLayout;
    SetReportTitle(*this, QStringLiteral("Tilausvahvistus"), QStringLiteral("Orvel tilausvahvistus"));
    SetPageMargins(*this, paper);
    const bool barcode = s.OrderConfirmationBarcode;
    BandHeader->height = paper.HeaderHeight + LineHeight * (barcode ? 25 : 24);
    double headingTop = BandHeader->height - LineHeight * (barcode ? 3 : 2);
    PlaceCompanyHeader(*this, paper.Preprinted, 0);

    PlaceTitle(*this, Right, RightValue);
    PlaceHeaderPair(*this, "HOtPaiva", 17, "HTKePaiva", 18, TodayText(), Right, RightValue, 2);
    if (order.Lahnumero != 0)
        PlaceHeaderPair(*this, "HOtNumero", 15, "HTKeNumero", 16, SixDigits(order.Lahnumero), Right, RightValue, 3);
    PlaceHeaderRule(*this, "HOtViiva1", 19, 5.5);
    PlaceHeaderRule(*this, "HOtViiva2", 37, 14.5);
    PlaceHeaderRule(*this, "HOtViiva3", 75, 20.5);
    PlaceLeftAddress(*this, true, 5.5, Left);
    PlaceRightAddress(*this, true, 5.5, Right);
    PlaceOrderLines(*this,
                    {
                        {"HOtTilausnumero", 38, "HTKeTilausnumero", 39, order.Tilausnumero},
                        {"HOtTilausmerkki", 40, "HTKeTilausmerkki", 41, order.Tilausmerkki},
                        {"HOtToimehto", 42, "HTKeToimehto", 43, order.Toimehto},
                        {"HOtToimtapa", 44, "HTKeToimtapa", 45, order.Toimtapa},
                        {"HOtToimpaiva", 71, "HTKeToimpaiva", 72, DocumentDateOrEmpty(order.Toimpaiva)},
                    },
                    15, Left, LeftValue);
    PlaceOrderLines(*this,
                    {
                        {"HOtAsiakasno", 46, "HTKeAsiakasno", 47, QString::number(order.Laskuasnum)},
                        {"HOtViitteemme", 48, "HTKeViitteemme", 49, QString::number(order.Myyntilista)},
                        {"HOtMaksuehto", 60, "HTKeMaksuehto", 61, order.Mkehtoteksti},
                        {"HOtMyyja", 52, "HTKeMyyja", 53, StaffName(order.Salesperson.get())},
                        {"HOtKasittelija", 73, "HTKeKasittelija", 74, StaffName(order.Handler.get())},
                    },
                    15, Right, RightValue);
    if (order.Laskuasnum == 0)
        HideHeaderItems(*this, {"HTKeAsiakasno"});

    double x = 0;
    double charWidth = 0;
    PlaceColumns1to5(*this, barcode ? 1 : 0, charWidth, headingTop, x);
    if (barcode)
        headingTop += LineHeight;
    PlaceColumns6to11(*this, barcode ? 2 : 0, charWidth, headingTop, x);
    PlaceHeadingRule(*this, headingTop + LineHeight);
    BandData->height = (barcode ? 3 : 1) * LineHeight;
    PlaceProductBarcode(*this, barcode, 1, charWidth);

    double counter = 1;
    PlaceDocumentTexts(*this, s.OrderConfirmationClause, 3, counter, 0);
    PlaceTotals(*this, counter, 0);
    counter += 2;
    PlaceAmountLine(*this, counter);
    counter += 2;
    const int bankLines = PlaceFooter(*this, paper.Preprinted, s.OrderConfirmationBankAccount, 0, counter, 0);
    SetFooterHeight(*this, counter, bankLines, paper.FooterHeight);
}

void TUIQ3Myyntulo::BuildWorkOrder() {
    const SettingsValues& s = Settings();
    const BC1Myyntila& order = *Order();
    BeginBuild(*this, DocumentPrintKind::WorkOrder, CaptionSet::WorkOrder, false);
    const DocumentPrintLayout& paper = s.WorkOrderLayout;
    SetReportTitle(*this, QStringLiteral("Työmääräin"), QStringLiteral("Orvel työmääräin"));
    SetPageMargins(*this, paper);
    BandHeader->height = 23 * LineHeight + paper.HeaderHeight;
    const double headingTop = BandHeader->height - 2 * LineHeight;
    PlaceCompanyHeader(*this, paper.Preprinted, 0);

    // The copy mark keeps its column however long the title.
    PlaceTitle(*this, Right, RightValue, true);
    PlaceHeaderPair(*this, "HOtPaiva", 17, "HTKePaiva", 18, TodayText(), Right, RightValue, 2);
    PlaceListBarcode(*this, s.WorkOrderEan);
    PlaceHeaderRule(*this, "HOtViiva1", 19, 5.5);
    PlaceHeaderRule(*this, "HOtViiva2", 37, 14.5);
    PlaceHeaderRule(*this, "HOtViiva3", 75, 20.5);
    PlaceLeftAddress(*this, false, kAddressWithPhoneFirstLine, Left);
    PlaceRightAddress(*this, false, kAddressWithPhoneFirstLine, Right);
    PlaceOrderLines(*this,
                    {
                        {"HOtTilausnumero", 38, "HTKeTilausnumero", 39, order.Tilausnumero},
                        {"HOtTilausmerkki", 40, "HTKeTilausmerkki", 41, order.Tilausmerkki},
                        {"HOtToimehto", 42, "HTKeToimehto", 43, order.Toimehto},
                        {"HOtToimtapa", 44, "HTKeToimtapa", 45, order.Toimtapa},
                        {"HOtLahetyspaiva", 54, "HTKeToimituspaiva", 55,
                         Layout.HeaderShown(55) ? DocumentDateOrEmpty(order.Toimpaiva) : QString()},
                    },
                    15, Left, LeftValue);
    PlaceOrderLines(*this,
                    {
                        {"HOtAsiakasno", 46, "HTKeAsiakasno", 47, QString::number(order.Toimasnum)},
                        {"HOtViitteemme", 48, "HTKeViitteemme", 49, QString::number(order.Myyntilista)},
                        {"HOtMyyja", 52, "HTKeMyyja", 53, StaffName(order.Salesperson.get())},
                        {"HOtKasittelija", 73, "HTKeKasittelija", 74, StaffName(order.Handler.get())},
                    },
                    15, Right, RightValue);
    if (order.Toimasnum == 0)
        HideHeaderItems(*this, {"HTKeAsiakasno"});

    double x = 0;
    double charWidth = 0;
    PlaceColumns1to5(*this, 0, charWidth, headingTop, x);
    PlaceExtraColumn(*this, RowCell::Fixed1, RowCell::Fixed1, RowCell::Fixed1, 8, false, 0, charWidth, headingTop, x);
    PlaceHeadingRule(*this, headingTop + LineHeight);
    BandData->height = LineHeight;

    // A work order prints no texts, totals or amounts: only the company.
    const int bankLines = PlaceFooter(*this, paper.Preprinted, s.WorkOrderBankAccount, 0, 1, 0);
    BandFooter->height = 4 * LineHeight + (bankLines > 0 ? (bankLines + 1) * LineHeight : 0.0) + paper.FooterHeight;
}

} // namespace orvel
