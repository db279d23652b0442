/*
 * Lays out the purchase order on top of the generic order form, from borrowed records. BuildReport
 * sets the captions, fonts and layout while none is loaded, then the page margins and header
 * height, and then builds header, columns and footer. The columns come after the header because
 * they hang from its band height, and the later ones from the headings placed before them.
 * GetPrintRow supplies the rows by index with freshly calculated amounts, while DocumentTotal
 * takes the sum stored in the order header. Without an order header the form is still laid out,
 * with empty values.
 */
#include "printing/purchase/purchase_order_form.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "data/registers/register_lookups.h"
#include "platform/print/page_setup.h"
#include "printing/salesdocs/document_texts.h"
#include "registers/print_layouts_applier.h"

#include <QDate>

#include <algorithm>

namespace orvel {

namespace {

// The x of the right-hand captions and values of the header, and of the
// values of the order data on the left.
constexpr double kPurchaseCaptionX = 95.0;
// The copy marker starts here too, unless the title reaches this far.
constexpr double kPurchaseValueX = 129.3;
constexpr double kPurchaseDataValueX = 34.0;
// The top margin never exceeds this, whatever the setting.
constexpr double kPurchaseTopMarginCap = 23.0;

// An address block of the header: the order's own name and address lines
// with the party's third name line, fax, record id and country.
void FillPurchaseAddressBlock(DO3Sidosdet& block, const DA3OrvelDbObj* partyObject, const QString& name,
                              const QString& department, const QString& street, const QString& postal) {
    // Name and address come from the order even when a party exists, so a changed party record
    // does not alter the address an order prints.
    block.NIMI = name;
    block.NIMI2 = department;
    block.Address->LAHIOSOITE = street;
    block.Address->POSTIOSOITE = postal;
    // The cast gives null both for a missing party and for an object of another type; the block
    // then keeps its default values for these fields.
    if (const auto* party = dynamic_cast<const DO3Sidos*>(partyObject)) {
        block.RecordId = party->RecordId;
        block.NIMI3 = party->NIMI3;
        if (party->Address != nullptr)
            block.Address->MAA = party->Address->MAA;
    }
    // The fax is read through a second cast because it belongs to the more detailed type; a plain
    // DO3Sidos still supplies its third name line and country.
    if (const auto* withFax = dynamic_cast<const DO3Sidosdet*>(partyObject))
        block.FAKSI = withFax->FAKSI;
}

} // namespace

QString PurchaseOrderReportTitle(const QString& orderNumber, std::int32_t list) {
    if (Settings().ElectronicPrinter.isEmpty())
        return QStringLiteral("Orvel ostotilaus");
    // An order without a number on list 1234 becomes "Order_1234".
    return QStringLiteral("Order_") + (orderNumber.isEmpty() ? QString::number(list) : orderNumber);
}

TUIQ3Ostotulo::TUIQ3Ostotulo() = default;

TUIQ3Ostotulo::~TUIQ3Ostotulo() = default;

bool TUIQ3Ostotulo::Foreign() const {
    // A missing key row counts as domestic. The answer steers the company header, both address
    // blocks and the company footer, so these follow the same choice.
    return key_ != nullptr && key_->Laskutyyppi != 0;
}

int TUIQ3Ostotulo::PrintRowCount() const {
    return rows_ != nullptr ? static_cast<int>(rows_->size()) : 0;
}

bool TUIQ3Ostotulo::GetPrintRow(int index, OrderPrintRow& out) {
    // An index outside the rows returns false and leaves the output untouched, as does a null
    // entry below.
    if (rows_ == nullptr || index < 0 || index >= PrintRowCount())
        return false;
    const COB1Ostorivi* stored = (*rows_)[static_cast<std::size_t>(index)].get();
    if (stored == nullptr)
        return false;
    // A comment row fills its text and nothing else, and returns before any amount is calculated.
    if (stored->IsComment != 0) {
        out.comment = true;
        out.text = stored->CommentText;
        return true;
    }
    out.group = stored->Ryhma;
    out.productNumber = stored->Tuotenumero;
    out.productName = stored->Tuotenimi;
    out.quantity = stored->Maara;
    out.unit = stored->Yksikko;
    // A quantity that is zero to two decimals, such as 0.004, prints its product data but no
    // price, discount, amounts or VAT. These output fields stay as the caller passed them.
    if (IsZeroAt(stored->Maara, 2))
        return true;
    // The amounts are worked out on a copy: printing leaves the order as it is.
    COB1Ostorivi row(stored);
    row.CalculateTotals();
    row.CalculateUnitPrices();
    const SettingsValues& s = Settings();
    // Unit prices take their decimals from PurchasePriceDecimals, whereas the row amounts below
    // always have two: with three decimals 12.5 prints as "12.500". Any other mode leaves the unit
    // price unset.
    switch (s.PurchaseOrderLayout.PriceMode) {
    case 0:
        out.unitPrice = QString::number(row.UnitPriceExVat, 'f', s.PurchasePriceDecimals);
        break;
    case 1:
        out.unitPrice = QString::number(row.UnitPriceInclVat, 'f', s.PurchasePriceDecimals);
        break;
    default:
        break;
    }
    out.discount = row.Alennus;
    out.net = QString::number(row.RowNet, 'f', 2);
    out.vat = QString::number(row.RowVat, 'f', 2);
    out.gross = QString::number(row.RowGross, 'f', 2);
    out.rate = row.Hyvalvpros;
    out.rateText = QString::number(row.Hyvalvpros, 'f', 1);
    // A zero rate with a VAT code prints that code's description from the register. A code not
    // found there leaves the text unset.
    if (IsZeroAt(row.Hyvalvpros, 2) && row.Alvkoodi != 0) {
        if (const std::unique_ptr<DO3Alvkoodi> code = ReadAlvkoodiByCode(row.Alvkoodi, 1))
            out.vatCodeText = code->ALVKUVAUS;
    }
    return true;
}

double TUIQ3Ostotulo::DocumentTotal() const {
    // The total is the one stored in the order, not a sum of the printed rows, so it does not
    // follow the recalculation in GetPrintRow.
    return header_ != nullptr ? header_->Tilausyht : 0.0;
}

void TUIQ3Ostotulo::InitCaptions() {
    // The base goes first, so that the purchase captions below replace its texts where both set
    // the same label.
    TUIQ3Tilaustulo::InitCaptions();
    const std::pair<const char*, const char*> captions[] = {
        {"HOtLomake", "OSTOTILAUS"},          {"HOtKopio", "KOPIO"},
        {"HOtNumero", "Tilausnumero"},        {"HOtPaiva", "Päivä"},
        {"HOtOtsikkoVas", "Toimittaja :"},    {"HOtsVasenpuh", "Faksi : "},
        {"HOtOtsikkoOik", "Vastaanottaja :"}, {"HOtTilausnumero", "Tilausnumero :"},
        {"HOtTilausmerkki", "Tilausmerkki"},  {"HOtToimehto", "Toimitusehto"},
        {"HOtToimtapa", "Toimitustapa"},      {"HOtToimitno", "Toimittajano"},
        {"HOtViitteemme", "Viitteemme"},      {"HOtMaksuehto", "Maksuehto"},
        {"HOtToimpaiva", "Toimituspäivä"},    {"HOtKasittelija", "Käsittelijä"},
    };
    for (const auto& [name, text] : captions)
        HeaderLabel(QString::fromLatin1(name)).text = QString::fromUtf8(text);
    FooterLabel(QStringLiteral("FOtsMaksu")).text = QStringLiteral("TILAUS YHTEENSÄ");
}

void TUIQ3Ostotulo::ApplyLayoutField(const DO3Lomkentta& row) {
    TUIQ3Tilaustulo::ApplyLayoutField(row);
    // An empty text in the layout keeps the caption from InitCaptions.
    if (row.KENTTANO == 46 && !row.TEKSTI.isEmpty())
        HeaderLabel(QStringLiteral("HOtToimitno")).text = row.TEKSTI;
}

void TUIQ3Ostotulo::BuildReport() {
    // Cleared on each build, so that a value left by the previous pass does not carry over.
    RowColumnsAligned = false;
    const SettingsValues& s = Settings();
    // The defaults are set before LoadLayout, so that what the layout changes stays changed; in
    // the opposite order InitCaptions would overwrite its texts. A later pass skips the block once
    // a layout is loaded.
    if (!LayoutLoaded()) {
        InitCaptions();
        SetRowFont(RowFont);
        SetDefaultColumnCaptions();
        ResetColumns();
        const auto* supplier = dynamic_cast<const DO3Sidos*>(supplier_);
        LoadLayout(supplier != nullptr ? supplier->RecordId : 0, PrintFormType::PurchaseOrder,
                   s.PurchaseOrderLayout.FormNo);
    }
    Tuloste.title = PurchaseOrderReportTitle(header_ != nullptr ? header_->Tilausnumero : QString(),
                                             key_ != nullptr ? key_->Lista : 0);
    Tuloste.page.leftMargin = s.PurchaseOrderLayout.LeftMargin;
    // A setting of 30 gives a margin of 23, while 15 stays 15.
    Tuloste.page.topMargin = std::min(s.PurchaseOrderLayout.TopMargin, kPurchaseTopMarginCap);
    Tuloste.page.bottomMargin = s.PurchaseOrderLayout.BottomMargin;
    BandHeader->height = 24 * LineHeight + s.PurchaseOrderLayout.HeaderHeight;
    BuildHeader();
    BuildColumns();
    BuildFooter();
}

void TUIQ3Ostotulo::BuildHeader() {
    // Stands in for a missing header, so that the items below can be placed without testing for
    // null at each value.
    const COV1Ostotila empty;
    const COV1Ostotila& order = header_ != nullptr ? *header_ : empty;
    const bool foreign = Foreign();
    PlaceCompanyHeader(Settings().PurchaseOrderLayout.Preprinted, foreign, 0);

    // Captions are passed a null QString, as their text is already set by InitCaptions or the
    // layout; the number and handler values pass an empty but non-null string when they have
    // nothing to print.
    auto put = [this](const char* name, int id, const QString& text, const QFont& font, double x,
                      double line) -> TextItem& { return PutHeaderText(name, id, text, font, x, line); };
    auto rule = [this](const char* name, int id, double line) { PutHeaderRule(name, id, line); };

    TextItem& title = put("HOtLomake", 12, QString(), HeadingFont, kPurchaseCaptionX, 0);
    TextItem& copy = HeaderLabel(QStringLiteral("HOtKopio"));
    // Read before the marker is placed and put back afterwards, since placing may change it.
    const bool copyShown = copy.enabled;
    // Without a layout offset the title starts at 95: if 40 wide it ends at 135, past 129.3, and
    // the marker moves to 140; if 30 wide it ends at 125 and the marker stays at 129.3.
    const double titleRight = title.geometry.left() + TextWidthMm(title);
    put("HOtKopio", 13, QString(), NormalFont, titleRight >= kPurchaseValueX ? titleRight + 5 : kPurchaseValueX, 0);
    // The copy marker prints only on the copies (ShowCopyMarker).
    copy.enabled = copyShown;
    HeaderLabel(QStringLiteral("HOtSivu")).font = NormalFont;
    put("HOtNumero", 15, QString(), NormalFont, kPurchaseCaptionX, 2);
    put("HTKeNumero", 16, order.Tilausnumero, NormalFont, kPurchaseValueX, 2);
    put("HOtPaiva", 17, QString(), NormalFont, kPurchaseCaptionX, 3);
    // This is the day of printing, so a reprint on another day carries another date.
    put("HTKePaiva", 18, DocumentDate(DateToDayNumber(QDate::currentDate())), NormalFont, kPurchaseValueX, 3);
    // The address blocks count from this line and have nine lines before the rule at 14.5.
    const double base = 5.5;
    rule("HOtViiva1", 19, base);

    DO3Sidosdet supplier;
    FillPurchaseAddressBlock(supplier, supplier_, order.Toimittajanimi, order.Toimittajaosasto, order.Toimittajakatuos,
                             order.Toimittajapostios);
    PlaceLeftAddress(&supplier, foreign, 2, 0, base);
    // A recipient without a party prints the country word on foreign orders.
    DO3Sidosdet recipient;
    FillPurchaseAddressBlock(recipient, recipient_, order.Toimitusnimi, order.Toimitusosasto, order.Toimituskatuos,
                             order.Toimituspostios);
    PlaceRightAddress(&recipient, foreign, kPurchaseCaptionX, base);

    rule("HOtViiva2", 37, 14.5);
    put("HOtTilausnumero", 38, QString(), NormalFont, 0, 15);
    put("HTKeTilausnumero", 39, order.Tilausnumero, NormalFont, kPurchaseDataValueX, 15);
    put("HOtTilausmerkki", 40, QString(), NormalFont, 0, 16);
    put("HTKeTilausmerkki", 41, order.Tilausmerkki, NormalFont, kPurchaseDataValueX, 16);
    put("HOtToimehto", 42, QString(), NormalFont, 0, 17);
    put("HTKeToimehto", 43, order.Toimehto, NormalFont, kPurchaseDataValueX, 17);
    put("HOtToimtapa", 44, QString(), NormalFont, 0, 18);
    put("HTKeToimtapa", 45, order.Toimtapa, NormalFont, kPurchaseDataValueX, 18);
    // The second argument is the item number by which a layout addresses the label, as 46 in
    // ApplyLayoutField, not a position. Items can therefore be out of sequence here, and
    // renumbering them would detach existing layouts.
    put("HOtToimpaiva", 71, QString(), NormalFont, 0, 19);
    put("HTKeToimpaiva", 72, DocumentDateOrEmpty(order.Toimpaiva), NormalFont, kPurchaseDataValueX, 19);
    put("HOtToimitno", 46, QString(), NormalFont, kPurchaseCaptionX, 15);
    // A supplier number of 0 means none and prints as blank.
    put("HTKeToimitno", 47, order.Toimittajaasnum != 0 ? QString::number(order.Toimittajaasnum) : QString(""),
        NormalFont, kPurchaseValueX, 15);
    put("HOtViitteemme", 48, QString(), NormalFont, kPurchaseCaptionX, 16);
    put("HTKeViitteemme", 49, QString::number(order.Ostolista), NormalFont, kPurchaseValueX, 16);
    put("HOtMaksuehto", 60, QString(), NormalFont, kPurchaseCaptionX, 17);
    put("HTKeMaksuehto", 61, order.Mkehtoteksti, NormalFont, kPurchaseValueX, 17);
    put("HOtKasittelija", 73, QString(), NormalFont, kPurchaseCaptionX, 18);
    put("HTKeKasittelija", 74, order.Handler != nullptr ? order.Handler->GetFullName() : QString(""), NormalFont,
        kPurchaseValueX, 18);
    rule("HOtViiva3", 75, 20.5);
}

void TUIQ3Ostotulo::BuildColumns() {
    // The headings stand at the bottom of the header band and the cells in the data band, so
    // changing the header height moves the headings along.
    const double top = BandHeader->height - 2 * LineHeight;
    double charWidth = 0;
    double x = 0;
    // This call fills in the character width and the running x from which the amount columns
    // continue, so it must run before the loop.
    PlaceColumns1to5(0, charWidth, x, top);
    LineItem& under = HeaderLine(QStringLiteral("HOtViiva4"));
    under.enabled = true;
    under.geometry = QRectF(0, top + HeaderLabel(RowHeadingName(1)).geometry.height(), BandWidth(), 0);
    BandData->height = LineHeight;
    // Widths are given in characters, 44 in total for the six columns, so they scale with the row
    // font.
    const struct {
        int column;
        double characters;
    } columns[] = {{6, 9}, {7, 5}, {8, 9}, {9, 8}, {10, 9}, {11, 4}};
    for (const auto& column : columns)
        PlaceAmountColumn(column.column, column.characters, charWidth, top, x);
    // Placed after the loop because it is measured from the right edge of heading 8, which the
    // loop positions.
    TextItem& fixed = DataLabel(RowCellName(RowCell::Fixed1));
    fixed.geometry = QRectF(HeaderLabel(RowHeadingName(8)).geometry.right() + 20, 0, 23 * charWidth, LineHeight);
}

void TUIQ3Ostotulo::BuildFooter() {
    const SettingsValues& s = Settings();
    const double lh = LineHeight;
    const double width = BandWidth();
    auto put = [this](const char* name, int id, const QString& text, const QFont& font, double x,
                      double line) -> TextItem& { return PutFooterText(name, id, text, font, x, line); };

    double k = 1;
    const QString texts[] = {s.PurchaseOrderTextLine1, s.PurchaseOrderTextLine2, s.PurchaseOrderTextLine3};
    const char* const textLabels[] = {"FTeksti1", "FTeksti2", "FTeksti3"};
    if (s.PurchaseOrderText) {
        // One text over 60 characters turns all the printed texts to the small font, so that they
        // match in size.
        const bool anyLong =
            std::any_of(std::begin(texts), std::end(texts), [](const QString& text) { return text.size() > 60; });
        for (int i = 0; i < 3; ++i) {
            // An empty text takes no line, so the next one moves up. The item number still follows
            // the text's own index, so a layout setting stays with its text.
            if (texts[i].isEmpty()) {
                FooterLabel(QString::fromLatin1(textLabels[i])).enabled = false;
                continue;
            }
            put(textLabels[i], 452 + i, texts[i], anyLong ? SmallFont : NormalFont, 0, k);
            k += 1;
        }
        k += 1;
    } else {
        for (const char* label : textLabels)
            FooterLabel(QString::fromLatin1(label)).enabled = false;
    }
    k += 2;
    put("FOtsMaksu", 447, QString(), NormalFont, width - 60, k);
    TextItem& currency =
        put("FOtsValMaksu", 449, header_ != nullptr ? header_->Valuutta : QString(""), SmallFont, 0, k);
    // The amount column is derived from the printed width of the currency, which therefore has to
    // be placed first: a band 180 wide and a currency 6 wide give 174.
    AmountColumnX = width - TextWidthMm(currency);
    put("FTKeMaksu", 448, QString(), NormalFont, 0, k);
    k += 2;
    const int bankLines = PlaceFooter(s.PurchaseOrderLayout.Preprinted, s.PurchaseOrderBankAccount, Foreign(), k, 0);
    // The extra line for the bank details counts only when there are some. With k at 9 and two
    // bank lines the band is 12 + 3 = 15 lines high, plus the FooterHeight setting.
    BandFooter->height =
        lh * (k + 3) + (bankLines > 0 ? (bankLines + 1) * lh : 0.0) + s.PurchaseOrderLayout.FooterHeight;
}

} // namespace orvel
