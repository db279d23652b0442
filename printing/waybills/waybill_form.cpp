/*
 * Lays out a freight waybill on a single page and provides its number, either the one already
 * stored for the sales list or the next from the number series. The setters collect the sender,
 * receiver, cash-on-delivery and dialog data; AssignWaybillNumber must run before BuildLayout,
 * which prints the number in the title, in its field and as a barcode. SetOrder belongs after
 * SetSenderCountryAndReference, because it clears the payment reference of an order without cash
 * on delivery. BuildLayout works down the page, computing each box's top from the box above.
 * WithCode39Check also serves the parcel labels.
 */
#include "printing/waybills/waybill_form.h"

#include "core/iban_barcode.h"
#include "core/reference_number.h"
#include "core/settings_bank_accounts.h"
#include "core/settings_company.h"
#include "core/settings_print_layouts.h"
#include "data/parties/party_objects.h"
#include "data/registers/number_series.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "platform/barcode/barcode.h"
#include "platform/print/page_setup.h"
#include "printing/printing_logging.h"

#include <algorithm>

namespace orvel {

namespace {

// The number series that new waybill numbers are taken from.
constexpr int kWaybillSeries = 15;
// Distances in from a column's or box's left edge: captions stand close to it, and values in the
// boxes mostly 2 mm further in.
constexpr double kCaptionInset = 0.8;
constexpr double kValueInset = 2.8;

// Items of one page, placed in millimetres from the page's printable top-left.
class PageBuilder {
public:
    // Keeps a reference to the page, so no page may be added to the document's list while the
    // builder is in use: the list could move its pages.
    PageBuilder(PreparedPage& page, double left, double top) : page_(page), left_(left), top_(top) {}

