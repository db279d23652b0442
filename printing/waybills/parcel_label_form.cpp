/*
 * Turns an order's delivery data and the print settings into a PreparedDocument of parcel labels,
 * placed in millimetres. SelectLayout comes first, because the country setters and PrepareLabels
 * act on the layout it leaves in layout_. SetOrder copies the header's texts, and PrepareLabels
 * settles how many label positions, leading blanks and printer copies there are and looks up the
 * waybill number. Build then only reads that state: it walks the positions, starts pages as they
 * fill, and hands each label to the terminal or the standard placer.
 */
#include "printing/waybills/parcel_label_form.h"

#include "core/settings_company.h"
#include "core/settings_print_layouts.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "data/settings/settings_store.h"
#include "platform/barcode/barcode.h"
#include "platform/print/page_setup.h"
#include "printing/printing_logging.h"
#include "printing/waybills/waybill_form.h"

#include <algorithm>
#include <stdexcept>

namespace orvel {

namespace {

// Both the form number that selects the terminal layout and the value layout_ holds for it; other
// form numbers become 0.
constexpr int kTerminalLayout = 900;
// The settings texts of the terminal-delivery label, from this key on.
constexpr int kTerminalFirstKey = 110;

// A width of 0 means the text is measured, with 0.5 mm to spare. Right or centred alignment needs
// a real width, since a measured rectangle leaves nothing to align within. Empty text adds no
// item, so callers pass optional fields without testing them.
void AddText(PreparedPage& page, double x, double y, const QString& text, const QFont& font, double width = 0,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    if (text.isEmpty())
        return;
    PreparedText item;
    item.rect = QRectF(x, y, width > 0 ? width : TextWidthMm(font, text) + 0.5, FontHeightMm(font));
    item.text = text;
    item.font = font;
    item.alignment = align;
    page.ops.emplace_back(item);
}

void AddBox(PreparedPage& page, double x, double y, double width, double height) {
    PreparedBox box;
    box.rect = QRectF(x, y, width, height);
    // The boxes of the standard label overlap by this same 0.3 mm so that neighbouring borders
    // fall on each other; change both together.
    box.penWidth = 0.3;
    page.ops.emplace_back(box);
}

double Step(const QFont& font) {
    return std::max(kWaybillLineMm, FontHeightMm(font));
}

// One text of a label: its distance from the label's left, what it shows
// and its font.
struct LabelItem {
    double x;
    QString text;
    // Held by reference: the font must outlive the line list, so the placers keep their fonts in
    // local variables.
    const QFont& font;
};

// A line of a label: its items, placed at the line's top. The next line
// goes a line of the first item's font lower, and `gap` more.
struct LabelLine {
    // Must not be empty, because PlaceLabelLines takes the line height from the first item.
    std::vector<LabelItem> items;
    double gap = 0;
};

// Places the lines one under the other from y, on the label whose left edge
// is x0; returns where the next line would go.
double PlaceLabelLines(PreparedPage& page, double x0, double y, const std::vector<LabelLine>& lines) {
    for (const LabelLine& line : lines) {
        for (const LabelItem& item : line.items)
            AddText(page, x0 + item.x, y, item.text, item.font);
        // The height comes from the font and not from the text, so an empty department or country
        // still takes up its line and the lines below keep their places.
        y += Step(line.items.front().font) + line.gap;
    }
    return y;
}

void AddLabelBarcode(PreparedPage& page, const QRectF& rect, const BarcodeSymbol& symbol) {
    PreparedBarcode code;
    code.rect = rect;
    code.symbol = symbol;
    code.withText = true;
    code.font = DocumentFont(QStringLiteral("Arial"), 7);
    page.ops.emplace_back(code);
}

} // namespace

TUIQ3Kollitarr::TUIQ3Kollitarr() {
    // Checked before any order data is loaded, so a label run stops here and not halfway. Build
    // reads the setting again and clamps it to at least 1 before dividing by it.
    if (PrintLayoutGroup().ParcelLabelsDown <= 0)
        throw std::invalid_argument(
            "Kollitarrojen asetus \"tarroja alaspäin\" on 0: kollitarroja ei voi tulostaa ennen kuin se on asetettu.");
}

// "12345(678901)" gives "12345". Without a parenthesis the result is empty, not the whole number.
QString TUIQ3Kollitarr::OrderPart(const QString& orderNumber) {
    const int k = static_cast<int>(orderNumber.indexOf(QLatin1Char('(')));
    return k < 0 ? QString() : orderNumber.left(k);
}

QString TUIQ3Kollitarr::PurchasePart(const QString& orderNumber) {
    const int k = static_cast<int>(orderNumber.indexOf(QLatin1Char('(')));
    // At most six characters after the parenthesis: in "12345(678901)" k is 5, so mid(6, 6) gives
    // "678901". Without a parenthesis k is -1 and the first six characters are returned.
    return orderNumber.mid(k + 1, 6);
}

void TUIQ3Kollitarr::SelectLayout(int formNo, TVEK3Database* database) {
    layout_ = formNo == kTerminalLayout ? kTerminalLayout : 0;
    // The standard layout uses none of the settings texts, so the database is not touched for it.
    if (layout_ != kTerminalLayout)
        return;
    CDAO3Setup setup(database);
    // Without the tables the four texts stay as they were, empty on a new object, and AddText
    // leaves them off the label.
    if (!setup.TablesExist())
        return;
    setup.Open();
    supplierNo_ = setup.ReadText(kTerminalFirstKey);
    terminalName_ = setup.ReadText(kTerminalFirstKey + 1);
    terminalAddress_ = setup.ReadText(kTerminalFirstKey + 2);
    procurementCompany_ = setup.ReadText(kTerminalFirstKey + 3);
}

void TUIQ3Kollitarr::SetSenderCountry(const SalesKeyRecord& key) {
    // When set, PlaceStandardLabel adds " FINLAND" to the sender's postal line. The terminal
    // layout has no such line, so the flag stays false there.
    senderAbroad_ = layout_ == 0 && key.Laskutyyppi != 0;
}

void TUIQ3Kollitarr::SetReceiverCountry(const QString& country) {
    if (layout_ == 0)
        country_ = country;
}

void TUIQ3Kollitarr::SetOrder(const COB1Myyntila& header) {
    name_ = header.Toimnimi;
    department_ = header.Toimosasto;
    street_ = header.Toimkatuos;
    postal_ = header.Toimpostios;
    orderNumber_ = header.Tilausnumero;
    mark_ = header.Tilausmerkki;
    deliveryMethod_ = header.Toimtapa;
    // The amount is padded to eleven places and then trimmed: 1234.5 in EUR becomes "1234.50 EUR".
    // Without cash on delivery the text is empty, and its box on the label is drawn without a
    // value.
    codAmount_ = header.CashOnDelivery != 0
                     ? QString::asprintf("%11.2f", header.Tilausyht).trimmed() + QLatin1Char(' ') + header.Valuutta
                     : QString();
    // The first word of the delivery name, its blank included: "Kauppa Oy" gives "Kauppa ". A name
    // without a blank gives an empty text.
    const int blank = static_cast<int>(header.Toimnimi.indexOf(QLatin1Char(' ')));
    deliveryCustomer_ = blank < 0 ? QString() : header.Toimnimi.left(blank + 1);
}

void TUIQ3Kollitarr::PrepareLabels(int firstLabel, int parcels, std::int32_t list, int labels, TVEK1Database* older) {
    const PrintLayoutSettings& settings = PrintLayoutGroup();
    parcels_ = parcels;
    first_ = std::max(1, firstLabel);
    copies_ = 1;
    int rows = labels;
    // One label per page and no running number to print means the labels are alike, so a single
    // page is built and the printer repeats it. A standard label with a barcode carries its own
    // parcel number and needs a page of its own.
    if (settings.ParcelLabelsDown <= 1 && (layout_ == kTerminalLayout || !settings.ParcelLabelBarcode)) {
        copies_ = labels;
        rows = 1;
        first_ = 1;
    }
    // The last position to walk, blanks included: starting at label 4 with 10 labels gives 13
    // positions, of which Build skips the first three.
    positions_ = first_ + rows - 1;
    // Cleared first, so a reused object cannot print the waybill number of an earlier list. Zero
    // means no barcode.
    waybill_ = 0;
    if (layout_ == 0) {
        try {
            TDB1AMyynrahti waybills(older, true);
            std::int32_t number = 0;
            // Only looks the number up and assigns none: a list without a waybill record gets
            // labels without a barcode. GetWaybillNo returns 0 when it succeeds.
            if (waybills.LocateInt(QStringLiteral("LISTA"), list) && waybills.GetWaybillNo(number) == 0)
                waybill_ = number;
        } catch (const store::StoreError& error) {
            // A store error costs only the barcode; the labels are still printed.
            qCWarning(lcPrinting) << "waybill of list" << list << "for its labels:" << error.message();
        }
    }
}

PreparedDocument TUIQ3Kollitarr::Build() const {
    const PrintLayoutSettings& s = PrintLayoutGroup();
    const int across = std::max<int>(1, s.ParcelLabelsAcross);
    const int down = std::max<int>(1, s.ParcelLabelsDown);
    PageSetup setup;
    setup.leftMargin = s.ParcelLabelLeftMargin;
    setup.rightMargin = s.ParcelLabelRightMargin;
    setup.topMargin = s.ParcelLabelTopMargin;
    setup.bottomMargin = s.ParcelLabelBottomMargin;
    // Terminal labels swap the two sides of the roll's label, so their lines run along what the
    // settings call its height.
    if (s.ParcelLabelsDown <= 1 && s.ParcelLabelWidth > 0 && s.ParcelLabelHeight > 0) {
        // A roll of single labels.
        setup.customPaper = layout_ == kTerminalLayout ? QSizeF(s.ParcelLabelHeight, s.ParcelLabelWidth)
                                                       : QSizeF(s.ParcelLabelWidth, s.ParcelLabelHeight);
    }
    const double labelWidth = setup.PrintableWidth() / across;
    // Each row is followed by a 0.1 mm gap, which is taken off before dividing. With 297 mm paper,
    // margins of 10 mm and 8 rows: (297 - 20 - 0.8) / 8 = 34.525 mm.
    const double labelHeight = (setup.PaperSize().height() - setup.topMargin - setup.bottomMargin - 0.1 * down) / down;
    const double te = s.ParcelLabelTopEdge;

    PreparedDocument document;
    document.title = QStringLiteral("Kollitarrat");
    document.copies = copies_;
    const int perPage = across * down;
    int running = 1;
    for (int position = 0; position < positions_; ++position) {
        // The page is started before blanks are skipped, so leading positions that fill a whole
        // sheet still produce that sheet and the later labels stay on the right one.
        if (position % perPage == 0) {
            PreparedPage& page = document.pages.emplace_back();
            page.setup = setup;
        }
        // The running parcel number counts blank positions too.
        const int number = running++;
        if (position < first_ - 1)
            continue;
        PreparedPage& page = document.pages.back();
        // Positions fill a row from left to right, then the next row. With 2 across and 4 down,
        // position 9 is slot 1 of the second page: column 1, row 0.
        const int slot = position % perPage;
        const double x0 = setup.leftMargin + (slot % across) * labelWidth;
        const double y0 = setup.topMargin + (slot / across) * (labelHeight + 0.1);
        if (layout_ == kTerminalLayout)
            PlaceTerminalLabel(page, x0, y0 + te, labelWidth);
        else
            PlaceStandardLabel(page, x0, y0 + te, labelWidth, number);
    }
    return document;
}

void TUIQ3Kollitarr::PlaceTerminalLabel(PreparedPage& page, double x0, double top, double w) const {
    const CompanySettings& company = CompanyGroup();
    const double le = PrintLayoutGroup().ParcelLabelLeftEdge;
    const QFont caption = DocumentFont(QStringLiteral("Arial"), 7, true);
    const QFont ten = DocumentFont(QStringLiteral("Arial"), 10);
    const QFont twelve = DocumentFont(QStringLiteral("Arial"), 12);
    const QFont heading = DocumentFont(QStringLiteral("Arial"), 14, true);
    double y = top;
    AddText(page, x0 + le + 2, y, company.InvoicingName, twelve);
    // Moved left by its own measured width, so the supplier number ends at the right edge less the
    // edge setting.
    AddText(page, x0 + w - TextWidthMm(twelve, supplierNo_) - le, y, supplierNo_, twelve);
    y += Step(twelve);
    AddText(page, x0, y + 0.3 * kWaybillLineMm, QStringLiteral("TERMINAALITOIMITUS"), heading, w, Qt::AlignHCenter);
    // The 0.6 lines cover the 0.3 by which the heading was lowered and leave another 0.3 below it.
    y += Step(heading) + 0.6 * kWaybillLineMm;
    // The three columns are measured from the label's left edge; PlaceLabelLines adds x0.
    const double left = le + 2;
    const double middle = le + 0.54 * w;
    const double right = le + 0.76 * w;
    const std::vector<LabelLine> lines{
        {{{left, QStringLiteral("Terminaali"), ten}, {middle, QStringLiteral("Hankintayhtiö"), ten}}},
        {{{left, terminalName_, ten}, {middle, procurementCompany_, ten}}},
        {{{left, terminalAddress_, ten}}, 0.3 * kWaybillLineMm},
        {{{left, QStringLiteral("Toimitusasiakas"), caption},
          {left + TextWidthMm(caption, QStringLiteral("Toimitusasiakas")) + 3, deliveryCustomer_, ten},
          {middle, QStringLiteral("Tilaus"), caption},
          {right, QStringLiteral("Osto"), caption}}},
        {{{left, name_, ten}, {middle, OrderPart(orderNumber_), ten}, {right, PurchasePart(orderNumber_), ten}}},
        {{{left, department_, ten}}},
        {{{left, street_, ten}}},
        {{{left, postal_, ten}}},
    };
    y = PlaceLabelLines(page, x0, y, lines);
    // Only the part before the parenthesis is encoded. If the encoder gives no valid symbol, the
    // label goes out without a barcode.
    const BarcodeSymbol symbol = EncodeBarcode(BarcodeSymbology::Code128, OrderPart(orderNumber_));
    if (symbol.valid)
        AddLabelBarcode(page, QRectF(x0 + (w - 0.6 * w) / 2, y + 0.3 * kWaybillLineMm, 0.6 * w, 3 * kWaybillLineMm),
                        symbol);
}

void TUIQ3Kollitarr::PlaceStandardLabel(PreparedPage& page, double x0, double top, double w, int number) const {
    const PrintLayoutSettings& s = PrintLayoutGroup();
    const CompanySettings& company = CompanyGroup();
    const double le = s.ParcelLabelLeftEdge;
    const QFont caption = DocumentFont(QStringLiteral("Arial"), 7, true);
    const QFont value = DocumentFont(QStringLiteral("Arial"), 12);
    double y = PlaceLabelLines(
        page, x0, top,
        {{{{le, QStringLiteral("Lähettäjä :"), caption}}},
         {{{le + 2, company.InvoicingName, value}}},
         {{{le + 2, company.CompanyStreet, value}}},
         {{{le + 2, company.CompanyPostal + (senderAbroad_ ? QStringLiteral(" FINLAND") : QString()), value}}}});
    // Two boxes side by side, then the mark box and the delivery method box
    // under them across the label, each box's caption in its top left.
    const double boxWidth = (w - 2 * le) / 2;
    const double boxHeight = 2.2 * kWaybillLineMm;
    AddBox(page, x0 + le, y, boxWidth, boxHeight);
    AddText(page, x0 + le + 0.8, y + 0.8, QStringLiteral("Kolliluku"), caption);
    // Set from the box's bottom upwards, so the value clears the caption in the top left corner
    // whatever its font height.
    AddText(page, x0 + le, y + boxHeight - 0.8 - FontHeightMm(value), QString::number(parcels_), value, boxWidth - 0.8,
            Qt::AlignRight | Qt::AlignTop);
    // Pulled back by the pen width so the two boxes share one border. With w 100 and an edge of 5,
    // the boxes are 45 wide, the second starts at 49.7 and ends at 94.7, which is where the wide
    // box (5 + 89.7) ends too.
    const double box2x = x0 + le + boxWidth - 0.3;
    AddBox(page, box2x, y, boxWidth, boxHeight);
    AddText(page, box2x + 0.8, y + 0.8, QStringLiteral("Jälkivaatimus"), caption);
    AddText(page, box2x, y + boxHeight - 0.8 - FontHeightMm(value), codAmount_, value, boxWidth - 0.8,
            Qt::AlignRight | Qt::AlignTop);
    const double y3 = y + boxHeight - 0.3;
    const double wide = 2 * boxWidth - 0.3;
    AddBox(page, x0 + le, y3, wide, 3.2 * kWaybillLineMm);
    AddText(page, x0 + le + 0.8, y3 + 0.8, QStringLiteral("Merkki"), caption);
    AddText(page, x0 + le + 2, y3 + 0.8 + kWaybillLineMm - 1.6 + 1.2, orderNumber_, value);
    AddText(page, x0 + le + 2, y3 + 0.8 + 2 * kWaybillLineMm - 1.6 + 1.2, mark_, value);
    // These two follow the lowest box drawn, so the receiver's lines move down when the optional
    // delivery method box is there.
    double last = y3;
    double lastHeight = 3.2 * kWaybillLineMm;
    if (s.ParcelLabelDeliveryMethod) {
        last = y3 + 3.2 * kWaybillLineMm - 0.3;
        lastHeight = 2.2 * kWaybillLineMm;
        AddBox(page, x0 + le, last, wide, lastHeight);
        AddText(page, x0 + le + 0.8, last + 0.8, QStringLiteral("Toimitustapa"), caption);
        AddText(page, x0 + le + 2, last + 0.8 + kWaybillLineMm - 1.6 + 1.2, deliveryMethod_, value);
    }
    y = PlaceLabelLines(page, x0, last + std::max(kWaybillLineMm, lastHeight),
                        {{{{le, QStringLiteral("Vastaanottaja :"), caption}}},
                         {{{le + 2, name_, value}}},
                         {{{le + 2, department_, value}}},
                         {{{le + 2, street_, value}}},
                         {{{le + 2, postal_, value}}},
                         {{{le + 2, country_, value}}}});
    if (waybill_ != 0 && s.ParcelLabelBarcode) {
        // Waybill 1234567 and parcel 3 give "1234567F03", to which WithCode39Check adds "3". Two
        // digits are the least, so parcel 100 takes three.
        const QString data = QString::number(waybill_) + QStringLiteral("F") + QString::asprintf("%02d", number);
        const BarcodeSymbol symbol = EncodeBarcode(BarcodeSymbology::Code39, WithCode39Check(data));
        if (symbol.valid)
            AddLabelBarcode(page,
                            QRectF(x0 + le + 2, y + kWaybillLineMm, std::max(10.0, wide - 2 * le), 3 * kWaybillLineMm),
                            symbol);
    }
}

} // namespace orvel