    // Returns how far down the next line goes, at least kWaybillLineMm. Empty text places nothing
    // but still counts one such line, so a missing field does not pull up the fields below it.
    double Text(double x, double y, const QString& text, const QFont& font, double width = 0,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
        if (text.isEmpty())
            return kWaybillLineMm;
        // Without a given width the text is measured, with 0.5 mm to spare; alignment to the right
        // needs a width.
        const double w = width > 0 ? width : TextWidthMm(font, text) + 0.5;
        const double h = FontHeightMm(font);
        PreparedText item;
        item.rect = QRectF(left_ + x, top_ + y, w, h);
        item.text = text;
        item.font = font;
        item.alignment = align;
        page_.ops.emplace_back(item);
        return std::max(kWaybillLineMm, h);
    }
    // Wraps the lines within a fixed rectangle and returns no height, so the caller must keep the
    // space below it free.
    void Memo(double x, double y, double width, double height, const QStringList& lines, const QFont& font) {
        PreparedText item;
        item.rect = QRectF(left_ + x, top_ + y, width, height);
        item.text = lines.join(QLatin1Char('\n'));
        item.font = font;
        item.wordWrap = true;
        page_.ops.emplace_back(item);
    }
    void Box(double x, double y, double width, double height) {
        PreparedBox box;
        box.rect = QRectF(left_ + x, top_ + y, width, height);
        box.penWidth = 0.5;
        page_.ops.emplace_back(box);
    }
    void VLine(double x, double y, double height) {
        PreparedLine line;
        line.line = QLineF(left_ + x, top_ + y, left_ + x, top_ + y + height);
        line.penWidth = 0.5;
        page_.ops.emplace_back(line);
    }
    // Draws whatever symbol it gets; the caller checks that the symbol is valid.
    void Barcode(double x, double y, double width, double height, const BarcodeSymbol& symbol) {
        PreparedBarcode code;
        code.rect = QRectF(left_ + x, top_ + y, width, height);
        code.symbol = symbol;
        code.withText = true;
        code.font = DocumentFont(QStringLiteral("Arial"), 8);
        page_.ops.emplace_back(code);
    }

private:
    PreparedPage& page_;
    double left_;
    double top_;
};

// One text of a block: its distance from the printable left, what it shows
// and its font.
struct WaybillItem {
    double x;
    QString text;
    // Held by reference, so the font must live until the lines have been placed.
    const QFont& font;
};

// A line of a block: its items, and the least it moves the next line down.
// The line is as high as its first item.
struct WaybillLine {
    std::vector<WaybillItem> items;
    double minimumHeight = 0;
};

// Places each line under the one before, from y; returns where the next
// line would go.
double PlaceLines(PageBuilder& b, double y, const std::vector<WaybillLine>& lines) {
    for (const WaybillLine& line : lines) {
        double step = 0;
        for (const WaybillItem& item : line.items) {
            const double height = b.Text(item.x, y, item.text, item.font);
            // Only the first item sets the step, so a taller font further right does not push the
            // next line down. A line without items moves down by its minimumHeight alone.
            if (&item == &line.items.front())
                step = height;
        }
        y += std::max(line.minimumHeight, step);
    }
    return y;
}

// Padded to eleven places and trimmed, so 1234.5 in EUR becomes "1234.50 EUR".
QString WaybillAmount(double value, const QString& currency) {
    return QString::asprintf("%11.2f", value).trimmed() + QLatin1Char(' ') + currency;
}

// Blank when the value rounds to zero at the printed precision: with one decimal 0.04 is blank and
// 0.06 prints "0.1". The decimals must match the format; a count other than 1 is taken as 2.
QString ZeroBlank(double value, const char* format, int decimals) {
    const double scale = decimals == 1 ? 10.0 : 100.0;
    if (qRound64(value * scale) == 0)
        return {};
    return QString::asprintf(format, value).trimmed();
}

} // namespace

// Zero stands for no number and gives an empty text, which BuildLayout takes as the sign to leave
// out the barcode.
QString WaybillNumberText(std::int32_t number, int systemNo) {
    if (number == 0)
        return {};
    if (systemNo == 0)
        return QString::number(number);
    // System number 12 and waybill 345 give "1200000345", then one check digit counted over those
    // ten digits. The zeros keep the length the same for numbers of up to eight digits.
    const QString digits = QString::number(systemNo) + QString::asprintf("%08d", number);
    return digits + QString::number(ReferenceCheckDigit(digits));
}

// Adds the modulo 43 check character of Code 39. A character's value is its place in kCharacters,
// so the order of that string must not change: "12345" sums to 15, which is "F", and gives
// "12345F".
QString WithCode39Check(const QString& data) {
    static const QString kCharacters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    int sum = 0;
    for (const QChar c : data) {
        // Lower case counts as upper case in the sum, but the data itself is returned as it came.
        const auto value = kCharacters.indexOf(c.toUpper());
        if (value < 0)
            return data; // the encoder refuses it anyway
        sum += static_cast<int>(value);
    }
    return data + kCharacters[sum % 43];
}

// Returns 0 on success. A store error is logged and returned as 1, so store errors do not reach
// the caller.
int AssignWaybillNumber(std::int32_t list, std::int32_t& number, TVEK1Database* older) {
    number = 0;
    try {
        TDB1AMyynrahti waybills(older, true);
        // The list's own waybill comes first: printing it again shows the same number and uses up
        // none of the series.
        if (list != 0 && waybills.LocateInt(QStringLiteral("LISTA"), list))
            return waybills.GetWaybillNo(number);
        std::int32_t taken = 0;
        if (CDAO3Numesarj::TakeNextNumberInTransaction(kWaybillSeries, taken) != 0)
            return 1;
        // Handed over before it is stored, so the caller has the number even when AddWaybillNo
        // then reports an error.
        number = taken;
        // Without a list there is no record to tie the number to, so it is used but not stored and
        // another call takes a new one.
        if (list == 0)
            return 0;
        return waybills.AddWaybillNo(list, taken);
    } catch (const store::StoreError& error) {
        qCWarning(lcPrinting) << "waybill number of list" << list << ":" << error.message();
        return 1;
    }
}

TUIQ3Rahtikirja::TUIQ3Rahtikirja() = default;

void TUIQ3Rahtikirja::SetSenderCountryAndReference(const SalesKeyRecord& key, bool cashOnDelivery) {
    senderAbroad_ = key.Laskutyyppi != 0;
    // Without cash on delivery an earlier reference is left alone here; SetOrder is what clears
    // it.
    if (cashOnDelivery)
        codReference_ = KeyPankkiviite(key);
}

void TUIQ3Rahtikirja::SetReceiver(const DO3Asiakas& customer, const QString& deliveryCountry) {
    receiverPhone_ = customer.PUHELIN;
    // The country is kept only for customers with a non-zero MYYNTYYPPI; for others the postal
    // line is printed without one.
    receiverCountry_ = customer.MYYNTYYPPI != 0 ? deliveryCountry : QString();
}

// Fills or clears the cash-on-delivery fields as a group, so an object used for a second order
// keeps nothing of the first one's payment data. The payment reference is not set here, only
// cleared.
void TUIQ3Rahtikirja::SetOrder(const COB1Myyntila& header) {
    if (header.CashOnDelivery != 0) {
        codAccount_ = GroupIbanByFour(BankAccountGroup().BankIban1).trimmed();
        codBic_ = BankAccountGroup().BankBic1;
        codAmount_ = WaybillAmount(header.Tilausyht, header.Valuutta);
        codVat_ = WaybillAmount(header.Alvosuus, header.Valuutta);
        // The cash total at the foot of the page is the same text as the cash-on-delivery amount.
        cashTotal_ = codAmount_;
        // Set only for cash on delivery, so the business ID field of other waybills stays empty.
        businessId_ = CompanyGroup().CompanyBusinessId;
    } else {
        codReference_.clear();
        codAccount_.clear();
        codBic_.clear();
        codAmount_.clear();
        codVat_.clear();
        cashTotal_.clear();
        businessId_.clear();
    }
    receiverName_ = header.Toimnimi;
    receiverDepartment_ = header.Toimosasto;
    receiverStreet_ = header.Toimkatuos;
    receiverPostal_ = header.Toimpostios;
}

void TUIQ3Rahtikirja::SetFromDialog(const WaybillData& data) {
    data_ = data;
}

int TUIQ3Rahtikirja::AssignWaybillNumber(std::int32_t list, TVEK1Database* older) {
    std::int32_t number = 0;
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    const int result = orvel::AssignWaybillNumber(list, number, older);
    // Set whatever the result. When no number was obtained it is 0, and the text becomes empty.
    numberText_ = WaybillNumberText(number, PrintLayoutGroup().WaybillSystemNo);
    return result;
}

// Coordinates are millimetres from the printable top left, and x positions are mostly multiples of
// an eighth of the width. Box heights are fixed numbers of lines and do not grow with their
// contents, so a line added to a block needs its box height raised as well; the boxes below then
// follow.
PreparedDocument TUIQ3Rahtikirja::BuildLayout() const {
    const DocumentPrintLayout& settings = PrintLayoutGroup().WaybillLayout;
    PreparedDocument document;
    document.title = QStringLiteral("Rahtikirja ") + numberText_;
    document.copies = std::max<int>(1, settings.Copies);
    PreparedPage& page = document.pages.emplace_back();
    page.setup.leftMargin = settings.LeftMargin;
    page.setup.rightMargin = settings.LeftMargin;
    page.setup.topMargin = settings.TopMargin;
    page.setup.bottomMargin = settings.BottomMargin;
    const double width = page.setup.PrintableWidth();
    // One column of the form: a printable width of 190 mm gives 23.75 mm.
    const double u = width / 8;
    const double p = kCaptionInset;
    const double v = kValueInset;
    PageBuilder b(page, page.setup.leftMargin, page.setup.topMargin);
    // These fonts are referred to by the line lists below and must stay alive until the lists are
    // placed.
    const QFont caption = DocumentFont(QStringLiteral("Arial"), 6, true);
    const QFont value = DocumentFont(QStringLiteral("Arial"), 12);
    const QFont small = DocumentFont(QStringLiteral("Arial"), 10);
    const CompanySettings& company = CompanyGroup();
    const QString abroad = senderAbroad_ ? QStringLiteral(" FINLAND") : QString();
    // The leading blank lets it be joined straight to the postal line.
    const QString receiverCountry = receiverCountry_.isEmpty() ? QString() : QLatin1Char(' ') + receiverCountry_;

    // The sender and the waybill's own numbers.
    const std::vector<WaybillLine> senderLines{
        {{{p, QStringLiteral("Lähettäjä"), caption},
          {3 * u + p, QStringLiteral("Asiakasnro"), caption},
          {4 * u + p, QStringLiteral("Päivämäärä"), caption},
          {6 * u + p, QStringLiteral("Numero"), caption}}},
        {{{3.6, company.InvoicingName, value},
          {3 * u + p, data_.senderCustomerNo, value},
          {4 * u + p, data_.date, value},
          {6 * u + p, numberText_, value}}},
        {{{3.6, company.CompanyStreet, value},
          {3 * u + p, QStringLiteral("Sopimusnro"), caption},
          {4 * u + p, QStringLiteral("Lähettäjän viite"), caption}}},
        {{{3.6, company.CompanyPostal + abroad, value},
          {3 * u + p, data_.senderContractNo, value},
          {4 * u + p, data_.senderReference, value}}},
        {{{3.6, company.CompanyPhone, value}, {4 * u + p, QStringLiteral("Vastaanottajan viite"), caption}}},
        {{{4 * u + p, data_.receiverReference[0], value}}},
        {{{4 * u + p, data_.receiverReference[1], value}}},
    };
    // The sender block has no box of its own, and its real height decides where the first box
    // starts. A taller value font therefore moves the rest of the form down.
    const double box1 = PlaceLines(b, 0, senderLines);

    // The receiver, the delivery address and the carrier.
    const double box1Height = 11.2 * kWaybillLineMm;
    b.Box(0, box1, width, box1Height);
    // The delivery address repeats the receiver's street and postal line. The 6.35 is the least
    // step after the first postal line and sets the delivery address apart from the receiver
    // above.
    const std::vector<WaybillLine> receiverLines{
        {{{p, QStringLiteral("Vastaanottaja"), caption},
          {3 * u, QStringLiteral("Asiakasnro"), caption},
          {4 * u + p, QStringLiteral("Rahdin kuljettaja ja/tai Huolitsija"), caption}}},
        {{{v, receiverName_, value}, {3 * u, data_.receiverCustomerNo, value}, {4 * u + v, data_.carrier[0], value}}},
        {{{v, receiverDepartment_, value},
          {3 * u, QStringLiteral("Sopimusnro"), caption},
          {4 * u + v, data_.carrier[1], value}}},
        {{{v, receiverStreet_, value}, {3 * u, data_.receiverContractNo, value}, {4 * u + v, data_.carrier[2], value}}},
        {{{v, receiverPostal_ + receiverCountry, value}, {4 * u + v, data_.carrier[3], value}}, 6.35},
        {{{p, QStringLiteral("Tavaran toimitusosoite"), caption}}},
        {{{v, receiverStreet_, value}}},
        {{{v, receiverPostal_ + receiverCountry, value}}},
        {{{v, receiverPhone_, value}}},
    };
    PlaceLines(b, box1 + p, receiverLines);

    // The waybill number as Code 39, bottom right of the receiver's box.
    const double codeBoxTop = box1 + box1Height - 4.2 * kWaybillLineMm;
    b.Box(4 * u, codeBoxTop, width - 4 * u, 4.2 * kWaybillLineMm);
    if (!numberText_.isEmpty()) {
        // The whole printed number is encoded, plus a check character of its own: "345" sums to 12
        // and becomes "345C".
        const BarcodeSymbol symbol = EncodeBarcode(BarcodeSymbology::Code39, WithCode39Check(numberText_.trimmed()));
        if (symbol.valid)
            b.Barcode(4 * u + 5.6, codeBoxTop + 0.8467, std::max(10.0, width - 4 * u - 50.4), 16.51, symbol);
    }

    // Stations, clauses and the freight payer.
    const double box2 = box1 + box1Height - 0.3;
    const double box2Height = 9.2 * kWaybillLineMm;
    b.Box(0, box2, width, box2Height);
    // The centre line runs from the receiver's box on into this one, so its length is made up from
    // both heights and must be changed with them.
    b.VLine(4 * u - 0.05, box1 + 0.3, box1Height + box2Height - 0.6 - 4.2 * kWaybillLineMm);
    double y = PlaceLines(b, box2 + p,
                          {{{{p, QStringLiteral("Lähtö ja lastauspaikka"), caption},
                             {4 * u + p, QStringLiteral("Toimituslauseke"), caption}}}});
    // Starts level with the first departure line. The first two of the station lines have no text
    // right of the centre, which leaves that space to the clause.
    b.Memo(4 * u + v, y, width - 4 * u - 5.6, 8.4667, {data_.deliveryClause[0], data_.deliveryClause[1]}, small);
    const std::vector<WaybillLine> stationLines{
        {{{v, data_.departure[0], value}}},
        {{{v, data_.departure[1], value}}},
        {{{p, QStringLiteral("Määräasema"), caption},
          {4 * u + p, QStringLiteral("Rahdinmaksaja"), caption},
          {7 * u, QStringLiteral("Asiakasnro"), caption}}},
        {{{v, data_.destination[0], value}, {4 * u + v, data_.payer[0], value}, {7 * u, data_.payerCustomerNo, value}}},
        {{{v, data_.destination[1], value},
          {4 * u + v, data_.payer[1], value},
          {7 * u, QStringLiteral("Sopimusnro"), caption}}},
        {{{7 * u, data_.payerContractNo, value}}},
    };
    PlaceLines(b, y, stationLines);

    // The parcel rows under their headings.
    const double headings = box2 + box2Height - 0.3;
    PlaceLines(b, headings + 0.6,
               {{{{p, QStringLiteral("Merkki"), caption},
                  {2 * u + p, QStringLiteral("Kolliluku -ja laji"), caption},
                  {3 * u + p, QStringLiteral("Sisältö, ulkomitat ja VAK merkinnät"), caption},
                  {6 * u + p, QStringLiteral("Brutto, kg"), caption},
                  {7 * u + p, QStringLiteral("Tilavuus, m3"), caption}}}});
    const double rowsTop = headings + kWaybillLineMm + 1.5;
    // Fixed room for the parcel rows, three lines and 16.9333 mm. The totals box starts right
    // below it however many rows there are, so the rows must fit in it.
    const double rowsHeight = 3 * kWaybillLineMm + 16.9333;
    // From just under the headings' top edge to the top of the totals box: the 0.3 added to the
    // start is taken off the length.
    for (const double x : {-0.05, 2 * u - 0.05, 3 * u - 0.05, 6 * u - 0.05, 7 * u - 0.05, width - 0.4})
        b.VLine(x, headings + 0.3, rowsTop - headings - 0.3 + rowsHeight);
    for (std::size_t i = 0; i < data_.rows.size(); ++i) {
        const WaybillData::ParcelRow& row = data_.rows[i];
        // Each row is one kWaybillLineMm below the last, whatever its font height, so the third
        // row (i = 2) starts two lines and 0.53 mm below rowsTop.
        const double top = rowsTop + static_cast<double>(i) * kWaybillLineMm + 0.53;
        b.Text(p, top, row.mark, small, 2 * u - 1.6);
        b.Text(2 * u + p, top, QString::number(row.parcels), small, 7.0);
        b.Text(2 * u + 9.8, top, row.kind, small, u - 8.6);
        b.Text(3 * u + p, top, row.contents, small, 3 * u - 1.6);
        // Row figures are printed as they are, zero included; leaving zeros blank is done only for
        // the totals.
        b.Text(6 * u + p, top, QString::asprintf("%.1f", row.grossKg), small, u - 1.6);
        b.Text(7 * u + p, top, QString::asprintf("%.2f", row.volumeM3), small, u - 5.6);
    }

    // Totals, instructions, cash on delivery, reservations, signatures.
    const double f1 = rowsTop + rowsHeight;
    b.Box(0, f1, width, 3.2 * kWaybillLineMm);
    // The totals' values stand one line under their captions.
    const std::vector<WaybillLine> totalLines{
        {{{p, QStringLiteral("Vaihtokelpoinen FIN-lava, kpl"), caption},
          {2 * u + p, QStringLiteral("Kollit yht."), caption},
          {5 * u + p, QStringLiteral("Lavametrit"), caption},
          {6 * u + p, QStringLiteral("Brutto yht."), caption},
          {7 * u + p, QStringLiteral("Rahdistusp."), caption}},
         kWaybillLineMm},
        {{{p, data_.pallets != 0 ? QString::number(data_.pallets) : QString(), value},
          {2 * u + p, data_.parcelsTotal != 0 ? QString::number(data_.parcelsTotal) : QString(), value},
          {5 * u + p, ZeroBlank(data_.palletMetres, "%7.1f", 1), value},
          {6 * u + p, ZeroBlank(data_.grossTotal, "%7.1f", 1), value},
          {7 * u + p, ZeroBlank(data_.volumeTotal, "%7.2f", 2), value}}},
    };
    // The totals come from the dialog data and are not added up from the rows, so whoever fills
    // WaybillData must keep the two in agreement. Values that round to zero are left blank.
    PlaceLines(b, f1 + 0.6, totalLines);
    // Stops 0.3 mm short of the box at both ends, so the lines do not cross its border.
    for (const double x : {2 * u, 3 * u, 5 * u, 6 * u, 7 * u})
        b.VLine(x - 0.05, f1 + 0.3, 3.2 * kWaybillLineMm - 0.6);

    const double f2 = f1 + 3.2 * kWaybillLineMm - 0.3;
    const double f2Height = 11.2 * kWaybillLineMm;
    b.Box(0, f2, width, f2Height);
    double step = b.Text(p, f2 + 0.6, QStringLiteral("Kuljetusohjeet"), caption);
    b.Text(6 * u + p, f2 + 0.6, QStringLiteral("Jälkivaatimus, maksuviite"), caption);
    QStringList instructions(data_.transportInstructions.begin(), data_.transportInstructions.end());
    // Ends before the 6u column, where the cash-on-delivery texts and boxes stand.
    b.Memo(v, f2 + 0.6 + step, width - 2 * u - 5.6, 21.1667, instructions, small);
    double codY = f2 + 0.6 + step;
    // Each text moves codY on by its own height. An empty reference or account still counts a
    // line, so the captions keep their places when there is no cash on delivery.
    codY += b.Text(6 * u + p, codY, codReference_, small);
    // The 1.6933 taken off draws the account number closer under its small caption.
    codY += b.Text(6 * u + p, codY, QStringLiteral("Jälkivaatimus, tilinro"), caption) - 1.6933;
    codY += b.Text(6 * u + p, codY, codAccount_, small);
    b.Text(6 * u + p, codY, codBic_, small);
    const char* codCaptions[] = {"Jälkivaat.", "Rahti", "Lisät", "Alv"};
    // Paired with codCaptions by index, and the loop runs over exactly these four. The second and
    // third boxes print only their captions.
    const QString codValues[] = {codAmount_, QString(), QString(), codVat_};
    for (int i = 0; i < 4; ++i) {
        // Stacked up from the bottom of the box, each overlapping the next by 0.3: the last (i =
        // 3) starts 6.35 above the bottom, the one before 12.7 - 0.3 = 12.4 above it.
        const double top = f2 + f2Height - (4 - i) * 6.35 + 0.3 * (3 - i);
        b.Box(6 * u, top, width - 6 * u, 6.35);
        // The captions are plain char strings with "ä" in them, so they are decoded as UTF-8.
        b.Text(6 * u + p, top + 0.6, QString::fromUtf8(codCaptions[i]), caption);
        b.Text(6 * u, top + 1.6, codValues[i], small, width - 6 * u - 1.6, Qt::AlignRight | Qt::AlignTop);
        // The other information on the left starts level with the second small box, so it is
        // placed here where that box's top is known.
        if (i == 1) {
            b.Text(p, top + 0.6, QStringLiteral("Muut tiedot"), caption);
            QStringList other(data_.otherInformation.begin(), data_.otherInformation.end());
            b.Memo(v, top + 0.6 + kWaybillLineMm, width - 2 * u - 5.6, 12.7, other, small);
        }
    }

    const double f3 = f2 + f2Height - 0.3;
    const double f3Height = 6.2 * kWaybillLineMm;
    b.Box(0, f3, width, f3Height);
    step = b.Text(p, f3 + 0.6, QStringLiteral("Varaumat"), caption);
    QStringList reservations(data_.reservations.begin(), data_.reservations.end());
    b.Memo(v, f3 + 0.6 + step, width - 2 * u - 5.6, 16.9333, reservations, small);
    // The cash total takes the top 6.35 mm of the right column; the payment receipt's caption and
    // the room for it come below.
    b.Box(6 * u, f3, width - 6 * u, 6.35);
    b.Text(6 * u + p, f3 + 0.6, QStringLiteral("Käteinen yht."), caption);
    b.Text(6 * u, f3 + 1.6, cashTotal_, small, width - 6 * u - 1.6, Qt::AlignRight | Qt::AlignTop);
    b.Text(6 * u + p, f3 + 6.35 + 0.6, QStringLiteral("Käteismaksu, pvm, paikka ja kuittaus"), caption);

    const double f4 = f3 + f3Height - 0.3;
    const double f4Height = 3.2 * kWaybillLineMm;
    b.Box(0, f4, width, f4Height);
    b.Text(p, f4 + 0.6, QStringLiteral("1"), caption);
    // Numbers the columns 2 to 6 after the "1" above; the last two eighths hold the business ID.
    for (int i = 1; i < 6; ++i)
        b.Text(i * u + 0.75, f4 + 0.6, QString::number(i + 1), caption);
    step = b.Text(6 * u + 0.75, f4 + 0.6, QStringLiteral("Y-tunnus"), caption);
    b.Text(6 * u + 0.75, f4 + 0.6 + step, businessId_, small);
    // The lines at 3u and 6u are missing here because they run on into the signature box and are
    // drawn in one piece below.
    for (const double x : {u, 2 * u, 4 * u, 5 * u})
        b.VLine(x, f4, f4Height);
    const double f5 = f4 + f4Height - 0.3;
    const double f5Height = 5.2 * kWaybillLineMm;
    b.VLine(3 * u, f4, f4Height + f5Height);
    // Starts under the cash total's box, whose own left border already covers the stretch above.
    b.VLine(6 * u, f3 + 6.35, f3Height - 6.35 + f4Height + f5Height);
    b.Box(0, f5, width, f5Height);
    b.Text(p, f5 + 0.6, QStringLiteral("Vastaanottaja, pvm, aika ja allekirjoitus"), caption);
    b.Text(3 * u + 0.75, f5 + 0.6, QStringLiteral("Kuljettaja, pvm, aika ja allekirjoitus"), caption);
    b.Text(6 * u + 0.75, f5 + 0.6, QStringLiteral("Lähettäjä, pvm, aika ja allekirjoitus"), caption);
    // Stands under the last box at a fixed distance from the left, and does not move with the
    // column width.
    b.Text(78.32, f5 + f5Height + 0.8, QStringLiteral("Nimenselvennykset"),
           DocumentFont(QStringLiteral("Arial"), 12, true));
    return document;
}

} // namespace orvel
